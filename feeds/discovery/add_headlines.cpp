#include <algorithm>
#include <optional>
#include <utility>

#include "feeds/dialogs/add_multiple_feeds_dlg.h"
#include "feeds/dialogs/add_new_headlines_dlg.h"
#include "feeds/dialogs/feed_dialog.h"
#include "feeds/dialogs/no_feeds_dlgs.h"
#include "feeds/dialogs/progress_bar_dlg.h"
#include "feeds/discovery/feed_discovery.h"
#include "feeds/discovery/harvest_links.h"
#include "feeds/list/feed_list.h"

namespace ui = platform::ui;

namespace {

std::optional<int> AddFeedByAddress(CAddNewHeadlinesDlg& dialog, const std::string& address,
                                    const FeedDiscoveryContext& context) {
  // Exactly these prefixes, as the message says; "HTTP://" is refused too.
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    ShowFeedMessage(dialog.dialog(), kIdsFeedAddressScheme);
    return std::nullopt;
  }
  const std::optional<CFeedListEntry> entry =
      ProbeFeed(address, FeedWay::kTyped, context.load_feed);
  if (!entry) {
    ShowFeedMessage(dialog.dialog(), kIdsNoHeadlinesAtAddress);
    return std::nullopt;
  }
  // The person is told of success even when the list could not take it: the feed is valid.
  if (AddFeedsToList(context.feed_list_path, {*entry})) dialog.added().push_back(*entry);
  ShowFeedMessage(dialog.dialog(), kIdsFeedAdded);
  return ui::kIdOk;
}

std::vector<CFeedListEntry> Probe(const std::vector<std::string>& candidates, ui::Window* owner,
                                  const FeedDiscoveryContext& context) {
  FeedLoader load = context.load_feed;
  return CProgressBarDlg::Run(owner, candidates, [load](const std::string& address) {
    return ProbeFeed(address, FeedWay::kPageSearch, load);
  });
}

// Adds the chosen feeds and closes the add-content dialog with 1.
int AddChosen(CAddNewHeadlinesDlg& dialog, std::vector<CFeedListEntry> chosen,
              const FeedDiscoveryContext& context) {
  for (CFeedListEntry& entry : chosen) {
    if (entry.TimeToLive <= 0) entry.TimeToLive = 60;
  }
  if (AddFeedsToList(context.feed_list_path, chosen)) {
    dialog.added().insert(dialog.added().end(), chosen.begin(), chosen.end());
  }
  ShowFeedMessage(dialog.dialog(), kIdsSelectedFeedsAdded);
  return ui::kIdOk;
}

std::optional<int> SearchPageForFeeds(CAddNewHeadlinesDlg& dialog,
                                      platform::browser::HtmlDocument& page,
                                      const FeedDiscoveryContext& context) {
  ui::Window* owner = dialog.dialog();
  const std::vector<std::string> first = HarvestLinks(page, LinkScope::kFeedLike, {});
  std::vector<CFeedListEntry> found = Probe(first, owner, context);
  if (!found.empty()) {
    const auto choice = CAddMultipleFeedsDlg::Run(owner, found, true);
    if (choice.result == ui::kIdOk) return AddChosen(dialog, choice.chosen, context);
    if (choice.result != CAddMultipleFeedsDlg::kSearchAllButton) return std::nullopt;
  } else if (CAddFeedNoneFoundInitialDlg::Run(owner) != ui::kIdOk) {
    return std::nullopt;
  }
  found = Probe(HarvestLinks(page, LinkScope::kAll, first), owner, context);
  if (!found.empty()) {
    const auto choice = CAddMultipleFeedsDlg::Run(owner, found, false);
    if (choice.result == ui::kIdOk) return AddChosen(dialog, choice.chosen, context);
    return std::nullopt;
  }
  if (CAddFeedNoneFoundDlg::Run(owner) == ui::kIdOk) return CAddNewHeadlinesDlg::kResultFeedInfo;
  return std::nullopt;
}

}  // namespace

bool AddFeedsToList(const std::string& feed_list_path, const std::vector<CFeedListEntry>& entries) {
  auto list = CFeedList::Create(feed_list_path);
  if (!list.ok()) return false;
  const platform::Status saved = (*list)->Modify([&](std::vector<CFeedListEntry>& current) {
    bool changed = false;
    for (const CFeedListEntry& entry : entries) {
      const bool known = std::any_of(current.begin(), current.end(),
                                     [&](const CFeedListEntry& e) { return e.Url == entry.Url; });
      if (known) continue;
      current.push_back(entry);
      changed = true;
    }
    return changed;
  });
  return saved.ok();
}

int RunAddHeadlines(platform::browser::HtmlDocument* page, const FeedDiscoveryContext& context) {
  CAddNewHeadlinesDlg::Actions actions;
  actions.add_address = [&context](CAddNewHeadlinesDlg& dialog, const std::string& address) {
    return AddFeedByAddress(dialog, address, context);
  };
  actions.search_page = [&context, page](CAddNewHeadlinesDlg& dialog) -> std::optional<int> {
    if (page == nullptr) return std::nullopt;
    return SearchPageForFeeds(dialog, *page, context);
  };
  CAddNewHeadlinesDlg dialog(page != nullptr, std::move(actions));
  const int result = dialog.Run(context.owner);
  if (result == ui::kIdOk) {
    if (context.rebuild_my_content) context.rebuild_my_content();
    if (context.broadcast_settings_changed) context.broadcast_settings_changed();
  } else if (result == CAddNewHeadlinesDlg::kResultFeedInfo && context.open_feed_info) {
    context.open_feed_info();
  }
  return result;
}
