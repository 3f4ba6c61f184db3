#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "feeds/settings_pages/my_content_manager_page.h"
#include "platform/ui/property_sheet.h"
#include "popup/ui/blocker_settings_dlg.h"

class BrandConfiguration;
class COptionsDlg;
class CTickerSettingsPage;
class EngineCatalogue;
class PopupLists;
class UserOptions;

// The notice that makes every toolbar window rebuild itself from the options
// (WM_APPLY_CONTENT_SETTINGS of the toolbar window).
inline constexpr std::uint32_t kApplyContentSettingsNotice = 0x8002;

// What the sheet and its pages read and change. Every reference outlives the sheet.
struct SettingsSheetSources {
  UserOptions& options;
  const BrandConfiguration& brand;  // read already
  const EngineCatalogue& engines;   // loaded already
  PopupLists& popup_lists;          // on DefaultPopupListKeys()
  std::string user_data_folder;     // ends with "/"
  CBlockerSettingsDlg::Sources blocker;
  // The cache file of a content address, without fetching it.
  std::function<std::string(const std::string& url)> cache_file_for_url;
  // The My Content page's dialogs, its rebuild, and whether the opener has a browser page.
  FeedPageActions feed_actions;
  bool has_page = false;
  // Delivers a notice to every toolbar window of the user.
  std::function<void(std::uint32_t code)> send_notice;
};

// All user settings in one modal sheet captioned "<toolbar name> Settings", without an Apply
// button. Its pages, in order: "Toolbar" always; "Popup Blocker" unless the brand excludes the
// popup blocker; "Ticker" and "My Content" unless the brand excludes the ticker. The sheet owns
// them; a page the person never opened changes nothing.
//
// Closing with OK saves every option and sends kApplyContentSettingsNotice once; Cancel leaves
// the options as they were in the registry and sends nothing. GUI thread; one run per object.
class CSettingsSheet {
 public:
  explicit CSettingsSheet(SettingsSheetSources sources);
  ~CSettingsSheet();
  CSettingsSheet(const CSettingsSheet&) = delete;
  CSettingsSheet& operator=(const CSettingsSheet&) = delete;

  int PageCount() const { return sheet_.PageCount(); }
  const std::string& caption() const { return sheet_.caption(); }

  // Shows the sheet modally on `start_page` (counted among the pages present), owned by `owner`
  // (may be null). Answers 1 when the options were saved and announced, 0 when cancelled, -1
  // when the start page is out of range (nothing is shown).
  int ShowSettingsSheet(int start_page, platform::ui::Window* owner);

  // Whether the My Content page asked for the feed information page as the sheet closed.
  bool feed_info_requested() const;

 private:
  SettingsSheetSources sources_;
  platform::ui::PropertySheet sheet_;
  std::unique_ptr<COptionsDlg> options_page_;
  std::unique_ptr<CBlockerSettingsDlg> blocker_page_;
  std::unique_ptr<CTickerSettingsPage> ticker_page_;
  std::unique_ptr<CMyContentManagerPage> my_content_page_;
};
