// The toolbar window's content buttons: the hosted controls over browser-style buttons, the page
// each shows, the freshness check and the reaction to fresh downloads.

#include <algorithm>

#include "config/brand_configuration.h"
#include "config/options.h"
#include "feeds/content/content_page.h"
#include "feeds/content/content_publisher.h"
#include "feeds/download/download_worker.h"
#include "feeds/mycontent/my_content_page.h"
#include "feeds/mycontent/properties_html_doc.h"
#include "feeds/ticker/ticker_page.h"
#include "platform/net/offline.h"
#include "search/toolbar_placeholders.h"
#include "toolbar/button_updates.h"
#include "toolbar/search_bar_content_side.h"

namespace ui = platform::ui;
namespace style = platform::ui::button_style;

namespace {

// Keeps web page controls lying over the brand's browser-style buttons and points them at their
// pages. HostContentControl makes or removes one control, RefreshContentButtons sets captions and
// navigates, and PlaceContentControls moves the controls onto their buttons. Their shared state is
// ContentSide: a map from command to control, plus the flags that hold controls back until the
// band's browser has shown a page. A finished download comes back as a broadcast notice, which
// leads each window that receives it to refresh.
bool HasDropDown(const ui::Toolbar& bar, int command) {
  const auto button = bar.ButtonByCommand(command);
  return button && (button->style & style::kDropDown) != 0;
}

}  // namespace

// Made on first use, so HoldContentControls can run before the window exists. Code that merely
// looks at the state tests content_side_ instead, which keeps a query or teardown from creating
// it.
CSearchBar::ContentSide& CSearchBar::content_side() {
  if (!content_side_) content_side_ = std::make_unique<ContentSide>(*this);
  return *content_side_;
}

// The callbacks capture the options and brand pointers, not this object, and take their snapshot
// when called, so they see the settings of that moment.
DownloadContext CSearchBar::ContentSide::Downloads() const {
  DownloadContext context;
  UserOptions* options = bar_.options_;
  const BrandConfiguration* brand = bar_.brand_;
  context.fill_placeholders = [options](std::string_view url) {
    return FillPlaceholders(url, options->Snapshot());
  };
  context.publish = [options, brand](const std::string& url, const std::string& path) {
    PublishContentFile(*brand, options->Snapshot(), url, path);
  };
  return context;
}

CExplorerCtrl::PageWrapperFactory CSearchBar::ContentSide::PageCommandsFor(
    const ContentButton& button) const {
  // Only the pages this toolbar writes (its local page, its offline page) may send commands; a
  // web page shown directly never does.
  std::vector<std::string> own_pages;
  if (const std::string page = UserDataPath(*bar_.brand_, button.cachefilename); !page.empty()) {
    own_pages.push_back(page);
  }
  if (!button.offline.empty()) own_pages.push_back(button.offline);
  // An empty factory means that pages in this button's control get no command wrapper.
  if (own_pages.empty()) return {};
  const ui::WindowHandle toolbar = bar_.handle_;
  return [toolbar, own_pages](platform::browser::WebBrowser& browser) -> std::shared_ptr<void> {
    const auto trusted = [own_pages](std::string_view address) {
      return std::any_of(own_pages.begin(), own_pages.end(), [&](const std::string& page) {
        return IsOwnMyContentPage(address, page);
      });
    };
    // Posting lets the page's call return before the toolbar runs the command, which may itself
    // navigate or destroy the control showing that page.
    const auto post = [toolbar](std::uint32_t command) {
      ui::PostMessage(toolbar,
                      {ui::msg::kCommand, ui::PackCommand(static_cast<int>(command), 0), 0});
    };
    // The factory's result is an untyped shared_ptr, so it holds a ComPtr: when the last owner
    // goes, the ComPtr gives up its COM reference rather than the object being deleted directly.
    return std::make_shared<platform::com::ComPtr<cPropertiesHtmlDoc>>(
        new cPropertiesHtmlDoc(&browser, post, trusted));
  };
}

const ContentButton* CSearchBar::ContentSide::Ticker() const {
  return bar_.brand_->FindContentButton("MyNewsTicker");
}

void CSearchBar::HoldContentControls() {
  content_side().controls_held = true;
}

bool CSearchBar::content_controls_held() const {
  return content_side_ && content_side_->controls_held;
}

void CSearchBar::ReleaseContentControlsSoon() {
  // The first call fixes the moment. If a second page 200 ms later armed the timer again, the
  // controls would come 450 ms after the first page instead of 250.
  if (!content_controls_held() || content_side_->release_due) return;
  ui::Toolbar* bar = toolbar();
  if (bar == nullptr) return;
  content_side_->release_due = true;
  bar->SetTimer(kContentControlsHoldTimerId, kContentControlsSettle);
}

void CSearchBar::ReleaseContentControls() {
  if (!content_controls_held()) return;
  // Cleared before the loop, because HostContentControl makes nothing while controls are held.
  // Without a window the hold still ends here.
  content_side_->controls_held = false;
  content_side_->release_due = false;
  ui::Toolbar* bar = toolbar();
  if (bar == nullptr) return;
  bar->KillTimer(kContentControlsHoldTimerId);
  for (const ContentButton& button : brand_->content_buttons()) {
    if (button.style != ButtonStyle::kBrowser) continue;
    HostContentControl(button, HasDropDown(*bar, static_cast<int>(button.commandId)));
  }
  // Refreshing comes before placing: new captions change button widths, and the controls must land
  // on the final rectangles.
  RefreshContentButtons();
  PlaceContentControls();
}

// Brings one button in line with the options and can be repeated: an unwanted control is removed,
// an existing one is kept, a missing one is made. It does not navigate; RefreshContentButtons does
// that.
void CSearchBar::HostContentControl(const ContentButton& button, bool has_drop_down) {
  ui::Toolbar* bar = toolbar();
  if (bar == nullptr) return;
  const int command = static_cast<int>(button.commandId);
  if (content_controls_held()) return;
  auto& controls = content_side().controls;
  if (!HostsContentControl(button, options_->Snapshot())) {
    if (auto found = controls.find(command); found != controls.end()) {
      found->second->Destroy();
      controls.erase(found);
    }
    return;
  }
  if (controls.count(command) != 0) return;
  const ui::Rect rect =
      ContentControlRect(bar->ButtonRect(command).value_or(ui::Rect{}), has_drop_down);
  const bool ticker = button.feature == "MyNewsTicker";
  // The new-window option is read at each click, so a changed setting applies to a control that
  // already exists.
  auto open_link = [this, ticker](const std::string& url) {
    host_.NavigateBrowser(url, ticker && options_->Snapshot().TickerOpenInNewWindow);
  };
  // If creation fails, the map gets no entry and RefreshContentButtons treats the button as one
  // without a control.
  if (auto control = CExplorerCtrl::Create(*bar, rect, CurrentContentBrowserFactory(), open_link)) {
    control->SetPageWrapperFactory(content_side().PageCommandsFor(button));
    controls.emplace(command, std::move(control));
  }
}

void CSearchBar::DestroyContentControls() {
  if (!content_side_) return;
  for (auto& [command, control] : content_side_->controls) control->Destroy();
  content_side_->controls.clear();
}

void CSearchBar::PlaceContentControls() {
  ui::Toolbar* bar = toolbar();
  if (bar == nullptr || !content_side_) return;
  for (auto& [command, control] : content_side_->controls) {
    const auto rect = bar->ButtonRect(command);
    control->Place(ContentControlRect(rect.value_or(ui::Rect{}), HasDropDown(*bar, command)));
  }
}

void CSearchBar::RefreshContentButtons() {
  ui::Toolbar* bar = toolbar();
  if (bar == nullptr) return;
  // One snapshot serves the whole pass, so all buttons are drawn from the same settings.
  const Options options = options_->Snapshot();
  ContentSide& side = content_side();
  const DownloadContext downloads = side.Downloads();
  const auto network = platform::net::IsOffline() ? NetworkState::kOffline : NetworkState::kOnline;
  for (const ContentButton& button : brand_->content_buttons()) {
    const int command = static_cast<int>(button.commandId);
    const auto control = side.controls.find(command);
    const bool ticker = button.feature == "MyNewsTicker";
    // The ticker's width is its size option; every other control keeps the brand's width.
    const int width = ticker ? TickerWidth(options) : LabelWidth(button.size);
    if (control == side.controls.end()) {
      // A held control keeps its room, so that the toolbar does not shift when it comes.
      const bool held = side.controls_held && HostsContentControl(button, options);
      // Held example: "News" at width 100 takes 4 * 7 = 28 pixels, and the remaining 72 become 24
      // spaces. A button that hosts no control gets its bare caption.
      bar->SetButtonInfo(
          command, TextChange(held ? PaddedLabel(button.buttontext, width) : button.buttontext));
      continue;
    }
    bar->SetButtonInfo(command, TextChange(PaddedLabel(button.buttontext, width)));
    control->second->Navigate(
        ticker ? TickerPageAddress(*brand_, options, downloads)
               : ContentPageAddress(button, *brand_, options, network, downloads));
  }
}

void CSearchBar::CheckExpiredFeeds() {
  // The feed list may be long: the check reads it and writes the queue on the check thread.
  content_side().expired_checks.Request(ExpiredFeedsSourcesOf(*brand_, options_->Snapshot()));
}

void CSearchBar::OnContentDownloaded(ui::WParam, ui::LParam lparam) {
  // No address means there is nothing to match, and the message is dropped.
  const std::optional<std::string> address = DownloadedAddress(static_cast<std::intptr_t>(lparam));
  if (!address) return;
  const Options options = options_->Snapshot();
  // The selected feed matters here while the ticker scrolls as a page; in button-only mode or with
  // scrolling off, the address is still compared with the content buttons below.
  if (!options.TickerAsButtonOnly && options.TickerScrollingEnabled &&
      *address == options.TickerSelectedFeedUrl) {
    BroadcastNotice(WM_REFRESH_CONTENT);
    return;
  }
  for (const ContentButton& button : brand_->content_buttons()) {
    if (button.buttoncontenturl == *address) {
      // One notice however many buttons show this content: every window refreshes them all.
      BroadcastNotice(WM_REFRESH_CONTENT);
      return;
    }
  }
}

// Shows pages again in the controls that exist; it neither creates nor removes any.
void CSearchBar::OnRefreshContent() {
  RefreshContentButtons();
}
