// The toolbar window's side of the settings sheet and the About box: the sheet runs on this
// window's options, brand, engines and lists, and its notice goes out through this window's
// channel.

#include "feeds/dialogs/edit_headline_dlg.h"
#include "feeds/download/cache_file.h"
#include "host/brand_configuration.h"
#include "platform/ui/sound.h"
#include "settings_ui/about_dlg.h"
#include "settings_ui/settings_sheet.h"
#include "toolbar/search_bar.h"

namespace ui = platform::ui;

static_assert(kApplyContentSettingsNotice == WM_APPLY_CONTENT_SETTINGS);

namespace {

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

}  // namespace

bool CSearchBar::ShowSettingsSheet(int page) {
  FeedPageActions feed_actions;
  feed_actions.edit_feed = EditFeed;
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
      host_.Browser() != nullptr,
      [this](std::uint32_t code) { BroadcastNotice(code); }};
  CSettingsSheet sheet(std::move(sources));
  (void)sheet.ShowSettingsSheet(page, ui::FindWindow(handle_));
  return sheet.feed_info_requested();
}

void CSearchBar::ShowAboutBox() {
  CAboutDlg about;
  (void)about.DoModal(ui::FindWindow(handle_));
}
