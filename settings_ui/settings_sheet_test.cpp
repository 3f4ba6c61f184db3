/*
 * Checks the sheet as a whole: which pages a brand gets, and what OK, a refused OK and Cancel do
 * to memory, storage and notices. Most tests go through RunSheet and then compare options_,
 * Stored() and notices_; the last one builds its own sheet to use a real channel. Page numbers
 * count the pages present, so with no exclusions 2 is the ticker page and 3 is My Content.
 */
#include "settings_ui/settings_sheet.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/settings_pages/ticker_settings_page.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window.h"
#include "settings_ui/options_dlg.h"
#include "settings_ui/settings_fixture.h"
#include "toolbar/search_bar_ipc.h"

namespace {

namespace ui = platform::ui;
using Sheet = ui::PropertySheet::SheetButton;
using Strings = std::vector<std::string>;

class SettingsSheetTest : public settings_testing::SettingsFixture {
 protected:
  // A page has no window until it is first shown, so each one is selected before its window is
  // asked for. The last page stays selected afterwards.
  static Strings Captions(ui::PropertySheet& sheet) {
    Strings captions;
    for (int i = 0; i < sheet.PageCount(); ++i) {
      sheet.SelectPage(i);
      captions.push_back(sheet.PageWindow(i)->Text());
    }
    return captions;
  }
};

TEST_F(SettingsSheetTest, PagesFollowTheBrandsExclusionsAndStartPage) {
  struct Case {
    const char* attributes;
    Strings pages;
  };
  const Case cases[] = {
      {"", {"Toolbar", "Popup Blocker", "Ticker", "My Content"}},
      {"featureexcludepopupblocker=\"1\"", {"Toolbar", "Ticker", "My Content"}},
      {"featureexcludeticker=\"1\"", {"Toolbar", "Popup Blocker"}},
      {"featureexcludepopupblocker=\"1\" featureexcludeticker=\"1\"", {"Toolbar"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    WriteBrand(c.attributes);
    const int count = static_cast<int>(c.pages.size());
    for (int start = 0; start < count; ++start) {
      int shown = -1;
      EXPECT_EQ(RunSheet(start,
                         [&](ui::PropertySheet& sheet) {
                           // Taken before Captions runs, because that selects every page in turn
                           // and would hide the start page.
                           shown = sheet.CurrentPage();
                           EXPECT_EQ(sheet.caption(), "Trevant Toolbar Settings");
                           EXPECT_EQ(Captions(sheet), c.pages);
                           EXPECT_TRUE(Press(sheet, Sheet::kCancel));
                         }),
                0);
      EXPECT_EQ(shown, start);
    }
    int runs = 0;
    // The two values just outside the range: with four pages, -1 and 4. The sheet must refuse both
    // without being shown, so the script never runs.
    for (int start : {-1, count}) {
      EXPECT_EQ(RunSheet(start, [&](ui::PropertySheet&) { ++runs; }), -1);
    }
    EXPECT_EQ(runs, 0);
  }
  EXPECT_TRUE(notices_.empty());
}

// With OK every page's values are saved at once, and the notice goes out once; the pages never
// opened change nothing.
TEST_F(SettingsSheetTest, OkSavesEveryPageAndAnnouncesOnceCancelNothing) {
  EXPECT_EQ(RunSheet(0,
                     [](ui::PropertySheet& sheet) {
                       EXPECT_TRUE(sheet.PageWindow(0)->Press(options_page::kButtonTextOff));
                       sheet.SelectPage(2);
                       EXPECT_TRUE(sheet.PageWindow(2)->Press(ticker_page::kSizeLarge));
                       EXPECT_TRUE(Press(sheet, Sheet::kCancel));
                     }),
            0);
  EXPECT_TRUE(notices_.empty());
  EXPECT_TRUE(Stored().ShowButtonText);
  EXPECT_TRUE(options_.Snapshot().ShowButtonText);

  // Set in options_ without a call to Save. The blocker page stays unopened in the run below, so
  // the value can reach storage only because OK saves the whole options object, and it must arrive
  // unchanged.
  options_.Update([](Options& values) { values.PlaySoundWhenPopupBlocked = false; });
  EXPECT_EQ(RunSheet(0,
                     [](ui::PropertySheet& sheet) {
                       EXPECT_TRUE(sheet.PageWindow(0)->Press(options_page::kButtonTextOff));
                       sheet.SelectPage(2);
                       EXPECT_TRUE(sheet.PageWindow(2)->Press(ticker_page::kSizeLarge));
                       EXPECT_EQ(sheet.PageWindow(1), nullptr);
                       EXPECT_TRUE(Press(sheet, Sheet::kOk));
                     }),
            1);
  EXPECT_EQ(notices_, (std::vector<std::uint32_t>{kApplyContentSettingsNotice}));
  const Options stored = Stored();
  EXPECT_FALSE(stored.ShowButtonText);
  EXPECT_EQ(stored.TickerSize, 3u);
  EXPECT_FALSE(stored.PlaySoundWhenPopupBlocked);  // as the unopened blocker page found it
}

// An OK that a later page refuses leaves the earlier pages' values in memory only until Cancel:
// then the options are the stored ones again.
TEST_F(SettingsSheetTest, CancelAfterARefusedOkLeavesNoValuesInMemory) {
  // Cancel reloads from storage, so the stored state is put in place first for the checks at the
  // end to compare with.
  options_.Save();
  EXPECT_EQ(RunSheet(0,
                     [](ui::PropertySheet& sheet) {
                       EXPECT_TRUE(sheet.PageWindow(0)->Press(options_page::kSeparators));
                       sheet.SelectPage(2);
                       // The ticker page refuses an interval of 0. By then the Toolbar page, which
                       // comes earlier, has written its flipped separators option into memory; the
                       // sheet stays open on page 2, and only the reload after Cancel brings the
                       // option back to true.
                       sheet.PageWindow(2)->Control<ui::Edit>(ticker_page::kInterval)->SetText("0");
                       EXPECT_FALSE(Press(sheet, Sheet::kOk));
                       EXPECT_EQ(sheet.CurrentPage(), 2);
                       EXPECT_TRUE(Press(sheet, Sheet::kCancel));
                     }),
            0);
  EXPECT_TRUE(notices_.empty());
  EXPECT_TRUE(options_.Snapshot().ShowSeparators);
  EXPECT_TRUE(Stored().ShowSeparators);
}

TEST_F(SettingsSheetTest, FeedInformationRequestOfTheMyContentPageReachesTheCaller) {
  // Has to be set before RunSheet, which copies feed_actions_ into the sheet's sources. It adds no
  // entry and only answers with the request.
  feed_actions_.add_content = [](ui::Window*, bool, std::vector<CFeedListEntry>&) {
    return kAddContentFeedInfo;
  };
  EXPECT_EQ(RunSheet(3,
                     [](ui::PropertySheet& sheet) {
                       EXPECT_TRUE(sheet.PageWindow(3)->Press(my_content_page::kAddNew));
                       // The press itself closes the sheet, without OK: the result is 0, so
                       // nothing is saved and no notice goes out, yet the request still reaches
                       // the caller.
                       EXPECT_TRUE(sheet.IsClosed());
                     }),
            0);
  EXPECT_TRUE(feed_info_requested_);
  EXPECT_TRUE(notices_.empty());
}

TEST_F(SettingsSheetTest, EveryPageAsItShows) {
  WriteEngines();
  sandbox_.Write("feedlist.xml",
                 "<FeedList><Entry><Url>http://127.0.0.1:8631/feeds/world.rss</Url><Name>Brand "
                 "News</Name><TimeToLive>30</TimeToLive><Disabled>false</Disabled></Entry>"
                 "<Entry><Url>http://a.example/rss</Url><Name>Tech</Name><TimeToLive>60</"
                 "TimeToLive><Disabled>true</Disabled></Entry></FeedList>");
  // Indexed by page number, so the names must keep the page order and there must be one for each
  // page of a brand without exclusions.
  const char* names[] = {"settings_sheet_toolbar", "settings_sheet_popup_blocker",
                         "settings_sheet_ticker", "settings_sheet_my_content"};
  EXPECT_EQ(RunSheet(0,
                     [&](ui::PropertySheet& sheet) {
                       for (int i = 0; i < sheet.PageCount(); ++i) {
                         sheet.SelectPage(i);
                         Screenshot(sheet, names[i]);
                       }
                       EXPECT_TRUE(Press(sheet, Sheet::kCancel));
                     }),
            0);
}

// The notice of a real channel reaches a listening window once per OK.
TEST_F(SettingsSheetTest, NoticeReachesListeningWindowsOnce) {
  constexpr std::uint32_t kMarker = 0xBEEF;
  ui::test::RecordingHandler handler;
  ui::test::ScopedWindow window{ui::test::MakeFrame(&handler)};
  auto channel = CSearchBarIPC::Create(window.handle());
  ASSERT_TRUE(channel.ok());
  auto sources = Sources();
  sources.send_notice = [&](std::uint32_t code) { (*channel)->SendNotice(code); };
  // Set directly because this test does not use RunSheet, whose sources would only record the
  // notice in notices_.
  handler_->sheet = [](ui::PropertySheet& sheet) {
    EXPECT_TRUE(sheet.PageWindow(0)->Press(options_page::kWordButtons));
    EXPECT_TRUE(Press(sheet, Sheet::kOk));
  };
  {
    CSettingsSheet sheet(sources);
    EXPECT_EQ(sheet.ShowSettingsSheet(0, nullptr), 1);
  }
  // The marker goes through the same channel after the sheet has closed. Waiting for it, and not
  // for the notice, gives a second notice sent earlier the chance to arrive and be counted.
  ASSERT_TRUE((*channel)->SendNotice(kMarker));
  ASSERT_TRUE(ui::RunMessageLoopUntil([&] { return !handler.Of(kMarker).empty(); },
                                      std::chrono::seconds(20)));
  EXPECT_EQ(handler.Of(kApplyContentSettingsNotice).size(), 1u);
}

}  // namespace
