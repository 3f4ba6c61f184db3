/*
 * Drives the controls through their wrappers and through simulated input on the Qt widgets, then
 * checks their state and what the parent received. Each test gets its own fixture, with a frame
 * whose handler records messages; Spec places controls in that frame and Notes reduces the
 * recorded commands to pairs of id and code. Several tests first make changes by call and expect
 * silence, then act as the user and expect a notification.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/static_control.h"
#include "platform/ui/test_support.h"

namespace platform::ui {
namespace {

using test::RecordingHandler;
using test::ScopedWindow;

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() : frame_(test::MakeFrame(&parent_, {0, 0, 400, 300})) {}
  WindowSpec Spec(int id, Rect rect = {0, 0, 120, 24}) {
    WindowSpec spec;
    spec.parent = FindWindow(frame_.handle());
    spec.id = id;
    spec.rect = rect;
    return spec;
  }
  // Nothing here empties the record, so the pairs cover the whole test so far, in the order
  // recorded.
  std::vector<std::pair<int, int>> Notes() const {
    std::vector<std::pair<int, int>> notes;
    for (const Message& m : parent_.Of(msg::kCommand)) {
      notes.emplace_back(CommandId(m.wparam), CommandCode(m.wparam));
    }
    return notes;
  }

  // Declared before the frame, which is given its address: members are destroyed in reverse order,
  // so the handler outlives the frame.
  RecordingHandler parent_;
  ScopedWindow frame_;
};

TEST_F(ControlsTest, DigitsOnlyEditWithLimit) {
  Edit* zip = Edit::Create(Spec(229), {.digits_only = true, .limit = 5});
  // The letter is dropped and does not use up the limit; 6 and 7 come after five digits and are
  // refused.
  QTest::keyClicks(zip->widget(), "12a34567");
  EXPECT_EQ(zip->Text(), "12345");
  EXPECT_EQ(zip->Limit(), 5u);
  // A limit of 0 lifts the cap, so the next two digits are appended.
  zip->SetLimit(0);
  QTest::keyClicks(zip->widget(), "67");
  EXPECT_EQ(zip->Text(), "1234567");
  const auto changes = Notes();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), std::make_pair(229, command_code::kEditChange));
}

TEST_F(ControlsTest, EditSelectionAndClipboard) {
  Edit* edit = Edit::Create(Spec(1));
  edit->SetText("hello world");
  // An end of -1 means the end of the text, here 11.
  edit->SetSelection(6, -1);
  EXPECT_EQ(edit->GetSelection().start, 6);
  EXPECT_EQ(edit->GetSelection().end, 11);
  edit->Copy();
  EXPECT_EQ(QApplication::clipboard()->text(), "world");
  edit->SetSelection(0, 5);
  // The cut replaces "world" on the clipboard with "hello", which the paste below puts back at the
  // front.
  edit->Cut();
  EXPECT_EQ(edit->Text(), " world");
  edit->SetSelection(0, 0);
  edit->Paste();
  EXPECT_EQ(edit->Text(), "hello world");
  edit->SetSelection(0, 5);
  edit->ReplaceSelection("brave");
  EXPECT_EQ(edit->Text(), "brave world");
}

TEST_F(ControlsTest, EditableComboKeepsItsTextAndNotifiesTyping) {
  ComboBox* combo = ComboBox::Create(Spec(13000), ComboBox::Kind::kEditable);
  // Set before any entry exists, because adding the first one is what could overwrite it.
  combo->SetText("typed");
  combo->AddItem("first search", 11);
  combo->AddItem("second search", 12);
  EXPECT_EQ(combo->CurrentIndex(), -1);  // adding entries chooses none
  EXPECT_EQ(combo->Text(), "typed");
  EXPECT_EQ(combo->FindExact("SECOND search"), 1);
  EXPECT_EQ(combo->ItemData(1), 12);
  combo->SetCurrentIndex(0);
  EXPECT_EQ(combo->Text(), "first search");
  EXPECT_TRUE(Notes().empty());  // changes by calls stay quiet
  // Keys go to the focus proxy when the combo has one, since that is the widget that takes the
  // typing.
  QTest::keyClicks(combo->widget()->focusProxy() ? combo->widget()->focusProxy() : combo->widget(),
                   "!");
  ASSERT_FALSE(Notes().empty());
  EXPECT_EQ(Notes().back(), std::make_pair(13000, command_code::kComboEditChange));
}

TEST_F(ControlsTest, DropListChoices) {
  ComboBox* list = ComboBox::Create(Spec(235), ComboBox::Kind::kDropList);
  for (const char* month : {"Month", "January", "February"}) list->AddItem(month);
  EXPECT_EQ(list->CurrentIndex(), -1);
  list->SetCurrentIndex(2);
  EXPECT_EQ(list->Text(), "February");
  list->SetText("ignored");
  EXPECT_EQ(list->Text(), "February");
  // Removes "Month", which lies before the chosen entry; index 5 below is out of range and must be
  // refused.
  EXPECT_TRUE(list->DeleteItem(0));
  EXPECT_EQ(list->Count(), 2);
  EXPECT_FALSE(list->DeleteItem(5));
}

TEST_F(ControlsTest, SortedListBoxIgnoresCase) {
  ListBox* sites = ListBox::Create(Spec(244, {0, 0, 120, 100}), {.sorted = true});
  for (const char* site : {"news.example", "Apple.example", "zeta.example", "bank.example"}) {
    sites->AddString(site);
  }
  std::vector<std::string> order;
  for (int i = 0; i < sites->Count(); ++i) order.push_back(sites->ItemText(i));
  EXPECT_EQ(order, (std::vector<std::string>{"Apple.example", "bank.example", "news.example",
                                             "zeta.example"}));
  EXPECT_EQ(sites->FindStringExact("NEWS.EXAMPLE"), 2);
  // A leading part of an entry is not a match; the whole text must agree.
  EXPECT_EQ(sites->FindStringExact("news"), -1);
  EXPECT_EQ(sites->CurrentSelection(), -1);
  sites->SetCurrentSelection(1);
  EXPECT_EQ(sites->CurrentSelection(), 1);
  // Deleting the chosen entry leaves no choice, rather than passing it to a neighbour.
  EXPECT_TRUE(sites->DeleteString(1));
  EXPECT_EQ(sites->CurrentSelection(), -1);
  EXPECT_TRUE(Notes().empty());  // changes by calls stay quiet

  // The user picks a site.
  auto* list = static_cast<QListWidget*>(sites->widget());
  // Three entries remain after the deletion, so item 2 is "zeta.example". The click goes to the
  // viewport, whose coordinates visualItemRect uses.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(sites->CurrentSelection(), 2);
  EXPECT_EQ(Notes(), (std::vector<std::pair<int, int>>{{244, command_code::kSelectionChange}}));
}

TEST_F(ControlsTest, MultipleSelectionListBox) {
  ListBox* list = ListBox::Create(Spec(1, {0, 0, 120, 100}), {.multiple = true});
  for (const char* item : {"a", "b", "c"}) list->AddString(item);
  // Each call changes one entry and leaves the others as they were, so 0 and 2 end up selected
  // together.
  list->SetSelected(0, true);
  list->SetSelected(2, true);
  EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{0, 2}));
  list->SetSelected(0, false);
  EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{2}));
}

TEST_F(ControlsTest, ListViewCheckBoxesNotifyOnlyUserChanges) {
  ListView* view =
      ListView::Create(Spec(223, {0, 0, 200, 120}), {.check_boxes = true, .header = false});
  view->InsertColumn(0, "", 100);
  for (const char* row : {"Highlight button", "Popup Blocker button", "Email Page button"}) {
    // -1 appends, so the rows keep the order of the list and can be addressed as 0 to 2 below.
    view->InsertItem(-1, row);
  }
  view->SetChecked(0, true);
  view->SetChecked(2, true);
  EXPECT_TRUE(view->IsChecked(0));
  EXPECT_FALSE(view->IsChecked(1));
  EXPECT_TRUE(parent_.Of(msg::kNotify).empty());
  view->SetColumnWidth(0, ListView::kAutoWidth);
  EXPECT_GT(view->ColumnWidth(0), 50);

  // Both start at values the checks below reject, so a notification that never comes fails the
  // test.
  bool was_checked = true;
  int item = -1;
  // Only listens: it returns no result, whatever the message.
  parent_.answer = [&](Window&, const Message& m) -> std::optional<MessageResult> {
    if (m.id == msg::kNotify && NotifyOf(m).code == notify_code::kListViewItemChanged) {
      item = NotifyRecord<ListViewItemChange>(m).item;
      was_checked = NotifyRecord<ListViewItemChange>(m).was_checked;
    }
    return std::nullopt;
  };
  // The user ticks row 1.
  auto* tree = static_cast<QTreeWidget*>(view->widget());
  // Changing the Qt item directly goes around the wrapper's SetChecked, so it counts as the user's
  // change.
  tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(item, 1);
  EXPECT_FALSE(was_checked);
  EXPECT_TRUE(view->IsChecked(1));
}

TEST_F(ControlsTest, RadioGroupsAndCheckBoxes) {
  // Makes two groups under one parent: 250 with 251, and 252 with 253.
  RadioButton* in_ticker = RadioButton::Create(Spec(250), RadioButton::Group::kStart);
  RadioButton* as_button = RadioButton::Create(Spec(251));
  RadioButton* large = RadioButton::Create(Spec(252), RadioButton::Group::kStart);
  RadioButton* medium = RadioButton::Create(Spec(253));
  in_ticker->SetChecked(true);
  large->SetChecked(true);
  as_button->Click();
  EXPECT_TRUE(as_button->IsChecked());
  EXPECT_FALSE(in_ticker->IsChecked());
  EXPECT_TRUE(large->IsChecked());  // another group
  as_button->Click();
  EXPECT_TRUE(as_button->IsChecked());  // clicking a checked radio keeps it
  medium->Click();
  EXPECT_FALSE(large->IsChecked());

  CheckBox* box = CheckBox::Create(Spec(239));
  box->Click();
  EXPECT_TRUE(box->IsChecked());
  box->Disable();
  // A disabled box neither toggles nor notifies, so 239 appears just once in the notes below.
  box->Click();
  EXPECT_TRUE(box->IsChecked());
  // Both clicks on 251 are reported, although the second changed nothing. The radios that were
  // cleared by a click, 250 and 252, send nothing, and neither did the SetChecked calls.
  EXPECT_EQ(Notes(), (std::vector<std::pair<int, int>>{
                         {251, 0}, {251, 0}, {253, 0}, {239, command_code::kClicked}}));
}

TEST_F(ControlsTest, StaticTextShowsAmpersandsByItsStyle) {
  Static* label = Static::Create(Spec(1), {});
  // The wrapper returns the text as it was set, while the label shows the doubled ampersand as one
  // and drops the single one that marks a shortcut letter.
  label->SetText("Move Up && Move &Down");
  EXPECT_EQ(label->Text(), "Move Up && Move &Down");
  EXPECT_EQ(static_cast<QLabel*>(label->widget())->text(), "Move Up & Move Down");
  // With no_prefix the ampersand is an ordinary character and stays visible.
  Static* literal = Static::Create(Spec(2), {.no_prefix = true});
  literal->SetText("R&D");
  EXPECT_EQ(static_cast<QLabel*>(literal->widget())->text(), "R&D");
}

TEST_F(ControlsTest, ProgressStaysInRange) {
  ProgressBar* bar = ProgressBar::Create(Spec(1));
  bar->SetRange(0, 5);
  bar->SetPosition(3);
  // 3 + 4 would be 7, so the bar stops at its upper end, 5; the -2 below is raised to 0 in the
  // same way.
  bar->Step(4);
  EXPECT_EQ(bar->Position(), 5);
  bar->SetPosition(-2);
  EXPECT_EQ(bar->Position(), 0);
}

}  // namespace
}  // namespace platform::ui
