/*
 * Sends script popups through the fixture's band into CPopupBlockerAlerts and checks the sound,
 * pointer, button, notices and introduction that follow. The alerts under test get a cursor of
 * their own and a 100 ms window instead of the defaults. The recent flag is shared by the process,
 * so a test that blocks a popup pumps messages until the flag has cleared before it blocks again
 * or ends.
 */
#include "popup/ui/blocked_popup_alert.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"
#include "platform/ui/modal_handler.h"
#include "popup/ui/blocker_ui_fixture.h"

namespace {

namespace ui = platform::ui;
using popup_testing::kNewsPage;
using namespace std::chrono_literals;

ui::Cursor TestCursor() {
  return ui::Cursor(ui::StandardCursor::kCross);
}

class BlockedPopupAlertTest : public popup_ui_testing::BlockerUiFixture {
 protected:
  void SetUp() override {
    BlockerUiFixture::SetUp();
    options_.Update([](Options& values) { values.BlockedPopupSoundFilename = "/sounds/ding.wav"; });
    // Runs while the introduction is up: copies its texts while the controls exist, then closes it
    // with OK. Each showing adds one caption, so the vector's size counts the showings.
    handler_->dialog = [this](ui::Dialog& dialog) {
      intro_captions_.push_back(dialog.Text());
      intro_welcome_ = dialog.Control<ui::Window>(283)->Text();
      intro_blocked_ = dialog.Control<ui::Window>(284)->Text();
      dialog.Press(ui::kIdOk);
    };
  }
  void TearDown() override {
    // alerts_ is destroyed before the base fixture, so the band gets the fixture's own UI back
    // first.
    band_.SetUi(&ui_);
    BlockerUiFixture::TearDown();
  }
  // Waits (bounded) until the last alert's recent window has passed.
  bool RecentWindowEnds() {
    // Both parts are needed: the timer thread clears the flag first, and the pointer goes back
    // only when this thread handles the posted message.
    return ui::RunMessageLoopUntil([] { return !RecentlyBlocked() && !ui::HasOverrideCursor(); },
                                   5s);
  }

  // Declared before alerts_, which keeps a pointer to it and so must be destroyed first.
  std::optional<ui::Cursor> cursor_ = TestCursor();
  CPopupBlockerAlerts alerts_{Context(), {&cursor_, 100ms}};
  std::shared_ptr<ui::ScriptedModalHandler> handler_ = std::make_shared<ui::ScriptedModalHandler>();
  ui::ScopedModalHandler scoped_handler_{handler_};
  std::vector<std::string> intro_captions_;
  std::string intro_welcome_;
  std::string intro_blocked_;
};

TEST_F(BlockedPopupAlertTest, FirstBlockPlaysFlashesCountsAndIntroducesOnce) {
  band_.SetUi(&alerts_);
  Open(kNewsPage);
  ASSERT_FALSE(ScriptPopup());

  EXPECT_EQ(sounds_played_, std::vector<std::string>{"/sounds/ding.wav"});
  EXPECT_TRUE(ui::HasOverrideCursor());
  EXPECT_EQ(toolbar_.Button().text, "1 blocked");
  EXPECT_FALSE(toolbar_.Button().state & ui::button_state::kChecked);
  EXPECT_EQ(toolbar_.notices_posted, 1);
  ASSERT_EQ(intro_captions_,
            std::vector<std::string>{"Trevant Toolbar Popup Blocked Introduction"});
  EXPECT_EQ(intro_welcome_, "Welcome to the Trevant Popup Blocker");
  EXPECT_EQ(intro_blocked_,
            "The Trevant Toolbar Popup Blocker has just blocked a popup window from your view.");
  EXPECT_TRUE(options_.Snapshot().FirstBlockedPopupMessageShown);
  EXPECT_TRUE(StoredOptions().FirstBlockedPopupMessageShown);

  // The button was brought up to date while the block was recent; the pointer goes back when
  // the recent window ends.
  EXPECT_EQ(toolbar_.Button().image, (ui::ButtonImage{3, kBlockerImageBlocked}));
  // Without this wait the first block's timer could clear the flag that the second block sets.
  ASSERT_TRUE(RecentWindowEnds());

  ASSERT_FALSE(ScriptPopup());
  EXPECT_EQ(toolbar_.Button().text, "2 blocked");
  EXPECT_EQ(intro_captions_.size(), 1u);
  EXPECT_EQ(toolbar_.notices_posted, 2);
  ASSERT_TRUE(RecentWindowEnds());

  // Clearing the count does not bring the introduction back.
  PopupLists& lists = lists_;
  // The next block counts as number one again, so only the stored FirstBlockedPopupMessageShown
  // keeps the dialog away.
  lists.ClearBlockedCount();
  ASSERT_FALSE(ScriptPopup());
  EXPECT_EQ(toolbar_.Button().text, "1 blocked");
  EXPECT_EQ(intro_captions_.size(), 1u);
  ASSERT_TRUE(RecentWindowEnds());
}

TEST_F(BlockedPopupAlertTest, WithSoundAndPointerOffOnlyTheCounterChanges) {
  SetOption(&Options::PlaySoundWhenPopupBlocked, false);
  SetOption(&Options::FlashCursorWhenPopupBlocked, false);
  SetOption(&Options::FirstBlockedPopupMessageShown, true);
  band_.SetUi(&alerts_);
  Open(kNewsPage);
  ASSERT_FALSE(ScriptPopup());

  EXPECT_TRUE(sounds_played_.empty());
  EXPECT_FALSE(ui::HasOverrideCursor());
  // The block is still recent here; the switched-off option alone stops the pointer.
  alerts_.PointerMovedOverPage();
  EXPECT_FALSE(ui::HasOverrideCursor());
  EXPECT_TRUE(intro_captions_.empty());
  EXPECT_EQ(toolbar_.Button().text, "1 blocked");
  ASSERT_TRUE(RecentWindowEnds());
}

TEST_F(BlockedPopupAlertTest, PointerReturnsOnMovesOnlyWhileTheBlockIsRecent) {
  SetOption(&Options::FirstBlockedPopupMessageShown, true);
  band_.SetUi(&alerts_);
  Open(kNewsPage);
  ASSERT_FALSE(ScriptPopup());
  ASSERT_TRUE(RecentWindowEnds());

  alerts_.PointerMovedOverPage();
  EXPECT_FALSE(ui::HasOverrideCursor());

  // Without a cursor file the pointer is simply not changed.
  std::optional<ui::Cursor> none;
  // A pointer to an empty optional means no cursor, while a null pointer would select
  // BlockedPopupCursor().
  CPopupBlockerAlerts without_cursor(Context(), {&none, 100ms});
  band_.SetUi(&without_cursor);
  ASSERT_FALSE(ScriptPopup());
  EXPECT_TRUE(RecentlyBlocked());
  without_cursor.PointerMovedOverPage();
  EXPECT_FALSE(ui::HasOverrideCursor());
  ASSERT_TRUE(RecentWindowEnds());
  // The local alerts object ends with this scope, so the band must let go of it here.
  band_.SetUi(&ui_);
}

TEST_F(BlockedPopupAlertTest, ANewPageBringsTheButtonToItsSite) {
  band_.SetUi(&alerts_);
  lists_.AllowHost("news.example.org");
  Open(kNewsPage);
  EXPECT_EQ(toolbar_.Button().text, "Popups allowed");

  // While blocking is off the button is left for the notice and the commands to set.
  const int layouts = toolbar_.layouts;
  SetOption(&Options::PopupBlockingEnabled, false);
  Open(popup_testing::kFramesPage);
  // PageCommitted returned before it reached the button, so no new layout was counted.
  EXPECT_EQ(toolbar_.layouts, layouts);
}

}  // namespace
