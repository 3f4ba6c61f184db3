// The toolbar window's ticker: its width, its feed menu, the feed selection shared by every
// window, the automatic switch and the reactions to other windows' changes.

#include <chrono>

#include "config/brand_configuration.h"
#include "config/named_commands.h"
#include "config/options.h"
#include "feeds/content/content_publisher.h"
#include "feeds/content/queued_cache_file.h"
#include "feeds/list/feed_list.h"
#include "feeds/parse/feed_channel.h"
#include "feeds/ticker/ticker_page.h"
#include "platform/fs/file_system.h"
#include "toolbar/button_updates.h"
#include "toolbar/search_bar_content_side.h"

namespace ui = platform::ui;

namespace {

// One timer tick is a minute; CycleFeedsStep counts the ticks to find out when a switch is due.
constexpr auto kCyclePeriod = std::chrono::milliseconds(60'000);

// Reads the feeds from the file each time, so a rebuilt menu follows changes made elsewhere. The
// result is empty if the list cannot be created.
std::vector<CFeedListEntry> LoadFeeds(const BrandConfiguration& brand) {
  auto list = CFeedList::Create(brand.user_data_folder() + "feedlist.xml");
  if (!list.ok()) return {};
  // A list that does not load leaves the ticker with the feeds read before the fault, if any.
  (void)(*list)->Load();
  return (*list)->entries();
}

}  // namespace

// An empty path means there is no ticker button; callers test for it before they delete the page.
std::string CSearchBar::ContentSide::TickerPagePath() const {
  const ContentButton* ticker = Ticker();
  return ticker != nullptr ? UserDataPath(*bar_.brand_, ticker->cachefilename) : std::string();
}

// Builds the menu's data from the saved feeds and their cached headlines and keeps it in
// ticker_menu, which the menu display, the command lookup and the automatic switch all read. If
// the builder had to choose another feed, that choice goes back into the options.
void CSearchBar::ContentSide::RebuildTickerMenu() {
  const Options options = bar_.options_->Snapshot();
  const DownloadContext downloads = Downloads();
  const HeadlineReader headlines = [downloads](const CFeedListEntry& feed,
                                               std::vector<CFeedHeadline>* read) {
    // A feed not fetched yet lists the stand-in's headline while the download worker fetches it.
    const std::string cache = QueuedCacheFile(feed.Url, FeedCheck::kRequireFeed, downloads);
    CFeedChannel channel;
    return ParseFeedFile(cache, &channel, read, {}, feed.Url);
  };
  ticker_menu = ::BuildTickerMenu(options, LoadFeeds(*bar_.brand_), headlines, kFirstTickerMenuId);
  if (!ticker_menu.selection_changed) return;
  bar_.options_->Update(
      [&](Options& values) { values.TickerSelectedFeedUrl = ticker_menu.selected_url; });
  // Falling back to the first feed is a choice worth keeping; having none is not.
  if (!ticker_menu.selected_url.empty()) bar_.options_->Save();
}

// The order matters. The option changes first, and the old page is deleted so that the refresh
// makes it again for the new feed.
void CSearchBar::ContentSide::SelectTickerFeed(const std::string& url) {
  bar_.options_->Update([&](Options& values) { values.TickerSelectedFeedUrl = url; });
  if (const std::string page = TickerPagePath(); !page.empty()) {
    (void)platform::fs::DeleteFile(page);
  }
  bar_.RefreshContentButtons();
  // Saved before the notice goes out, because OnTickerFeedSelected loads the options again and
  // would otherwise read the previous feed.
  bar_.options_->Save();
  bar_.BroadcastNotice(WM_TICKER_FEED_SELECTED);
}

void CSearchBar::ContentSide::SetTickerWidth() {
  const ContentButton* ticker = Ticker();
  ui::Toolbar* toolbar = bar_.toolbar();
  if (ticker == nullptr || toolbar == nullptr) return;
  const int width = TickerWidth(bar_.options_->Snapshot());
  // The button gets its width from its caption, which is cut or padded with spaces: at width 100,
  // "Weather" is followed by ten spaces.
  toolbar->SetButtonInfo(static_cast<int>(ticker->commandId),
                         TextChange(PaddedLabel(ticker->buttontext, width)));
}

void CSearchBar::ContentSide::RestartCycleTimer() {
  // With the count back at zero, the wait for the next automatic switch starts over. This happens
  // even when there is no toolbar to carry the timer.
  bar_.cycle_counter() = 0;
  if (ui::Toolbar* toolbar = bar_.toolbar()) toolbar->SetTimer(kCycleFeedsTimerId, kCyclePeriod);
}

// Saves before the notice, since OnTickerToggled loads the options again. Width, layout and timer
// are dealt with there, not here.
void CSearchBar::ToggleTickerEnabled() {
  options_->Update(
      [](Options& values) { values.TickerScrollingEnabled = !values.TickerScrollingEnabled; });
  options_->Save();
  BroadcastNotice(WM_TICKER_TOGGLED);
}

// Fills the menu with the brand's configured items first, then the feeds and headlines. Without a
// ticker button the menu is left untouched.
void CSearchBar::BuildTickerMenu(ui::Menu& menu) {
  ContentSide& side = content_side();
  const ContentButton* ticker = side.Ticker();
  if (ticker == nullptr) return;
  const Options options = options_->Snapshot();
  std::vector<MenuItem> configured;
  // Each item is taken by copy, so the new toggle caption does not alter the button's configured
  // menu.
  for (MenuItem item : ticker->menu) {
    if (item.hasCommand && item.commandId == kCmdToggleTickerEnabled) {
      // A ticker shown only as a button has no scrolling to switch, so its toggle item is left
      // out.
      if (options.TickerAsButtonOnly) continue;
      item.text = TickerToggleCaption(options);
    }
    configured.push_back(std::move(item));
  }
  BuildMenu(configured, menu);
  // Rebuilt just before its items are added, so that the identifiers shown are those
  // TickerMenuCommand will look up.
  side.RebuildTickerMenu();
  for (const TickerMenuItem& item : side.ticker_menu.items) {
    switch (item.kind) {
      case TickerMenuItem::Kind::kSeparator:
        menu.AppendSeparator();
        break;
      case TickerMenuItem::Kind::kFeed:
      case TickerMenuItem::Kind::kHeadline:
        menu.AppendItem(item.id, item.caption);
        break;
      case TickerMenuItem::Kind::kFeedMenu: {
        auto submenu = ui::Menu::CreatePopup();
        for (const TickerMenuItem& headline : item.children) {
          submenu->AppendItem(headline.id, headline.caption);
        }
        menu.AppendSubmenu(item.caption, std::move(submenu));
        break;
      }
    }
  }
  const TickerMenu& built = side.ticker_menu;
  if (built.selected_id != 0) {
    // The last identifier is inclusive here, while end_feed_id is one past the end: feeds 100 to
    // 102 have an end of 103, and 102 is passed. A selected_id of zero means no feed is marked.
    menu.CheckRadioItem(built.first_feed_id, built.end_feed_id - 1, built.selected_id);
  }
}

// Returns true when the command belongs to the ticker's menu, even if nothing opens, and false
// when it is not found there or no content side exists yet.
bool CSearchBar::TickerMenuCommand(int command) {
  if (!content_side_) return false;
  const TickerMenuItem* item = content_side_->ticker_menu.Find(command);
  if (item == nullptr) return false;
  if (item->kind == TickerMenuItem::Kind::kFeed) {
    content_side_->SelectTickerFeed(item->url);
  } else if (item->kind == TickerMenuItem::Kind::kHeadline && !item->url.empty()) {
    // A headline whose feed gave no web address opens nothing.
    host_.NavigateBrowser(item->url, false);
  }
  return true;
}

// Works on the options as they stand in memory and does not refresh the buttons itself.
void CSearchBar::ApplyTickerSettings() {
  ContentSide& side = content_side();
  side.SetTickerWidth();
  side.RebuildTickerMenu();
  // Made again from the cached feed on the next refresh, with the new settings' style.
  if (const std::string page = side.TickerPagePath(); !page.empty()) {
    (void)platform::fs::DeleteFile(page);
  }
}

void CSearchBar::CycleFeedsStep() {
  // Most of the work is skipped until the count says a switch is due; the counter is this window's
  // own and is updated by the call.
  if (!CountCycleMinute(options_->Snapshot(), cycle_counter_)) return;
  ContentSide& side = content_side();
  (void)side.cycle.TrySwitch([&side] {
    // Rebuilt first so that the next feed comes from the list as it is saved now, not from the
    // menu last opened.
    side.RebuildTickerMenu();
    const std::string next = NextCycleFeed(side.ticker_menu);
    // With no next feed the selection stays as it is, and no notice is sent.
    if (!next.empty()) side.SelectTickerFeed(next);
  });
}

void CSearchBar::OnTickerToggled() {
  ContentSide& side = content_side();
  // Loaded first, because the width and the refreshed buttons depend on the new setting; the
  // layout comes last, once the caption has its new width.
  options_->Load();
  side.RestartCycleTimer();
  side.SetTickerWidth();
  RefreshContentButtons();
  LayoutChildWindows();
}

// Restarting the timer gives a newly chosen feed its full time before the next switch. The
// selection is only loaded here, not made again through SelectTickerFeed, which would send the
// notice once more.
void CSearchBar::OnTickerFeedSelected() {
  content_side().RestartCycleTimer();
  options_->Load();
  RefreshContentButtons();
}
