#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/browser/web_browser.h"
#include "platform/browser/web_browser_events.h"
#include "platform/com/com_ptr.h"
#include "platform/com/object.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

// A browser in a child window, as a content control is made of; `window` is owned by its
// parent. Both empty when nothing could be made.
struct ContentBrowser {
  platform::ui::WindowHandle window = platform::ui::WindowHandle::kNone;
  platform::com::ComPtr<platform::browser::WebBrowser> browser;
};
// Makes the window (a visible child of `parent` at `rect`, starting on about:blank) and its
// browser. The toolbar uses the web engine; tests pass a fake.
using ContentBrowserFactory =
    std::function<ContentBrowser(platform::ui::Window& parent, const platform::ui::Rect& rect)>;

// The browser control that a browser-style content button hosts over its separator: a small page
// in a child window of the toolbar window, laid on the button's rectangle.
//
// Ownership: the toolbar window's side holds the object by reference (ComPtr); the child window
// belongs to the toolbar window. Destroy() disconnects from the browser and destroys the window;
// the object must be destroyed (or Destroy()ed) before the toolbar window is gone, else its window
// simply goes with its parent and Destroy() does nothing more.
//
// Threads: the toolbar window's (GUI) thread only.
class CExplorerCtrl : public platform::com::Object<platform::browser::WebBrowserEvents> {
 public:
  // Null when the factory made nothing.
  static platform::com::ComPtr<CExplorerCtrl> Create(platform::ui::Window& toolbar,
                                                     const platform::ui::Rect& rect,
                                                     const ContentBrowserFactory& factory);

  // Shows `address` (a file:// page or a brand address); no target frame, no post data.
  void Navigate(const std::string& address);
  // Moves the control onto `rect` (toolbar client coordinates).
  void Place(const platform::ui::Rect& rect);
  void Destroy();

  platform::ui::WindowHandle window() const { return window_; }
  platform::browser::WebBrowser* browser() const { return browser_.get(); }
  // The address last asked for ("" before the first Navigate).
  const std::string& address() const { return address_; }
  // The top-level page completed since the last Navigate.
  bool page_complete() const { return page_complete_; }

  // --- WebBrowserEvents ---
  void DownloadComplete() override {}
  void BeforeNavigate2(platform::browser::WebBrowser* frame, std::string_view url,
                       bool* cancel) override;
  void NewWindow2(const platform::browser::NewWindowInfo& info, bool* cancel) override;
  void NavigateComplete2(platform::browser::WebBrowser*, std::string_view) override {}
  void OnQuit() override {}
  void DocumentComplete(platform::browser::WebBrowser* frame, std::string_view url) override;

  CExplorerCtrl() = default;
  ~CExplorerCtrl() override;

 private:
  platform::ui::WindowHandle window_ = platform::ui::WindowHandle::kNone;
  platform::com::ComPtr<platform::browser::WebBrowser> browser_;
  std::uint32_t cookie_ = 0;
  std::string address_;
  bool page_complete_ = false;
};

// The rectangle a content control takes over its button: the button's, less 13 pixels on the
// right when the button has a drop-down arrow. Pure.
platform::ui::Rect ContentControlRect(const platform::ui::Rect& button, bool has_drop_down);
