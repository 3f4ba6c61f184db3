/*
 * Drives the feed dialogs with scripts instead of a user. A test stores a script in
 * handler_->dialog and calls a dialog's Run; the script reads controls, types and presses buttons,
 * and the test then compares the result with what was recorded on the way. Message box texts
 * gather in messages_ and beeps in beeps_, both shared by the runs within one test.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/dialogs/add_multiple_feeds_dlg.h"
#include "feeds/dialogs/add_new_headlines_dlg.h"
#include "feeds/dialogs/discovered_feed_dlg.h"
#include "feeds/dialogs/edit_headline_dlg.h"
#include "feeds/dialogs/no_feeds_dlgs.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/testing/qt_application_environment.h"
#include "resources/ostrin/strings.h"

namespace ui = platform::ui;

namespace {

// handler_ has to be declared before scoped_: members are initialised in declaration order, and
// scoped_ is built from handler_.
class FeedDialogTest : public ::testing::Test {
 protected:
  FeedDialogTest() : scoped_(handler_) {
    // Answers a message box with OK at once, keeps its text, and checks the empty caption and
    // single OK button that ShowFeedMessage promises.
    handler_->message_box = [this](const ui::MessageBoxRequest& request) {
      EXPECT_EQ(request.caption, "");
      EXPECT_EQ(request.buttons, ui::MessageBoxButtons::kOk);
      messages_.push_back(request.text);
      return ui::kIdOk;
    };
  }
  // The id must exist in the dialog, as the control pointer is used unchecked.
  static std::string Text(ui::Dialog& dialog, int id) {
    return dialog.Control<ui::Window>(id)->Text();
  }
  static void SetText(ui::Dialog& dialog, int id, const std::string& text) {
    dialog.Control<ui::Window>(id)->SetText(text);
  }
  // The dialog as drawn, for a person to look at.
  static void Picture(ui::Dialog& dialog, const std::string& name) {
    EXPECT_TRUE(
        ui::RenderWindow(dialog).SavePng(ui::testing::ArtifactsDir() + "/" + name + ".png"));
  }
  // Sets the selection in code, then dispatches the list's selection-change command by hand, so
  // that the dialog's handler runs and can update the "Add Selected" button.
  static void Select(ui::Dialog& dialog, int list_id, int index) {
    auto* list = dialog.Control<ui::ListBox>(list_id);
    list->SetSelected(index, true);
    dialog.Dispatch({ui::msg::kCommand,
                     ui::PackCommand(list_id, ui::command_code::kSelectionChange),
                     static_cast<ui::LParam>(list->handle())});
  }

  std::shared_ptr<ui::ScriptedModalHandler> handler_ = std::make_shared<ui::ScriptedModalHandler>();
  ui::ScopedModalHandler scoped_;
  std::vector<std::string> messages_;
  int beeps_ = 0;
};

// Runs the dialog once per case with the same two actions; typed, searches and beeps_ add up over
// the six runs and are compared at the end.
TEST_F(FeedDialogTest, AddContentChecksTheAddressLengthAndClosesWithWhatTheActionsAnswer) {
  std::vector<std::string> typed;
  int searches = 0;
  CAddNewHeadlinesDlg::Actions actions;
  // Answers nothing for "stay" and 1 for other addresses, which covers both ways through
  // CloseWith.
  actions.add_address = [&](CAddNewHeadlinesDlg& self,
                            const std::string& address) -> std::optional<int> {
    // An action needs the running dialog as owner for the dialogs it shows.
    EXPECT_NE(self.dialog(), nullptr);
    typed.push_back(address);
    if (address == "stay") return std::nullopt;
    return 1;
  };
  actions.search_page = [&](CAddNewHeadlinesDlg&) -> std::optional<int> {
    ++searches;
    return std::nullopt;
  };
  struct Case {
    bool has_page;
    std::string address;  // typed before "Add"; empty: press the button named below instead
    int button;
    int result;
  };
  // The first address is one character over the limit, so it beeps and does not reach the action.
  // Where the script returns with the dialog still open, as after "stay", the run is expected to
  // answer kIdCancel.
  const Case cases[] = {
      {true, std::string(2085, 'h'), CAddNewHeadlinesDlg::kAddButton, ui::kIdCancel},
      {true, "stay", CAddNewHeadlinesDlg::kAddButton, ui::kIdCancel},
      {false, "http://127.0.0.1/feed.xml", CAddNewHeadlinesDlg::kAddButton, 1},
      {true, "", ui::kIdOk, CAddNewHeadlinesDlg::kResultFeedInfo},
      {true, "", CAddNewHeadlinesDlg::kSearchPageButton, ui::kIdCancel},
      {false, "", CAddNewHeadlinesDlg::kSearchPageButton, ui::kIdCancel},
  };
  for (const Case& c : cases) {
    bool search_enabled = false;
    std::string caption;
    handler_->dialog = [&](ui::Dialog& dialog) {
      caption = dialog.Text();
      Picture(dialog, "feed_add_content_dialog");
      search_enabled =
          dialog.Control<ui::Window>(CAddNewHeadlinesDlg::kSearchPageButton)->IsEnabled();
      // The button cases put an empty text in the field, which has no effect there because "Add"
      // is not pressed.
      SetText(dialog, CAddNewHeadlinesDlg::kAddressField, c.address);
      dialog.Press(c.button);
    };
    CAddNewHeadlinesDlg dlg(c.has_page, actions, [&] { ++beeps_; });
    EXPECT_EQ(dlg.Run(nullptr), c.result) << c.address.substr(0, 20);
    EXPECT_EQ(search_enabled, c.has_page);
    EXPECT_EQ(caption, std::string(resources::ostrin::ResourceString(4097)) + " - Add New Content");
  }
  EXPECT_EQ(beeps_, 1);
  // The 2085-character address is missing here because OnAdd refuses it before calling the action.
  EXPECT_EQ(typed, (std::vector<std::string>{"stay", "http://127.0.0.1/feed.xml"}));
  EXPECT_EQ(searches, 1);  // the disabled button does nothing
}

// The ampersand in "R&D News" could be taken for a shortcut mark in control text, so the name
// shows that list lines are left as written.
TEST_F(FeedDialogTest, FoundContentListsNamesAsWrittenAndHandsBackTheSelection) {
  const std::vector<CFeedListEntry> found = {{"http://a/rss", "R&D News", 60, false, ""},
                                             {"http://b/rss", "Plain", 60, false, ""},
                                             {"http://c/rss", "Third", 90, false, ""}};
  // These three flags start at the opposite of what is expected, so the test fails if the script
  // does not run.
  bool add_enabled_at_start = true;
  bool add_enabled_after = false;
  bool search_all_visible = true;
  std::vector<std::string> lines;
  handler_->dialog = [&](ui::Dialog& dialog) {
    auto* list = dialog.Control<ui::ListBox>(CAddMultipleFeedsDlg::kFeedList);
    for (int i = 0; i < list->Count(); ++i) lines.push_back(list->ItemText(i));
    Picture(dialog, "feed_found_content_dialog");
    add_enabled_at_start = dialog.Control<ui::Window>(ui::kIdOk)->IsEnabled();
    search_all_visible =
        dialog.Control<ui::Window>(CAddMultipleFeedsDlg::kSearchAllButton)->IsVisible();
    Select(dialog, CAddMultipleFeedsDlg::kFeedList, 2);
    Select(dialog, CAddMultipleFeedsDlg::kFeedList, 0);
    add_enabled_after = dialog.Control<ui::Window>(ui::kIdOk)->IsEnabled();
    EXPECT_TRUE(dialog.Press(ui::kIdOk));
  };
  const auto outcome = CAddMultipleFeedsDlg::Run(nullptr, found, false);
  EXPECT_EQ(outcome.result, ui::kIdOk);
  EXPECT_EQ(outcome.chosen, (std::vector<CFeedListEntry>{found[0], found[2]}));
  EXPECT_EQ(lines, (std::vector<std::string>{"R&D News", "Plain", "Third"}));
  EXPECT_FALSE(add_enabled_at_start);
  EXPECT_TRUE(add_enabled_after);
  EXPECT_FALSE(search_all_visible);

  // The second run offers "Search All" and selects nothing. The visibility flag was false after
  // the first run, so true must come from this one.
  handler_->dialog = [&](ui::Dialog& dialog) {
    search_all_visible =
        dialog.Control<ui::Window>(CAddMultipleFeedsDlg::kSearchAllButton)->IsVisible();
    // A press on the disabled button answers false and leaves the dialog open, so the next press
    // can still end it.
    EXPECT_FALSE(dialog.Press(ui::kIdOk));  // disabled: nothing selected
    EXPECT_TRUE(dialog.Press(CAddMultipleFeedsDlg::kSearchAllButton));
  };
  const auto again = CAddMultipleFeedsDlg::Run(nullptr, found, true);
  EXPECT_EQ(again.result, CAddMultipleFeedsDlg::kSearchAllButton);
  EXPECT_TRUE(again.chosen.empty());
  EXPECT_TRUE(search_all_visible);
}

// The title holds an ampersand, a brand placeholder and markup. It must come back unchanged even
// though the caption of the same dialog gets its brand name.
TEST_F(FeedDialogTest, FeedOfferShowsTheTitleAsWrittenAndHandsBackTheBox) {
  struct Case {
    int button;
    bool tick;
  };
  // Covers the three buttons; the ticked box on Cancel shows that its state is handed back even
  // when the offer is declined.
  for (const Case& c : {Case{ui::kIdOk, false}, Case{ui::kIdCancel, true},
                        Case{CDiscoveredFeedDlg::kMoreInfoButton, true}}) {
    std::string title;
    std::string caption;
    handler_->dialog = [&](ui::Dialog& dialog) {
      title = Text(dialog, CDiscoveredFeedDlg::kTitleText);
      caption = dialog.Text();
      Picture(dialog, "feed_offer_dialog");
      // The box is set before the press because the handler reads it on the way out.
      dialog.Control<ui::CheckBox>(CDiscoveredFeedDlg::kDontOfferAgainBox)->SetChecked(c.tick);
      EXPECT_TRUE(dialog.Press(c.button));
    };
    const auto outcome = CDiscoveredFeedDlg::Run(nullptr, "R&D %TOOLBARNAME% <b>News</b>");
    EXPECT_EQ(outcome.result, c.button);
    EXPECT_EQ(outcome.dont_offer_again, c.tick);
    EXPECT_EQ(title, "R&D %TOOLBARNAME% <b>News</b>");
    EXPECT_EQ(caption,
              std::string(resources::ostrin::ResourceString(4097)) + " - New Content Found");
  }
}

TEST_F(FeedDialogTest, NoFeedsDialogsAnswerTheirButtons) {
  handler_->dialog = [](ui::Dialog& dialog) { EXPECT_TRUE(dialog.Press(ui::kIdOk)); };
  EXPECT_EQ(CAddFeedNoneFoundInitialDlg::Run(nullptr), ui::kIdOk);
  EXPECT_EQ(CAddFeedNoneFoundDlg::Run(nullptr), ui::kIdOk);
  // Without a script the run is expected to end as cancelled.
  handler_->dialog = nullptr;
  EXPECT_EQ(CAddFeedNoneFoundDlg::Run(nullptr), ui::kIdCancel);
}

// Opens a new editor for each row with the same starting values, so a row does not depend on the
// edits of the one before.
TEST_F(FeedDialogTest, FeedEditorChecksItsFields) {
  struct Case {
    std::string name;
    std::string address;
    std::string minutes;
    int result;
    int beeps;
    std::string message;  // shown, if any
    bool checks_address;
  };
  const std::string name_missing = resources::ostrin::ResourceString(109);
  const std::string bad_address = resources::ostrin::ResourceString(114);
  const std::string not_web = resources::ostrin::ResourceString(177);
  const std::string start = "http://127.0.0.1/feed.xml";
  const Case cases[] = {
      {std::string(101, 'n'), start, "30", ui::kIdCancel, 1, "", false},
      {std::string(100, 'n'), start, "30", ui::kIdOk, 0, "", false},
      {"   ", start, "30", ui::kIdCancel, 0, name_missing, false},
      {"News", start, "0", ui::kIdCancel, 1, "", false},
      {"News", start, "10000", ui::kIdCancel, 1, "", false},
      {"News", start, "", ui::kIdCancel, 1, "", false},
      {"  Renamed ", start, "9999", ui::kIdOk, 0, "", false},
      {"News", "http://127.0.0.1/bad.xml", "30", ui::kIdCancel, 0, bad_address, true},
      {"News", "http://127.0.0.1/good.xml", "30", ui::kIdOk, 0, "", true},
      // Local files are refused before anything is read, even ones that would parse.
      {"News", "/tmp/good.xml", "30", ui::kIdCancel, 0, not_web, false},
      {"News", "file:///tmp/good.xml", "30", ui::kIdCancel, 0, not_web, false},
      {"News", "HTTP://127.0.0.1/good.xml", "30", ui::kIdCancel, 0, not_web, false},
      {"News", "h" + std::string(2084, 'x'), "30", ui::kIdCancel, 1, "", false},
  };
  for (const Case& c : cases) {
    // Reset per row, because the expected beeps and messages are given per row.
    beeps_ = 0;
    messages_.clear();
    std::vector<std::string> checked;
    handler_->dialog = [&](ui::Dialog& dialog) {
      // The fields must show the constructor's values before the script overwrites them.
      EXPECT_EQ(Text(dialog, CEditHeadlineDlg::kNameField), "Old name");
      EXPECT_EQ(Text(dialog, CEditHeadlineDlg::kMinutesField), "45");
      Picture(dialog, "feed_editor_dialog");
      SetText(dialog, CEditHeadlineDlg::kNameField, c.name);
      SetText(dialog, CEditHeadlineDlg::kAddressField, c.address);
      SetText(dialog, CEditHeadlineDlg::kMinutesField, c.minutes);
      dialog.Press(ui::kIdOk);
    };
    CEditHeadlineDlg dlg(
        "Old name", start, 45,
        [&](const std::string& address) {
          // Uses no network: the call is recorded, and an address passes if it contains "good".
          checked.push_back(address);
          return address.find("good") != std::string::npos;
        },
        [&] { ++beeps_; });
    EXPECT_EQ(dlg.Run(nullptr), c.result) << c.name << " " << c.minutes;
    EXPECT_EQ(beeps_, c.beeps) << c.name << " " << c.minutes;
    EXPECT_EQ(messages_,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    // The check must run once for a changed web address, and not at all when the address is
    // unchanged or an earlier rule refused the input.
    EXPECT_EQ(checked.size(), c.checks_address ? 1u : 0u);
    if (c.result == ui::kIdOk) {
      // "  Renamed " must come back trimmed; the other accepted names have no outer spaces and are
      // compared as typed.
      EXPECT_EQ(dlg.name(), c.name.find("Renamed") != std::string::npos ? "Renamed" : c.name);
      EXPECT_EQ(dlg.address(), c.address);
      EXPECT_EQ(std::to_string(dlg.minutes()), c.minutes);
    } else {
      // A refused edit must leave the old name in place.
      EXPECT_EQ(dlg.name(), "Old name");
    }
  }
}

}  // namespace
