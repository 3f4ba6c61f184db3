/*
 * Hosts a browser in a child window over a toolbar button and keeps followed web links out of it.
 * Create registers the control twice, as a handler on the window and as an event sink on the
 * browser, and Destroy undoes both. Navigate records the address it asks for, and BeforeNavigate2
 * compares later navigations with it. A differing web address is cancelled, stored and posted to
 * the control's own window, where HandleMessage passes it to the link handler.
 */
#include "feeds/content/explorer_ctrl.h"

namespace ui = platform::ui;
namespace browser = platform::browser;

namespace {

// Posted to the control's own window when a followed link waits to be opened.
constexpr ui::MessageId kOpenPendingLinks = 0x8101;

// Built at first use and empty until a factory is installed; Create answers an empty factory with
// null.
ContentBrowserFactory& InstalledFactory() {
  static ContentBrowserFactory factory;
  return factory;
}

}  // namespace

ContentBrowserFactory InstallContentBrowserFactory(ContentBrowserFactory factory) {
  // The swap leaves the earlier factory in the parameter, so the caller gets it back and can
  // install it again.
  std::swap(InstalledFactory(), factory);
  return factory;
}

const ContentBrowserFactory& CurrentContentBrowserFactory() {
  return InstalledFactory();
}

platform::com::ComPtr<CExplorerCtrl> CExplorerCtrl::Create(ui::Window& toolbar,
                                                           const ui::Rect& rect,
                                                           const ContentBrowserFactory& factory,
                                                           LinkHandler open_link) {
  if (!factory) return {};
  ContentBrowser made = factory(toolbar, rect);
  // A half-made result counts as none. A window that came without a browser is destroyed here,
  // because no control will exist to do it.
  if (!made.browser || !ui::IsWindow(made.window)) {
    if (ui::IsWindow(made.window)) ui::DestroyWindow(made.window);
    return {};
  }
  auto control = platform::com::MakeObject<CExplorerCtrl>();
  control->window_ = made.window;
  control->browser_ = made.browser;
  control->open_link_ = std::move(open_link);
  if (ui::Window* window = ui::FindWindow(control->window_)) window->PushHandler(control.get());
  // Without the connection the control still shows its pages; it only learns less of them.
  (void)control->browser_->Advise(control.get(), &control->cookie_);
  return control;
}

CExplorerCtrl::~CExplorerCtrl() {
  Destroy();
}

void CExplorerCtrl::Navigate(const std::string& address) {
  if (!browser_) return;
  address_ = address;
  // Cleared before the browser is called, since DocumentComplete may arrive inside Navigate and
  // its answer must stand.
  page_complete_ = false;
  (void)browser_->Navigate(address, "");
}

void CExplorerCtrl::Place(const ui::Rect& rect) {
  if (ui::Window* window = ui::FindWindow(window_)) window->SetGeometry(rect);
}

void CExplorerCtrl::Destroy() {
  if (browser_ && cookie_ != 0) (void)browser_->Unadvise(cookie_);
  cookie_ = 0;
  page_wrapper_.reset();
  // The browser holds this sink until Unadvise; dropping the browser after that ends the cycle.
  browser_ = nullptr;
  if (ui::Window* window = ui::FindWindow(window_)) {
    // The handler comes off first, so that destroying the window does not call back into this
    // object.
    window->RemoveHandler(this);
    ui::DestroyWindow(window_);
  }
  window_ = ui::WindowHandle::kNone;
}

void CExplorerCtrl::BeforeNavigate2(browser::WebBrowser* frame, std::string_view url,
                                    bool* cancel) {
  const bool web = url.starts_with("http://") || url.starts_with("https://");
  if (frame == browser_.get() && web && url != address_ && open_link_ && cancel != nullptr) {
    *cancel = true;
    pending_links_.emplace_back(url);
    (void)ui::PostMessage(window_, {kOpenPendingLinks, 0, 0});
    // Leaves page_complete_ and the page wrapper alone, because the page on show stays where it
    // is.
    return;
  }
  // A navigation in a subframe leaves the state of the top-level page untouched.
  if (frame != browser_.get()) return;
  page_complete_ = false;
  page_wrapper_.reset();
}

void CExplorerCtrl::DocumentComplete(browser::WebBrowser* frame, std::string_view) {
  if (frame != browser_.get()) return;
  page_complete_ = true;
  page_wrapper_ = wrap_page_ ? wrap_page_(*browser_) : nullptr;
}

std::optional<ui::MessageResult> CExplorerCtrl::HandleMessage(ui::Window&,
                                                              const ui::Message& message) {
  if (message.id == ui::msg::kDestroy) {
    // The toolbar window went first and took this window with it.
    window_ = ui::WindowHandle::kNone;
    return std::nullopt;
  }
  if (message.id != kOpenPendingLinks) return std::nullopt;
  std::vector<std::string> links;
  // Emptied before any handler runs, so a link queued meanwhile goes into the member and not into
  // the list being walked. When several messages were posted, the first delivers all waiting links
  // and the later ones find none.
  links.swap(pending_links_);
  for (const std::string& link : links) {
    if (open_link_) open_link_(link);
  }
  return 0;
}

ui::Rect ContentControlRect(const ui::Rect& button, bool has_drop_down) {
  ui::Rect rect = button;
  if (has_drop_down) rect.right -= 13;
  return rect;
}
