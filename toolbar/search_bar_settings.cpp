// The toolbar window's side of the settings sheet and the About box: the sheet runs on this
// window's options, brand, engines and lists, its feed dialogs are the add-content command's,
// and its notice goes out through this window's channel.

#include <algorithm>

#include "config/brand_configuration.h"
#include "feeds/dialogs/edit_headline_dlg.h"
#include "feeds/discovery/toolbar_discovery.h"
#include "feeds/download/cache_file.h"
#include "feeds/list/feed_list.h"
#include "feeds/mycontent/my_content_page.h"
#include "platform/browser/html_document.h"
#include "platform/ui/sound.h"
#include "settings_ui/about_dlg.h"
#include "settings_ui/settings_sheet.h"
#include "toolbar/search_bar.h"

namespace com = platform::com;
namespace ui = platform::ui;

// The callback handed to the sheet passes its code to BroadcastNotice unchanged, so the two
// constants must have the same value.
static_assert(kApplyContentSettingsNotice == WM_APPLY_CONTENT_SETTINGS);

namespace {

// The entry is written back only when the dialog ends with OK; after any other result it keeps its
// old name, address and time. The dialog's result goes to the caller either way.
int EditFeed(ui::Window* owner, CFeedListEntry& entry) {
  CEditHeadlineDlg editor(entry.Name, entry.Url, static_cast<std::uint32_t>(entry.TimeToLive));
  const int result = editor.Run(owner);
  if (result == ui::kIdOk) {
    entry.Name = editor.name();
    entry.Url = editor.address();
    entry.TimeToLive = static_cast<std::int32_t>(editor.minutes());
  }
  return result;
}

// Reads the list from its file on each call, so two calls around a dialog show what the dialog
// saved. A list that cannot be created counts as empty, and the result of the load is not checked.
std::vector<CFeedListEntry> SavedFeeds(const std::string& path) {
  auto list = CFeedList::Create(path);
  if (!list.ok()) return {};
  (void)(*list)->Load();
  return (*list)->entries();
}

// What the add-content dialog saved to the list: the entries whose address was not there before.
std::vector<CFeedListEntry> AddedFeeds(const std::vector<CFeedListEntry>& before,
                                       const std::vector<CFeedListEntry>& after) {
  std::vector<CFeedListEntry> added;
  for (const CFeedListEntry& entry : after) {
    // Only the address decides: a feed that was renamed but kept its Url counts as known. With
    // addresses a and b before, and b and c after, only c is returned.
    const bool known = std::any_of(before.begin(), before.end(),
                                   [&](const CFeedListEntry& old) { return old.Url == entry.Url; });
    if (!known) added.push_back(entry);
  }
  return added;
}

}  // namespace

// Runs the sheet and returns whether the feed information page was asked for. Without a browser or
// a readable document the sheet is told there is no page, and adding content then works without
// one.
bool CSearchBar::ShowSettingsSheet(int page) {
  com::ComPtr<platform::browser::HtmlDocument> document;
  if (com::ComPtr<platform::browser::WebBrowser> browser = host_.Browser()) {
    if (com::Failed(browser->GetDocument(&document))) document = nullptr;
  }
  const std::string feed_list = brand_->user_data_folder() + kFeedListFileName;
  FeedPageActions feed_actions;
  feed_actions.edit_feed = EditFeed;
  feed_actions.rebuild_my_content = [] { (void)RebuildMyContent(DefaultMyContentSources()); };
  // The document and the list path are captured by value, so the callback holds its own reference
  // to the page that was showing when the sheet was opened.
  feed_actions.add_content = [this, document, feed_list](ui::Window* owner, bool has_page,
                                                         std::vector<CFeedListEntry>& added) {
    FeedDiscoveryContext context =
        ToolbarDiscoveryContext(handle_, *options_, brand_->settings().feedinfourl,
                                [this] { BroadcastNotice(WM_APPLY_CONTENT_SETTINGS); }, {});
    context.owner = owner;
    // The sheet closes first; its caller then opens the feed information page.
    context.open_feed_info = nullptr;
    // This has to be read before the dialog runs: afterwards the file already holds the new feeds,
    // and nothing would look added.
    const std::vector<CFeedListEntry> before = SavedFeeds(feed_list);
    const int result = RunAddHeadlines(has_page ? document.get() : nullptr, context);
    // On any result but OK the caller's list is left as it was passed in.
    if (result == ui::kIdOk) added = AddedFeeds(before, SavedFeeds(feed_list));
    return result;
  };
  SettingsSheetSources sources{
      *options_,
      *brand_,
      *engines_,
      *popup_lists_,
      brand_->user_data_folder(),
      {brand_->user_data_folder(), brand_->settings().blockedpopupdefaultsound,
       [](const std::string& path) { (void)ui::PlaySoundFile(path); }},
      [](const std::string& url) {
        return CacheFileForUrl(url, FetchIfMissing::kNo, FeedCheck::kNone);
      },
      feed_actions,
      document != nullptr,
      [this](std::uint32_t code) { BroadcastNotice(code); }};
  // The sources are moved into the sheet and must not be used below this line.
  CSettingsSheet sheet(std::move(sources));
  (void)sheet.ShowSettingsSheet(page, ui::FindWindow(handle_));
  // Asked only after the sheet has returned, since the request is made while it runs.
  return sheet.feed_info_requested();
}

void CSearchBar::ShowAboutBox() {
  CAboutDlg about;
  (void)about.DoModal(ui::FindWindow(handle_));
}
