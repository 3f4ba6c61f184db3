#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "platform/browser/web_browser_events.h"
#include "platform/com/object.h"

namespace ostrin_browser {

// The window's own sink on its browser: when the browser quits (a band or helper object called
// Quit, as the system does when it restarts the browser), the window must go too. Everything
// else is ignored. `on_quit` runs inside the event; it should only schedule the close.
class QuitWatcher : public platform::com::Object<platform::browser::WebBrowserEvents> {
 public:
  explicit QuitWatcher(std::function<void()> on_quit) : on_quit_(std::move(on_quit)) {}

  void DownloadComplete() override {}
  void BeforeNavigate2(platform::browser::WebBrowser*, std::string_view, bool*) override {}
  void NewWindow2(const platform::browser::NewWindowInfo&, bool*) override {}
  void NavigateComplete2(platform::browser::WebBrowser*, std::string_view) override {}
  void OnQuit() override {
    if (on_quit_) on_quit_();
  }
  void DocumentComplete(platform::browser::WebBrowser*, std::string_view) override {}

 private:
  std::function<void()> on_quit_;
};

}  // namespace ostrin_browser
