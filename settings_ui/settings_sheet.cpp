/*
 * Builds the modal settings sheet from the brand's switches and turns its result into a save or a
 * reload. The constructor makes the pages and adds them to the sheet, so the order of the AddPage
 * calls is the page order. The pages share one in-memory options object; once the sheet has
 * closed, ShowSettingsSheet either stores that object and announces it or loads the stored values
 * over it.
 */
#include "settings_ui/settings_sheet.h"

#include <cstdio>

#include "config/brand_configuration.h"
#include "config/options.h"
#include "feeds/settings_pages/ticker_settings_page.h"
#include "resources/ostrin/strings.h"
#include "settings_ui/options_dlg.h"

namespace ui = platform::ui;
using resources::ostrin::ResourceString;

namespace {

constexpr unsigned kIdsSettingsCaption = 108;

std::string SheetCaption() {
  const std::string format = ResourceString(kIdsSettingsCaption);
  const auto at = format.find("%s");
  const std::string name = ResourceString(resources::ostrin::kIdsToolbarName);
  // Puts the toolbar name in place of "%s", which is two characters long: "%s Settings" becomes
  // the name plus " Settings". A format without "%s" is used as it stands.
  return at == std::string::npos ? format : format.substr(0, at) + name + format.substr(at + 2);
}

std::vector<std::string> BrandFeedUrls(const BrandConfiguration& brand) {
  std::vector<std::string> urls;
  for (const BrandFeed& feed : brand.brand_feeds()) urls.push_back(feed.Url);
  return urls;
}

}  // namespace

CSettingsSheet::CSettingsSheet(SettingsSheetSources sources)
    : sources_(std::move(sources)), sheet_(SheetCaption(), ui::PropertySheet::ApplyButton::kNone) {
  const BrandSettings& brand = sources_.brand.settings();
  // Read from the member sources_ here and below, because the parameter `sources` has already been
  // moved from.
  options_page_ = std::make_unique<COptionsDlg>(
      COptionsDlg::Sources{sources_.options, sources_.brand, sources_.engines,
                           sources_.user_data_folder, sources_.cache_file_for_url});
  sheet_.AddPage(options_page_->Page());
  if (!brand.featureexcludepopupblocker) {
    blocker_page_ = std::make_unique<CBlockerSettingsDlg>(sources_.options, sources_.popup_lists,
                                                          sources_.blocker);
    sheet_.AddPage(blocker_page_->Page());
  }
  if (!brand.featureexcludeticker) {
    ticker_page_ = std::make_unique<CTickerSettingsPage>(sources_.options);
    sheet_.AddPage(ticker_page_->Page());
    my_content_page_ = std::make_unique<CMyContentManagerPage>(
        sources_.options, CMyContentManagerPage::Sources{sources_.user_data_folder + "feedlist.xml",
                                                         BrandFeedUrls(sources_.brand),
                                                         sources_.has_page, sources_.feed_actions});
    sheet_.AddPage(my_content_page_->Page());
  }
}

CSettingsSheet::~CSettingsSheet() = default;

int CSettingsSheet::ShowSettingsSheet(int start_page, ui::Window* owner) {
  const int result = sheet_.Run(owner, start_page);
  if (result > 0) {
    // Saving comes before the notice, since the windows that receive it rebuild themselves from
    // the options and must find the new values.
    sources_.options.Save();
    if (sources_.send_notice) sources_.send_notice(kApplyContentSettingsNotice);
  } else if (result == 0) {
    // An OK that a later page refused has already put the earlier pages' values into memory;
    // after Cancel they must not stay there for the next save of some other change to write
    // out. The stored options are what every window saved last.
    sources_.options.Load();
  }
  return result;
}

bool CSettingsSheet::feed_info_requested() const {
  // The page exists only when the brand keeps the ticker; without it there can be no request.
  return my_content_page_ != nullptr && my_content_page_->feed_info_requested();
}
