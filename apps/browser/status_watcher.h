#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/browser/web_browser_events.h"
#include "platform/com/object.h"

namespace ostrin_browser {

// The window's sink for the browser's status text: each setting (a band's message, a hovered
// link's address, "" when the pointer leaves it) goes to `on_status`, which shows it until the
// next. Everything else is ignored.
class StatusWatcher : public platform::com::Object<platform::browser::WebBrowserEvents> {
 public:
  explicit StatusWatcher(std::function<void(const std::string&)> on_status)
      : on_status_(std::move(on_status)) {}

  void DownloadComplete() override {}
  void BeforeNavigate2(platform::browser::WebBrowser*, std::string_view, bool*) override {}
  void NewWindow2(const platform::browser::NewWindowInfo&, bool*) override {}
  void NavigateComplete2(platform::browser::WebBrowser*, std::string_view) override {}
  void OnQuit() override {}
  void DocumentComplete(platform::browser::WebBrowser*, std::string_view) override {}
  void StatusTextChange(std::string_view text) override {
    if (on_status_) on_status_(std::string(text));
  }

 private:
  std::function<void(const std::string&)> on_status_;
};

}  // namespace ostrin_browser
