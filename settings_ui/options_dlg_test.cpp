/*
 * Drives the first page of the settings sheet as a person would and checks both what it shows and
 * what it stores. Each test hands RunOptions a lambda that reads and changes controls and ends by
 * pressing OK or Cancel; the result is then 1 after OK and 0 after Cancel. Effects are read
 * afterwards from Stored(), which loads the options anew, or from the files and the right-click
 * entry. options_ lives through a whole test, so a second run starts from what the first one left.
 */
#include "settings_ui/options_dlg.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fs/file_system.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "search/word_search_entry.h"
#include "settings_ui/settings_fixture.h"

namespace {

namespace ui = platform::ui;
namespace page = options_page;
using Sheet = ui::PropertySheet::SheetButton;
using Strings = std::vector<std::string>;

class OptionsPageTest : public settings_testing::SettingsFixture {
 protected:
  // The base call creates brand_, which Sources() dereferences, and WriteEngines loads the
  // catalogue that fills the default search list. Both must be done before the first RunOptions.
  void SetUp() override {
    SettingsFixture::SetUp();
    WriteEngines();
  }
  // Runs the sheet on the "Toolbar" page; `act` gets that page.
  int RunOptions(const std::function<void(ui::PropertySheet&, ui::Dialog&)>& act) {
    // The null check sits inside the lambda because ASSERT_NE needs a function without a return
    // value, and RunOptions returns an int. If it fails, only the lambda ends and `act` is not
    // called.
    return RunSheet(0, [&](ui::PropertySheet& sheet) {
      ui::Dialog* dialog = sheet.PageWindow(0);
      ASSERT_NE(dialog, nullptr);
      act(sheet, *dialog);
    });
  }
  static Strings Items(const ui::ComboBox* combo) {
    Strings items;
    for (int i = 0; i < combo->Count(); ++i) items.push_back(combo->ItemText(i));
    return items;
  }
  static Strings Rows(const ui::ListView* list) {
    Strings rows;
    for (int i = 0; i < list->Count(); ++i) rows.push_back(list->ItemText(i));
    return rows;
  }
  static void ChooseItem(ui::Dialog& dialog, int id, int index) {
    dialog.Control<ui::ComboBox>(id)->SetCurrentIndex(index);
  }
  std::string CacheFile(const char* url) { return Sources().cache_file_for_url(url); }
  void WriteFile(const std::string& path) { testing_support::WriteFile(path, "old content"); }
};

// Every check box and button row shows its option and, flipped, stores the opposite when the
// sheet closes with OK; the stored values are what another window loads.
TEST_F(OptionsPageTest, CheckBoxesAndButtonRowsShowAndStoreTheirOptions) {
  struct Case {
    int check_box;  // 0: the button list row `row`
    int row;
    bool Options::*option;
    // True when a checked box means that the option is off. With start true and inverted true the
    // box must begin unchecked (true != true is false); pressing it checks it and stores false.
    bool inverted;
  };
  const Case cases[] = {
      {page::kButtonTextOff, 0, &Options::ShowButtonText, true},
      {page::kHistoryOff, 0, &Options::KeepSearchHistory, true},
      {page::kSeparators, 0, &Options::ShowSeparators, false},
      {page::kWordButtons, 0, &Options::ShowWordSearchButtons, false},
      {0, 0, &Options::ShowHighlightButton, false},
      {0, 1, &Options::ShowPopupBlockerButton, false},
      {0, 2, &Options::ShowEmailPageButton, false},
  };
  for (bool start : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "control " << c.check_box << " row " << c.row << " from " << start);
      options_.Update([&](Options& values) { values.*c.option = start; });
      // The fixture keeps adding to notices_; without the clear, the comparison with a single
      // notice would fail from the second case on.
      notices_.clear();
      EXPECT_EQ(RunOptions([&](ui::PropertySheet& sheet, ui::Dialog& dialog) {
                  if (c.check_box != 0) {
                    EXPECT_EQ(Checked(dialog, c.check_box), start != c.inverted);
                    EXPECT_TRUE(dialog.Press(c.check_box));
                  } else {
                    auto* list = dialog.Control<ui::ListView>(page::kButtonList);
                    EXPECT_EQ(list->IsChecked(c.row), start);
                    list->SetChecked(c.row, !start);
                  }
                  EXPECT_TRUE(Press(sheet, Sheet::kOk));
                }),
                1);
      EXPECT_EQ(options_.Snapshot().*c.option, !start);
      EXPECT_EQ(Stored().*c.option, !start);
      EXPECT_EQ(notices_, (std::vector<std::uint32_t>{kApplyContentSettingsNotice}));
    }
  }
}

// Three fixed rows come first, then one row for each content button in the order of settings.xml,
// named by its button text plus "button". The first check marks follow showbydefault (1, 0, 1), as
// no choice has been made yet.
TEST_F(OptionsPageTest, ContentButtonRowsFollowTheirShownOption) {
  EXPECT_EQ(RunOptions([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              auto* list = dialog.Control<ui::ListView>(page::kButtonList);
              EXPECT_EQ(Rows(list),
                        (Strings{"Highlight button", "Popup Blocker button", "Email Page button",
                                 "Weather button", "Horoscope button", "Deals & Offers button"}));
              EXPECT_TRUE(list->IsChecked(3));   // weather: shown by default
              EXPECT_FALSE(list->IsChecked(4));  // horoscope: not
              EXPECT_TRUE(list->IsChecked(5));
              list->SetChecked(3, false);
              list->SetChecked(4, true);
              Screenshot(sheet, "settings_toolbar_page");
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  const Options stored = Stored();
  // Each second argument is the opposite of the expected answer, so a result that merely repeated
  // it would fail. The deals row was not touched, yet its state must have been stored too.
  EXPECT_FALSE(stored.IsButtonShown("weather", true));
  EXPECT_TRUE(stored.IsButtonShown("horoscope", false));
  EXPECT_TRUE(stored.IsButtonShown("deals", false));
}

// The engine file holds Web, a separator, News and Images. The list leaves out the separator and
// News, so the stored id "images" is found at index 1, its place in the list, and not at its place
// in the file.
TEST_F(OptionsPageTest, DefaultSearchListsOnlyEnginesThatCanBeDefault) {
  struct Case {
    const char* stored;
    int selected;
  };
  // "news" cannot be default: it is not listed even as the current default, and the first
  // listed engine is selected.
  for (const Case& c : {Case{"images", 1}, Case{"news", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.stored);
    // Needed in each round, because Cancel reloads the stored options and so drops the id set in
    // the round before.
    options_.Update([&](Options& values) { values.DefaultSearchId = c.stored; });
    EXPECT_EQ(RunOptions([&](ui::PropertySheet& sheet, ui::Dialog& dialog) {
                auto* list = dialog.Control<ui::ComboBox>(page::kDefaultSearch);
                EXPECT_EQ(Items(list), (Strings{"Web", "Images"}));
                EXPECT_EQ(list->CurrentIndex(), c.selected);
                EXPECT_TRUE(Press(sheet, Sheet::kCancel));
              }),
              0);
  }
  EXPECT_EQ(RunOptions([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              ChooseItem(dialog, page::kDefaultSearch, 1);
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  EXPECT_EQ(Stored().DefaultSearchId, "images");
}

// A zip code shorter than five digits is stored as empty; a change of zip code forgets the
// weather button's cached content and page, a change of birthday the horoscope button's.
TEST_F(OptionsPageTest, PersonalDataChangesForgetTheirButtonsCachedContent) {
  // A content button has two files: one whose name comes from its content address, and one named
  // by cachefilename in settings.xml. Both lie in the sandbox folder, which the sheet gets as its
  // user data folder.
  const std::string weather_cache = CacheFile(settings_testing::kWeatherContentUrl);
  const std::string weather_page = sandbox_.folder() + "weather.htm";
  const std::string horoscope_cache = CacheFile(settings_testing::kHoroscopeContentUrl);
  const std::string horoscope_page = sandbox_.folder() + "horoscope.htm";
  auto write_all = [&] {
    for (const auto& path : {weather_cache, weather_page, horoscope_cache, horoscope_page}) {
      WriteFile(path);
    }
  };
  namespace fs = platform::fs;
  options_.Update([](Options& values) {
    values.MyZip = "90210";
    values.MyBirthMonth = 4;
    values.MyBirthDay = 17;
  });
  write_all();

  // Nothing changed: nothing forgotten.
  EXPECT_EQ(RunOptions([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              EXPECT_EQ(dialog.Control<ui::Edit>(page::kZip)->Text(), "90210");
              auto* months = dialog.Control<ui::ComboBox>(page::kBirthMonth);
              auto* days = dialog.Control<ui::ComboBox>(page::kBirthDay);
              // Entry 0 of each list is a caption, which makes the index equal to the value: 13
              // entries are the caption and 12 months, and index 4 is month 4.
              EXPECT_EQ(months->Count(), 13);
              EXPECT_EQ(months->ItemText(0), "Month");
              EXPECT_EQ(months->ItemText(12), "Dec");
              EXPECT_EQ(months->CurrentIndex(), 4);
              EXPECT_EQ(days->Count(), 32);
              EXPECT_EQ(days->ItemText(0), "Day");
              EXPECT_EQ(days->ItemText(31), "31");
              EXPECT_EQ(days->CurrentIndex(), 17);
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  for (const auto& path : {weather_cache, weather_page, horoscope_cache, horoscope_page}) {
    EXPECT_TRUE(fs::Exists(path)) << path;
  }

  // Three digits: stored empty, and the weather files go.
  EXPECT_EQ(RunOptions([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              // What counts is the stored value: "90210" becomes empty, which is a change, so the
              // weather files go although the typed text is not kept.
              dialog.Control<ui::Edit>(page::kZip)->SetText("123");
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  EXPECT_EQ(Stored().MyZip, "");
  EXPECT_FALSE(fs::Exists(weather_cache));
  EXPECT_FALSE(fs::Exists(weather_page));
  EXPECT_TRUE(fs::Exists(horoscope_cache));
  EXPECT_TRUE(fs::Exists(horoscope_page));

  // Another day: the horoscope files go; the weather files, missing now, are no error.
  write_all();
  // Both values change in this run: the zip code from empty to "10001" and the day from 17 to 18,
  // with the month left at 4. As write_all has just put all four files back, all four must be gone
  // afterwards.
  EXPECT_EQ(RunOptions([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              ChooseItem(dialog, page::kBirthDay, 18);
              dialog.Control<ui::Edit>(page::kZip)->SetText("10001");
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  const Options stored = Stored();
  EXPECT_EQ(stored.MyZip, "10001");
  EXPECT_EQ(stored.MyBirthMonth, 4u);
  EXPECT_EQ(stored.MyBirthDay, 18u);
  for (const auto& path : {weather_cache, weather_page, horoscope_cache, horoscope_page}) {
    EXPECT_FALSE(fs::Exists(path)) << path;
  }
}

// The right-click entry follows its box when the sheet closes with OK, and only then.
TEST_F(OptionsPageTest, RightClickEntryChangesOnlyOnOk) {
  // The entry lives outside the options, so its state is set by hand first and asked for with
  // IsWordSearchEntryPresent instead of Stored().
  DisableWordSearchEntry();
  EXPECT_EQ(RunOptions([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              EXPECT_FALSE(Checked(dialog, page::kWordSearch));
              EXPECT_TRUE(dialog.Press(page::kWordSearch));
              EXPECT_TRUE(Press(sheet, Sheet::kCancel));
            }),
            0);
  EXPECT_FALSE(IsWordSearchEntryPresent());
  EXPECT_EQ(RunOptions([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              EXPECT_TRUE(dialog.Press(page::kWordSearch));
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  EXPECT_TRUE(IsWordSearchEntryPresent());
  EXPECT_EQ(RunOptions([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              // The box starts checked because the run before installed the entry. Pressing it
              // clears it, and OK then removes the entry.
              EXPECT_TRUE(Checked(dialog, page::kWordSearch));
              EXPECT_TRUE(dialog.Press(page::kWordSearch));
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  EXPECT_FALSE(IsWordSearchEntryPresent());
}

// WriteBrand replaces the brand read in SetUp and so has to come before the sheet is built.
// Without the popup blocker row the later rows move up by one, while the zip controls still exist
// and are only hidden.
TEST_F(OptionsPageTest, BrandSwitchesRemoveThePopupRowAndTheZipField) {
  WriteBrand("featureexcludepopupblocker=\"1\" zipcodeoff=\"1\"");
  EXPECT_EQ(RunOptions([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              auto* list = dialog.Control<ui::ListView>(page::kButtonList);
              EXPECT_EQ(Rows(list),
                        (Strings{"Highlight button", "Email Page button", "Weather button",
                                 "Horoscope button", "Deals & Offers button"}));
              EXPECT_FALSE(dialog.Control<ui::Window>(page::kZip)->IsVisible());
              EXPECT_FALSE(dialog.Control<ui::Window>(page::kZipLabel)->IsVisible());
              list->SetChecked(1, false);  // the e-mail row, now second
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  const Options stored = Stored();
  EXPECT_FALSE(stored.ShowEmailPageButton);
  // The missing row's option keeps its value. Had the page matched rows to options by fixed
  // position, clearing row 1 would have turned off this one instead of the e-mail button.
  EXPECT_TRUE(stored.ShowPopupBlockerButton);
  EXPECT_TRUE(stored.ShowHighlightButton);
}

}  // namespace
