#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/property_sheet.h"

class BrandConfiguration;
class EngineCatalogue;
class UserOptions;
struct SearchEngine;

// Control ids of the "Toolbar" page.
namespace options_page {
inline constexpr int kIntro = 283;
inline constexpr int kSearchHeading = 212;
inline constexpr int kDefaultSearch = 227;
inline constexpr int kHistoryOff = 225;
inline constexpr int kPersonalHeading = 213;
inline constexpr int kZip = 229;
inline constexpr int kZipLabel = 238;
inline constexpr int kBirthMonth = 235;
inline constexpr int kBirthDay = 236;
inline constexpr int kButtonHeading = 237;
inline constexpr int kButtonTextOff = 272;
inline constexpr int kSeparators = 273;
inline constexpr int kWordButtons = 274;
inline constexpr int kDisplayHeading = 211;
inline constexpr int kButtonList = 223;
inline constexpr int kWordSearchHeading = 214;
inline constexpr int kWordSearch = 276;
}  // namespace options_page

// The "Toolbar" page of the settings sheet: default search, history, button text, separators,
// word buttons, which buttons show, zip code and birthday, and the right-click word search.
//
// It fills itself from the options when first shown and writes them back into the in-memory
// options on the sheet's apply; saving them and telling the other windows is the sheet's work.
// Two things take effect at apply already, because they live outside the options: the
// right-click entry is installed or removed, and a changed zip code or birthday deletes the
// weather or horoscope button's cached content and page, so that fresh content is fetched for
// the new values. A zip code longer than 5 characters refuses the apply (beep, focus on the
// field); one shorter than 5 is stored as empty.
//
// One object per sheet run; the sources must outlive it. GUI thread.
class COptionsDlg : public platform::ui::WindowHandler {
 public:
  struct Sources {
    UserOptions& options;
    const BrandConfiguration& brand;  // read already
    const EngineCatalogue& engines;   // loaded already
    // Where the content buttons keep their cached content and pages; ends with "/".
    std::string user_data_folder;
    // The cache file of a content address (without fetching it); empty to skip the deletion.
    std::function<std::string(const std::string& url)> cache_file_for_url;
  };

  explicit COptionsDlg(Sources sources);
  ~COptionsDlg() override;
  COptionsDlg(const COptionsDlg&) = delete;
  COptionsDlg& operator=(const COptionsDlg&) = delete;

  // Template 107, with the brand's names filled in.
  static platform::ui::DialogTemplate Template();
  platform::ui::PropertySheet::Page Page() { return {Template(), this}; }

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  struct Row;
  void OnInit(platform::ui::Dialog& page);
  void FillBirthday(platform::ui::Dialog& page, int month, int day);
  void FillDefaultSearch(platform::ui::Dialog& page, const std::string& default_id);
  void FillButtonList(platform::ui::Dialog& page);
  platform::ui::MessageResult Apply();
  void ForgetCachedContent(const char* feature) const;

  Sources sources_;
  platform::ui::WindowHandle page_ = platform::ui::WindowHandle::kNone;
  std::vector<const SearchEngine*> listed_engines_;
  std::vector<Row> rows_;
};
