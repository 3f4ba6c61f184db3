/*
 * Opens the ticker page in a property sheet, acts on its controls and compares the options before
 * and after. Each test prepares the fixture's options, then hands Run a callback that receives the
 * open sheet and the page's dialog; the callback must close the sheet with OK or Cancel. A result
 * of 1 goes with OK and 0 with Cancel. What was stored is read from a snapshot only after Run has
 * returned.
 */
#include "feeds/settings_pages/ticker_settings_page.h"

#include <chrono>
#include <cstdint>
#include <string>

#include <QApplication>
#include <gtest/gtest.h>

#include "feeds/settings_pages/feed_pages_fixture.h"
#include "platform/ui/edit.h"

namespace {

namespace ui = platform::ui;
namespace page = ticker_page;
using Sheet = ui::PropertySheet::SheetButton;

class TickerSettingsPageTest : public feed_pages_testing::FeedPageFixture {
 protected:
  // A new page object serves each run, because a page belongs to one sheet run. It is a local, so
  // it stays alive until RunPage returns, and the sheet refers to it by pointer until then.
  int Run(const Act& act) {
    CTickerSettingsPage ticker(options_);
    return RunPage(ticker.Page(), act);
  }
  // Takes text rather than a number so that tests can enter an empty field or values too large for
  // the option.
  static void SetInterval(ui::Dialog& dialog, const std::string& text) {
    dialog.Control<ui::Edit>(page::kInterval)->SetText(text);
  }
};

// Each option shows as its group's choice, and a click on another button of the group stores
// that button's value when the sheet closes with OK.
TEST_F(TickerSettingsPageTest, GroupsShowTheOptionsAndStoreTheChoice) {
  // Either `number` or `flag` names the option.
  struct Case {
    // Exactly one of the two member pointers is set in each row; a null `number` means that the
    // row is about `flag`.
    std::uint32_t Options::*number;
    bool Options::*flag;
    std::uint32_t stored;  // before
    int shown;             // the button checked at opening
    int clicked;           // the button the person chooses
    // For a flag this is 0 or 1, since the bool is widened before the comparison.
    std::uint32_t expected;
  };
  // Size and speed count down as the ids go up: 252 (large) stores 3 and 254 (small) stores 1.
  // Direction counts up, 258 storing 1 and 259 storing 2. For the flags the first button means
  // false in the display and rotation groups, but true for the new-window group. The last two rows
  // press buttons that are hidden, so their stored values must still work.
  const Case cases[] = {
      {&Options::TickerSize, nullptr, 2, 253, 252, 3},
      {&Options::TickerSize, nullptr, 3, 252, 254, 1},
      {&Options::TickerSpeed, nullptr, 1, 257, 255, 3},
      {&Options::TickerSpeed, nullptr, 3, 255, 256, 2},
      {&Options::TickerScrollDirection, nullptr, 2, 259, 258, 1},
      {&Options::TickerScrollDirection, nullptr, 1, 258, 259, 2},
      {nullptr, &Options::TickerAsButtonOnly, 0, 250, 251, 1},
      {nullptr, &Options::TickerAsButtonOnly, 1, 251, 250, 0},
      {nullptr, &Options::CycleFeeds, 0, 265, 266, 1},
      {nullptr, &Options::CycleFeeds, 1, 266, 265, 0},
      {nullptr, &Options::TickerOpenInNewWindow, 1, 263, 264, 0},
      {nullptr, &Options::TickerOpenInNewWindow, 0, 264, 263, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clicked " << c.clicked);
    options_.Update([&](Options& v) {
      // Starts each row from the defaults, so that the choice stored by the row before cannot
      // influence this one.
      v = Options{};
      c.number ? void(v.*c.number = c.stored) : void(v.*c.flag = c.stored != 0);
    });
    EXPECT_EQ(Run([&](ui::PropertySheet& sheet, ui::Dialog& dialog) {
                EXPECT_TRUE(Checked(dialog, c.shown));
                EXPECT_TRUE(dialog.Press(c.clicked));
                // The click must also release the button that was checked, or the group would hold
                // two choices.
                EXPECT_FALSE(Checked(dialog, c.shown));
                EXPECT_TRUE(Press(sheet, Sheet::kOk));
              }),
              1);
    const Options after = options_.Snapshot();
    EXPECT_EQ(c.number ? after.*c.number : std::uint32_t{after.*c.flag}, c.expected);
  }
}

TEST_F(TickerSettingsPageTest, IntervalIsStoredAndCancelStoresNothing) {
  Set(&Options::CycleFeedInterval, std::uint32_t{2});
  // Stores the largest interval the page accepts, replacing the 2 it shows at opening.
  EXPECT_EQ(Run([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              EXPECT_EQ(dialog.Control<ui::Edit>(page::kInterval)->Text(), "2");
              SetInterval(dialog, "2147483647");
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  EXPECT_EQ(options_.Snapshot().CycleFeedInterval, 2147483647u);

  // This second sheet begins with what the first one stored. Three kinds of control are changed,
  // so Cancel has to drop the interval, the size and the display mode alike.
  EXPECT_EQ(Run([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              SetInterval(dialog, "15");
              EXPECT_TRUE(dialog.Press(page::kSizeLarge));
              EXPECT_TRUE(dialog.Press(page::kAsButton));
              EXPECT_TRUE(Press(sheet, Sheet::kCancel));
            }),
            0);
  const Options after = options_.Snapshot();
  EXPECT_EQ(after.CycleFeedInterval, 2147483647u);
  // Neither sheet stored a size, so 2 (medium) is the value the options began with; a leaked click
  // on Large would give 3.
  EXPECT_EQ(after.TickerSize, 2u);
  EXPECT_FALSE(after.TickerAsButtonOnly);
}

// "As a Button" greys the ticker's controls; the interval is still checked, and a refused apply
// keeps the sheet open with the focus in the field.
TEST_F(TickerSettingsPageTest, ButtonModeGreysTickerControlsButStillChecksTheInterval) {
  // The scroll groups, the rotation group, the interval field and its minutes label. The two
  // display buttons are left out because they must stay usable to switch back.
  const int ticker_controls[] = {252, 253, 254, 255, 256, 257, 258, 259, 265, 266, 246, 285};
  EXPECT_EQ(
      Run([&](ui::PropertySheet& sheet, ui::Dialog& dialog) {
        for (int id : ticker_controls) EXPECT_TRUE(Enabled(dialog, id)) << id;
        for (int id : {page::kOpenInNewWindow, page::kOpenInExistingWindow, page::kOpenLabel}) {
          EXPECT_FALSE(dialog.Control<ui::Window>(id)->IsVisible()) << id;
        }
        // Goes in while the field is enabled and is then greyed with the rest.
        SetInterval(dialog, "0");
        EXPECT_TRUE(dialog.Press(page::kAsButton));
        for (int id : ticker_controls) EXPECT_FALSE(Enabled(dialog, id)) << id;
        EXPECT_TRUE(Enabled(dialog, page::kInTicker));
        Screenshot(sheet, "ticker_settings_page_as_button");
        // One below the range, no number at all, one above the largest value, and a number that
        // does not fit in 32 bits. The field is greyed throughout, so each refusal shows that the
        // check ignores the enabled state.
        for (const char* bad : {"0", "", "2147483648", "99999999999"}) {
          SCOPED_TRACE(bad);
          SetInterval(dialog, bad);
          EXPECT_FALSE(Press(sheet, Sheet::kOk));
          EXPECT_FALSE(sheet.IsClosed());
        }
        // Enables the field again, which the focus check below needs. It still holds 99999999999
        // from the last round, so the next OK is refused too.
        EXPECT_TRUE(dialog.Press(page::kInTicker));
        for (int id : ticker_controls) EXPECT_TRUE(Enabled(dialog, id)) << id;
        // The focus lands in an active window only.
        sheet.window()->Show();
        QApplication::setActiveWindow(sheet.window()->widget());
        EXPECT_FALSE(Press(sheet, Sheet::kOk));
        // Focus may arrive through the message loop after the refused press, so the test waits up
        // to five seconds for it.
        EXPECT_TRUE(ui::RunMessageLoopUntil(
            [&] { return dialog.Control<ui::Edit>(page::kInterval)->HasFocus(); },
            std::chrono::seconds(5)));
        Screenshot(sheet, "ticker_settings_page");
        EXPECT_TRUE(Press(sheet, Sheet::kCancel));
      }),
      0);
  EXPECT_EQ(options_.Snapshot().CycleFeedInterval, 2u);
}

// A stored value outside a group's range leaves the group without a choice, and the page will
// not apply until one is made.
TEST_F(TickerSettingsPageTest, ValueOutsideItsGroupLeavesNoChoiceAndRefusesUntilChosen) {
  // Speeds run from 1 to 3, so 7 matches none of the three buttons.
  Set(&Options::TickerSpeed, std::uint32_t{7});
  EXPECT_EQ(Run([](ui::PropertySheet& sheet, ui::Dialog& dialog) {
              for (int id : {255, 256, 257}) EXPECT_FALSE(Checked(dialog, id));
              EXPECT_FALSE(Press(sheet, Sheet::kOk));
              // One click on the medium button is enough to make the apply succeed; it stores 2 in
              // place of the 7.
              EXPECT_TRUE(dialog.Press(256));
              EXPECT_TRUE(Press(sheet, Sheet::kOk));
            }),
            1);
  EXPECT_EQ(options_.Snapshot().TickerSpeed, 2u);
}

}  // namespace
