#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
//
// A link followed on the page (a top-level navigation to an http or https address other than the
// one the control was told to show) is not opened in the button: it is cancelled and handed to
// `open_link`, which opens it in the browser window the toolbar belongs to. The handler runs from
// the control window's queue, after the engine's navigation request has been answered.
class CExplorerCtrl : public platform::com::Object<platform::browser::WebBrowserEvents>,
                      public platform::ui::WindowHandler {
 public:
  using LinkHandler = std::function<void(const std::string& url)>;
  // Null when the factory made nothing.
  static platform::com::ComPtr<CExplorerCtrl> Create(platform::ui::Window& toolbar,
                                                     const platform::ui::Rect& rect,
                                                     const ContentBrowserFactory& factory,
                                                     LinkHandler open_link = {});

  // Made for each completed top-level document and dropped before the next navigation: what lets
  // the page send toolbar commands (the toolbar's page-command wrapper). Empty: none.
  using PageWrapperFactory =
      std::function<std::shared_ptr<void>(platform::browser::WebBrowser& browser)>;
  void SetPageWrapperFactory(PageWrapperFactory factory) { wrap_page_ = std::move(factory); }
  bool has_page_wrapper() const { return page_wrapper_ != nullptr; }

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
  void NewWindow2(const platform::browser::NewWindowInfo&, bool*) override {}
  void NavigateComplete2(platform::browser::WebBrowser*, std::string_view) override {}
  void OnQuit() override {}
  void DocumentComplete(platform::browser::WebBrowser* frame, std::string_view url) override;

  // --- WindowHandler, on the control's own window. ---
  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

  CExplorerCtrl() = default;
  ~CExplorerCtrl() override;

 private:
  platform::ui::WindowHandle window_ = platform::ui::WindowHandle::kNone;
  platform::com::ComPtr<platform::browser::WebBrowser> browser_;
  std::uint32_t cookie_ = 0;
  LinkHandler open_link_;
  std::vector<std::string> pending_links_;
  PageWrapperFactory wrap_page_;
  std::shared_ptr<void> page_wrapper_;
  std::string address_;
  bool page_complete_ = false;
};

// The factory that toolbar windows make their content controls with. Until one is installed none
// is made and browser-style buttons stay plain buttons; the module installs the web engine's at
// start-up, tests a fake. Answers the factory it replaces. GUI thread.
ContentBrowserFactory InstallContentBrowserFactory(ContentBrowserFactory factory);
const ContentBrowserFactory& CurrentContentBrowserFactory();

// The rectangle a content control takes over its button: the button's, less 13 pixels on the
// right when the button has a drop-down arrow. Pure.
platform::ui::Rect ContentControlRect(const platform::ui::Rect& button, bool has_drop_down);
