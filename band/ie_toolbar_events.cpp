// The browser's events as the band fans them out, the quit wait, and the band's navigation.
#include <chrono>
#include <string>

#include "band/ie_toolbar.h"
#include "band/service_down.h"
#include "config/brand_configuration.h"
#include "config/options.h"
#include "platform/browser/band/service_provider.h"
#include "search/search_field.h"
#include "search/smart_match.h"
#include "search/toolbar_placeholders.h"

namespace com = platform::com;
namespace ui = platform::ui;
using platform::browser::WebBrowser;

namespace {

inline constexpr auto kQuitWaitLimit = std::chrono::milliseconds(10000);

}  // namespace

void CIEToolbar::DownloadComplete() {
  if (search_bar_) search_bar_->PageCheck();
  popup_.OnDownloadComplete();
}

void CIEToolbar::BeforeNavigate2(WebBrowser* frame, std::string_view url, bool*) {
  // The My Content page's command wrapper is replaced at the next page check (PageCheck), not
  // here. The blocker clears the user's action and then drains or keeps the page sinks, in that
  // order, inside this one call.
  popup_.OnBeforeNavigate2(frame, url);
}

void CIEToolbar::NewWindow2(const platform::browser::NewWindowInfo&, bool* cancel) {
  popup_.OnNewWindow2(cancel);
}

void CIEToolbar::NavigateComplete2(WebBrowser* frame, std::string_view) {
  // The blocker's reaction also brings its button up to date through its UI (when the toolbar
  // window gives it one).
  popup_.OnNavigateComplete2();
  if (!top_frame_) top_frame_ = frame;
  std::string location;
  if (!search_bar_ || !browser_ || com::Failed(browser_->GetLocationURL(&location))) return;
  // Values set by smart matching do not come through the fields' own change reports, so the Go
  // and word buttons are brought up to date here.
  CSearchBar* bar = search_bar_.get();
  ApplySmartMatch(location, bar->fields(), [bar] { bar->RefreshSearchState(); });
}

void CIEToolbar::OnQuit() {
  NavigateBlankAndWait();
  popup_.OnQuit();
  DisconnectBrowserEvents();
  top_document_ = nullptr;
}

void CIEToolbar::DocumentComplete(WebBrowser* frame, std::string_view) {
  popup_.OnDocumentComplete(com::ComPtr<WebBrowser>(frame));
  if (top_frame_ && top_frame_ == frame) {
    top_frame_ = nullptr;
    TakeTopDocument();
  }
  if (search_bar_) search_bar_->PageCheck();
  // Posted, so that the controls' pages start after the engine has finished with this one.
  if (search_bar_ && search_bar_->content_controls_held()) {
    ui::PostMessage(search_bar_->handle(), {WM_RELEASE_CONTENT_CONTROLS, 0, 0});
  }
}

void CIEToolbar::TakeTopDocument() {
  top_document_ = nullptr;
  top_window_ = nullptr;
  com::ComPtr<platform::browser::HtmlDocument> document;
  if (!browser_ || com::Failed(browser_->GetDocument(&document)) || !document) return;
  top_document_ = document;
  if (com::Failed(document->GetParentWindow(&top_window_))) top_window_ = nullptr;
  const bool discover = ProcessOptions().Snapshot().DiscoverNewFeeds &&
                        !ProcessBrandConfiguration().settings().featureexcludeticker;
  if (discover && hooks_.offer_page_feed) hooks_.offer_page_feed(*this, *document);
}

void CIEToolbar::NavigateBlankAndWait() {
  if (!browser_ || com::Failed(browser_->Navigate("about:blank", ""))) return;
  // The wait runs the message loop rather than sleeping between short passes: the engine works
  // off the load in posted steps, and the process's other windows go on handling input
  // meanwhile. It ends when the blank page is complete, or when the load ended somewhere else (a
  // sink sent it on), or when the browser can no longer answer.
  bool seen_loading = false;
  (void)ui::RunMessageLoopUntil(
      [&] {
        using platform::browser::ReadyState;
        ReadyState state = ReadyState::kUninitialized;
        if (!browser_ || com::Failed(browser_->GetReadyState(&state))) return true;
        if (state != ReadyState::kComplete) {
          seen_loading = true;
          return false;
        }
        std::string location;
        if (com::Failed(browser_->GetLocationURL(&location))) return true;
        return seen_loading || location == "about:blank";
      },
      kQuitWaitLimit);
}

void CIEToolbar::NavigateBrowser(const std::string& url, bool new_window) {
  if (!input_site_) return;
  auto provider = input_site_.As<platform::browser::band::ServiceProvider>();
  com::ComPtr<WebBrowser> browser;
  if (!provider ||
      com::Failed(provider->QueryService(platform::browser::band::kWebBrowserAppService,
                                         WebBrowser::kIid, browser.put_void())) ||
      !browser) {
    return;
  }
  std::string address = FillPlaceholders(url);
  // A brand service on this machine that is not running gets the brand's own page saying so,
  // not the engine's error page.
  if (IsLocalServiceDown(address)) {
    if (std::string page = ServiceDownPageAddress(address); !page.empty()) address = page;
  }
  if (new_window) popup_.MarkToolbarNewWindow();
  (void)browser->Navigate(address, new_window ? "_blank" : "");
}

// --- Dropping text ---

ui::DropEffect CIEToolbar::DragEnter(const std::optional<std::string>& text, ui::Point) {
  if (!text) return ui::DropEffect::kNone;
  dropped_text_ = *text;
  return ui::DropEffect::kCopy;
}

ui::DropEffect CIEToolbar::DragOver(ui::Point) {
  return ui::DropEffect::kCopy;
}

void CIEToolbar::DragLeave() {
  dropped_text_.clear();
}

ui::DropEffect CIEToolbar::Drop(ui::Point) {
  CSearchField* field = PrimaryField();
  if (dropped_text_.empty() || !field || !search_bar_) return ui::DropEffect::kNone;
  field->SetValue(dropped_text_);
  ui::PostMessage(search_bar_->handle(),
                  {ui::msg::kCommand, ui::PackCommand(kGoButtonId, ui::command_code::kClicked), 0});
  return ui::DropEffect::kCopy;
}
