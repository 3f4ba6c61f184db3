/*
 * Drives a toolbar as a user, an owner window and assistive technology would, then reads back its
 * geometry, messages, pixels and accessibility data. The fixture puts the toolbar in a frame whose
 * handler records messages and whose replaceable answer supplies tooltip texts or notes drop-down
 * requests. Most tests start from one standard set of seven items, so indexes 0 to 6 and their
 * commands are shared knowledge between them. Tests that open a menu install a scripted modal
 * handler that makes the user's choice. Tests that walk with the keyboard first wait for an active
 * window, because keys go to whichever widget holds the focus.
 */
#include "platform/ui/toolbar.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/image_data.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/test_support.h"

namespace platform::ui {
namespace {

using namespace button_style;
using test::RecordingHandler;
using test::ScopedWindow;

// Builds one 64x16 strip that the list cuts into four 16x16 pictures: 0 red, 1 dark green, 2 blue,
// 3 dark yellow. Pixel tests rely on this order, for example blue for a button with image {0, 2}.
std::shared_ptr<ImageList> ColourStrip() {
  auto list = std::make_shared<ImageList>(Size{16, 16});
  QImage strip(16 * 4, 16, QImage::Format_ARGB32);
  const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow};
  QPainter painter(&strip);
  // Each square is inset by 2 pixels, so picture 2 covers x 34 to 45 of the strip. A sample at a
  // picture's middle, 8 pixels in, lands well inside the colour.
  for (int i = 0; i < 4; ++i) painter.fillRect(i * 16 + 2, 2, 12, 12, colours[i]);
  // The painter must let go of the strip before its pixels are read for the list.
  painter.end();
  list->Add(ImageFromQImage(strip));
  return list;
}

// Holds a fresh frame, toolbar and recording owner for each test, so no messages or button states
// carry over from one to the next.
class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = std::make_unique<ScopedWindow>(test::MakeFrame(&owner_, {0, 0, 800, 40}));
    WindowSpec spec;
    spec.parent = FindWindow(frame_->handle());
    spec.rect = {0, 0, 800, 30};
    // The toolbar's control id: the owner sees it again as the id in a notification's header and
    // as the wparam of the message.
    spec.id = 77;
    toolbar_ = Toolbar::Create(spec);
    toolbar_->SetImageList(0, ImageListRole::kNormal, ColourStrip());
    // Installed as the default; tests interested in drop-downs replace it, and from then on
    // tooltip requests get no text.
    owner_.answer = Tooltips();
  }

  // The owner's tooltip answer: "tip" and the command.
  static std::function<std::optional<MessageResult>(Window&, const Message&)> Tooltips() {
    // An empty optional means the owner did not answer. For a tooltip request the text is written
    // through the reference into the sender's own record, which is how it gets back to the
    // toolbar; the 0 only says the message was handled.
    return [](Window&, const Message& m) -> std::optional<MessageResult> {
      if (m.id != msg::kNotify || NotifyOf(m).code != notify_code::kTooltipText) return {};
      auto& request = NotifyRecord<TooltipTextRequest>(m);
      request.text = "tip " + std::to_string(request.command);
      return 0;
    };
  }

  // Adds the items at indexes 0 to 6: 510, 501, 13000, 503, 507, 514, 513. Only 507 is a disabled
  // button; 13000 and 503 are separators whose last value is their width. Between them the others
  // cover whole and split drop-downs, a check button, and captions both shown and kept for the
  // tooltip.
  void AddStandardButtons() {
    const ToolbarButton buttons[] = {
        {510, {0, 0}, button_state::kEnabled, kWholeDropDown | kAutoSize | kShowText, "&Logo"},
        {501, {0, 1}, button_state::kEnabled, kWholeDropDown | kAutoSize, "Engine"},
        {13000, {}, 0, kSeparator, "", 150},
        {503, {}, 0, kSeparator, "", 40},
        {507, {0, 2}, 0, kCheck | kAutoSize, "Highlight"},
        {514, {0, 3}, button_state::kEnabled, kDropDown | kCheck | kAutoSize | kShowText, "3"},
        {513, {0, 2}, button_state::kEnabled, kAutoSize | kShowText, "Save && Send"},
    };
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and
    // fails at its own checks.
    ASSERT_TRUE(toolbar_->AddButtons(buttons));
  }

  // Gives the middle of a button in toolbar coordinates, ready for a simulated click. The command
  // must exist, since the optional rectangle is dereferenced unchecked.
  QPoint Centre(int command) {
    const Rect r = *toolbar_->ButtonRect(command);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }

  // Declared before the frame, which is given its address, so that it is destroyed after the frame
  // and can still take messages while the windows close.
  RecordingHandler owner_;
  std::unique_ptr<ScopedWindow> frame_;
  // A plain pointer into the window tree; the fixture never deletes it.
  Toolbar* toolbar_ = nullptr;
};

TEST_F(ToolbarTest, ButtonsInOrderWithSeparatorWidthsAndHiddenButtons) {
  AddStandardButtons();
  EXPECT_EQ(toolbar_->ButtonCount(), 7);
  EXPECT_EQ(toolbar_->CommandToIndex(503), 3);
  EXPECT_EQ(toolbar_->CommandToIndex(999), -1);
  // Starting from an all-zero rectangle also makes the loop demand that the first button begins at
  // x = 0.
  Rect previous{};
  for (int i = 0; i < toolbar_->ButtonCount(); ++i) {
    const Rect r = *toolbar_->ItemRect(i);
    EXPECT_EQ(r.left, previous.right) << i;  // one row, edge to edge
    previous = r;
  }
  EXPECT_EQ(toolbar_->ItemRect(2)->Width(), 150);
  EXPECT_EQ(toolbar_->ItemRect(3)->Width(), 40);
  // Index 7 is one past the end, so there is no rectangle.
  EXPECT_FALSE(toolbar_->ItemRect(7));

  // 513 lies to the right of both 503 and 507, so its left edge shows each change of their widths.
  const int after = toolbar_->ButtonRect(513)->left;
  const int width_507 = toolbar_->ButtonRect(507)->Width();
  // A hidden button keeps its place in the list and still has a rectangle, of width 0; its
  // neighbours close the gap and move back when it is shown again.
  ASSERT_TRUE(toolbar_->HideButton(507, true));
  EXPECT_EQ(toolbar_->ButtonRect(507)->Width(), 0);
  EXPECT_EQ(toolbar_->ButtonRect(513)->left, after - width_507);
  ASSERT_TRUE(toolbar_->HideButton(507, false));
  EXPECT_EQ(toolbar_->ButtonRect(513)->left, after);

  ButtonUpdate wider;
  // Only the width is set in the update. Going from 40 to 60 pushes 513 to the right by exactly
  // 20.
  wider.width = 60;
  ASSERT_TRUE(toolbar_->SetButtonInfo(503, wider));
  EXPECT_EQ(toolbar_->ButtonRect(503)->Width(), 60);
  EXPECT_EQ(toolbar_->ButtonRect(513)->left, after + 20);
  // Deleting index 0 removes 510, so 501 moves from index 1 to 0: indexes shift, commands do not.
  ASSERT_TRUE(toolbar_->DeleteButton(0));
  EXPECT_EQ(toolbar_->CommandToIndex(501), 0);
}

TEST_F(ToolbarTest, AChildWindowLiesOverItsSeparator) {
  AddStandardButtons();
  WindowSpec spec;
  spec.parent = toolbar_;
  // With the toolbar as parent, the rectangle of a button serves directly as the child's geometry.
  spec.rect = *toolbar_->ButtonRect(13000);
  Edit* field = Edit::Create(spec);
  EXPECT_EQ(field->Geometry(), *toolbar_->ButtonRect(13000));
  EXPECT_EQ(field->widget()->parentWidget(), toolbar_->widget());
  EXPECT_TRUE(field->IsVisible());
  // A click on the field belongs to the field, not to a button.
  QTest::mouseClick(field->widget(), Qt::LeftButton);
  EXPECT_TRUE(owner_.Of(msg::kCommand).empty());
}

TEST_F(ToolbarTest, ClicksSendCommandsAndToggleChecks) {
  AddStandardButtons();
  QTest::mouseClick(toolbar_->widget(), Qt::LeftButton, {}, Centre(513));
  // 507 starts with state 0, so this click must leave no trace in the owner's list of commands.
  QTest::mouseClick(toolbar_->widget(), Qt::LeftButton, {}, Centre(507));  // disabled
  EXPECT_EQ(owner_.Commands(), (std::vector<int>{513}));
  const Message command = owner_.Of(msg::kCommand).front();
  EXPECT_EQ(CommandCode(command.wparam), command_code::kClicked);
  // The command message names the sender by its window handle, in addition to the button's command
  // and the clicked code in wparam.
  EXPECT_EQ(command.lparam, static_cast<LParam>(toolbar_->handle()));

  ASSERT_TRUE(toolbar_->EnableButton(507, true));
  // Enabled now, the same button flips its check on each click: on after the first, off after the
  // second.
  QTest::mouseClick(toolbar_->widget(), Qt::LeftButton, {}, Centre(507));
  EXPECT_TRUE(toolbar_->IsButtonChecked(507));
  QTest::mouseClick(toolbar_->widget(), Qt::LeftButton, {}, Centre(507));
  EXPECT_FALSE(toolbar_->IsButtonChecked(507));
}

// In a check group, pressing 3 clears 1, and pressing 3 again leaves it checked. An ordinary check
// button would have been switched off by that second press.
TEST_F(ToolbarTest, CheckGroupKeepsOneChecked) {
  const ToolbarButton group[] = {
      {1, {}, button_state::kEnabled | button_state::kChecked, kCheckGroup, "a"},
      {2, {}, button_state::kEnabled, kCheckGroup, "b"},
      {3, {}, button_state::kEnabled, kCheckGroup, "c"},
  };
  toolbar_->AddButtons(group);
  toolbar_->PressButton(3);
  EXPECT_FALSE(toolbar_->IsButtonChecked(1));
  EXPECT_TRUE(toolbar_->IsButtonChecked(3));
  toolbar_->PressButton(3);
  EXPECT_TRUE(toolbar_->IsButtonChecked(3));
}

TEST_F(ToolbarTest, DropDownPartsNotifyTheOwnerWithTheButtonRectangle) {
  AddStandardButtons();
  std::vector<std::pair<int, Rect>> drops;
  // Takes the place of the tooltip answer. The callback records the drop-down requests and returns
  // nullopt for the rest, so those count as unanswered.
  owner_.answer = [&](Window&, const Message& m) -> std::optional<MessageResult> {
    if (m.id == msg::kNotify && NotifyOf(m).code == notify_code::kToolbarDropDown) {
      const auto& info = NotifyRecord<ToolbarDropDown>(m);
      EXPECT_EQ(info.header.id, 77);
      drops.emplace_back(info.command, info.button_rect);
      return 0;
    }
    return std::nullopt;
  };
  // The notification must carry the whole button's rectangle, not just the arrow's, so that an
  // owner can align a menu with the button.
  const Rect split = *toolbar_->ButtonRect(514);
  QTest::mouseClick(toolbar_->widget(), Qt::LeftButton, {},
                    QPoint(split.right - 4, split.top + 5));  // the arrow part
  // The face of a split button acts as a normal button: it sends command 514 and asks for no menu.
  QTest::mouseClick(toolbar_->widget(), Qt::LeftButton, {},
                    QPoint(split.left + 4, split.top + 5));                // the face
  // A whole drop-down has no face of its own. A click anywhere on it asks for the menu and sends
  // no command, which is why 501 is missing from the commands below.
  QTest::mouseClick(toolbar_->widget(), Qt::LeftButton, {}, Centre(501));  // whole drop-down
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0], std::make_pair(514, split));
  EXPECT_EQ(drops[1].first, 501);
  EXPECT_EQ(owner_.Commands(), (std::vector<int>{514}));
}

TEST_F(ToolbarTest, TooltipsAreAskedOfTheOwnerByCommand) {
  AddStandardButtons();
  const QPoint at = Centre(501);
  EXPECT_EQ(toolbar_->RequestTooltip({at.x(), at.y()}), "tip 501");
  // Separators are asked about too, by their own command, which lets a control laid over one get a
  // tooltip.
  EXPECT_EQ(toolbar_->RequestTooltip({toolbar_->ButtonRect(503)->left + 1, 5}), "tip 503");
  owner_.answer = nullptr;
  EXPECT_EQ(toolbar_->RequestTooltip({at.x(), at.y()}), "");  // the owner gave no text
  // The event path below needs an owner that answers again.
  owner_.answer = Tooltips();

  toolbar_->widget()->show();
  // A help event carries the position twice, in the widget's coordinates and in screen
  // coordinates; both must name the same point. This goes through the widget's event handling,
  // where the calls above asked the toolbar directly.
  QHelpEvent help(QEvent::ToolTip, Centre(513), toolbar_->widget()->mapToGlobal(Centre(513)));
  QApplication::sendEvent(toolbar_->widget(), &help);
  EXPECT_EQ(QToolTip::text(), "tip 513");
  const auto notifies = owner_.Of(msg::kNotify);
  ASSERT_FALSE(notifies.empty());
  EXPECT_EQ(notifies.back().wparam, 77u);
}

TEST_F(ToolbarTest, AFieldOverASeparatorHasThatButtonsTooltip) {
  AddStandardButtons();
  WindowSpec spec;
  spec.parent = toolbar_;
  spec.rect = *toolbar_->ButtonRect(13000);
  Edit* field = Edit::Create(spec);
  FindWindow(frame_->handle())->Show();
  // The point is in the field's coordinates. Taken as a toolbar point by mistake, (3, 3) would
  // fall at the first button, 510, and the text would be "tip 510".
  QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), field->widget()->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(field->widget(), &help);
  EXPECT_EQ(QToolTip::text(), "tip 13000");
}

TEST_F(ToolbarTest, DrawnTextFollowsShowTextAndAmpersandRules) {
  AddStandardButtons();
  // DrawnText takes an index, SetButtonInfo below a command; index 6 and command 513 are the same
  // button.
  EXPECT_EQ(toolbar_->DrawnText(0), "Logo");
  EXPECT_EQ(toolbar_->DrawnText(1), "");  // no kShowText: the text is only a tooltip
  EXPECT_EQ(toolbar_->DrawnText(6), "Save & Send");
  ButtonUpdate literal;
  // A new style replaces the old one as a whole, so the flags to keep are repeated. With kNoPrefix
  // the caption is drawn as stored, with both ampersands.
  literal.style = kAutoSize | kShowText | kNoPrefix;
  toolbar_->SetButtonInfo(513, literal);
  EXPECT_EQ(toolbar_->DrawnText(6), "Save && Send");
  const int with_text = toolbar_->ButtonRect(514)->Width();
  ButtonUpdate no_text;
  // The old style without kShowText. The button sizes itself, so losing the caption must make it
  // narrower.
  no_text.style = kDropDown | kCheck | kAutoSize;
  toolbar_->SetButtonInfo(514, no_text);
  EXPECT_LT(toolbar_->ButtonRect(514)->Width(), with_text);
}

// The row is as tall as the tallest control laid over it needs, so that a larger font cuts
// nothing; the buttons take the same height.
TEST_F(ToolbarTest, RowGrowsToTheControlsLaidOverIt) {
  AddStandardButtons();
  EXPECT_EQ(toolbar_->ButtonHeight(), 22) << "the default font fits the 22-pixel row";
  WindowSpec spec;
  spec.parent = toolbar_;
  spec.rect = *toolbar_->ButtonRect(13000);
  Window* edit = Edit::Create(spec);
  QFont large = edit->widget()->font();
  large.setPointSize(large.pointSize() * 2);
  // The font changes after the control was placed, and the toolbar is not told by a call. Its
  // height has to follow the control's present size hint, not the rectangle it was created with.
  edit->widget()->setFont(large);
  const int needed = edit->widget()->sizeHint().height();
  // Without a need above 22 the checks below would hold for a row that never grows.
  ASSERT_GT(needed, 22);
  EXPECT_EQ(toolbar_->ButtonHeight(), needed);
  EXPECT_EQ(toolbar_->ButtonRect(513)->Height(), needed);
  EXPECT_EQ(toolbar_->IdealSize().height, needed);
  // The extra height belongs to the control: once it is destroyed the row falls back to its
  // default.
  DestroyWindow(edit->handle());
  EXPECT_EQ(toolbar_->ButtonHeight(), 22);
}

TEST_F(ToolbarTest, ButtonsThatDoNotFitAreOfferedByTheChevron) {
  AddStandardButtons();
  // 507 ends where 514 begins, 5 pixels short of this width. It still counts as cut off, because
  // the chevron takes the right end of the row.
  const int cut = toolbar_->ButtonRect(514)->left + 5;
  toolbar_->SetGeometry({0, 0, cut, 30});
  ASSERT_TRUE(toolbar_->FirstClippedIndex());
  EXPECT_EQ(*toolbar_->FirstClippedIndex(), 4);  // the highlight button no longer fits
  ASSERT_TRUE(toolbar_->ChevronRect());
  EXPECT_EQ(toolbar_->ChevronRect()->right, cut);

  // A no-prefix caption keeps its "&" in the menu; the others keep their access keys.
  ButtonUpdate literal;
  literal.text = "Deals & Offers";
  literal.style = kDropDown | kCheck | kAutoSize | kShowText | kNoPrefix;
  toolbar_->SetButtonInfo(514, literal);
  std::vector<int> offered;
  std::vector<std::string> texts;
  auto handler = std::make_shared<ScriptedModalHandler>();
  // Stands in for the user: notes what the menu offers and returns the id of the chosen item.
  handler->menu = [&](MenuTracking& tracking) {
    for (const MenuItem& item : tracking.menu().items()) {
      offered.push_back(item.id);
      texts.push_back(item.text);
    }
    return 513;
  };
  // Must be in place before the click, which opens the menu through it.
  ScopedModalHandler scoped(handler);
  const Rect chevron = *toolbar_->ChevronRect();
  QTest::mouseClick(toolbar_->widget(), Qt::LeftButton, {},
                    QPoint(chevron.left + 3, chevron.top + 5));
  // The menu lists the buttons from the first clipped index on, in toolbar order. 507 is offered
  // although it is disabled.
  EXPECT_EQ(offered, (std::vector<int>{507, 514, 513}));
  // In a menu text a single "&" marks an access key, so the no-prefix "Deals & Offers" has its
  // ampersand doubled to read the same there. "Save && Send" already follows that rule and passes
  // unchanged.
  EXPECT_EQ(texts, (std::vector<std::string>{"Highlight", "Deals && Offers", "Save && Send"}));
  // Choosing 513 in the menu reaches the owner just as a click on the button would.
  EXPECT_EQ(owner_.Commands(), (std::vector<int>{513}));

  toolbar_->SetGeometry({0, 0, 800, 30});
  EXPECT_FALSE(toolbar_->FirstClippedIndex());
}

// Four pictures of one colour, so whatever image index a button uses, the colour alone tells which
// list it was drawn from.
std::shared_ptr<ImageList> Plain(QColor colour) {
  auto list = std::make_shared<ImageList>(Size{16, 16});
  QImage strip(16 * 4, 16, QImage::Format_ARGB32);
  strip.fill(colour);
  list->Add(ImageFromQImage(strip));
  return list;
}

TEST_F(ToolbarTest, ImagesComeFromTheListOfTheButtonsState) {
  AddStandardButtons();
  toolbar_->SetImageList(0, ImageListRole::kDisabled, Plain(Qt::magenta));
  toolbar_->SetImageList(0, ImageListRole::kHot, Plain(Qt::cyan));
  FindWindow(frame_->handle())->Show();
  // Renders anew on each call, so it sees the current hover state. The sample point is 4 pixels of
  // padding plus 8, half of a 16-pixel picture, into the button, at half its height.
  auto colour_in = [this](int command) {
    const Image shot = RenderWindow(*toolbar_);
    const Rect r = *toolbar_->ButtonRect(command);
    return shot.PixelAt({r.left + 4 + 8, r.Height() / 2})->color;
  };
  EXPECT_EQ(colour_in(507), (Color{255, 0, 255}));  // disabled
  EXPECT_EQ(colour_in(513), (Color{0, 0, 255}));    // normal: the strip's blue
  // A move to where the pointer already is (an earlier test may have left it there) is no move:
  // come from elsewhere.
  QTest::mouseMove(toolbar_->widget(), Centre(510));
  // 513 and 507 share image index 2. Under the pointer 513 must switch from the normal list to the
  // hot one, so blue becomes cyan.
  QTest::mouseMove(toolbar_->widget(), Centre(513));
  EXPECT_EQ(colour_in(513), (Color{0, 255, 255}));  // under the pointer
}

TEST_F(ToolbarTest, Screenshot) {
  AddStandardButtons();
  toolbar_->CheckButton(514, true);
  WindowSpec spec;
  spec.parent = toolbar_;
  spec.rect = *toolbar_->ButtonRect(13000);
  spec.text = "search words";
  Edit::Create(spec);
  FindWindow(frame_->handle())->Show();
  const Image shot = RenderWindow(*toolbar_);
  ASSERT_FALSE(shot.IsNull());
  EXPECT_TRUE(shot.SavePng(test::ArtifactPath("ui_toolbar.png")));
  // The logo image (red) is drawn inside the first button.
  const Rect logo = *toolbar_->ButtonRect(510);
  bool red = false;
  // Scans the button's middle row instead of testing one fixed point, so the check holds wherever
  // in the button the picture is placed. Points outside the image yield no pixel and are skipped.
  for (int x = logo.left; x < logo.right; ++x) {
    const auto pixel = shot.PixelAt({x, logo.Height() / 2});
    red = red || (pixel && pixel->color.red > 200 && pixel->color.green < 50);
  }
  EXPECT_TRUE(red);
}

// The keyboard walks the shown, enabled buttons and the controls over separators: arrows move
// (through a field's text only at its ends), Enter and Space press, Down opens a drop-down.
TEST_F(ToolbarTest, KeyboardWalksTheItemsAndPressesThem) {
  using namespace std::chrono_literals;
  AddStandardButtons();  // 510 501 [13000] [503] 507(disabled) 514 513
  WindowSpec spec;
  spec.parent = toolbar_;
  spec.rect = *toolbar_->ButtonRect(13000);
  spec.text = "owl";
  Edit* edit = Edit::Create(spec);
  FindWindow(frame_->handle())->Show();
  QWidget* window = toolbar_->widget()->window();
  window->activateWindow();
  // Focus and key handling depend on the window being active, which the window system may grant
  // only after a while.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // Turns the focused index into a command, which is easier to read in the checks; 0 means that
  // nothing is focused, as no button here has that command.
  auto focused_command = [this]() -> int {
    const auto item = toolbar_->FocusedItem();
    return item ? toolbar_->ButtonAt(*item)->command : 0;
  };
  // Sends the key to the widget that has the focus now, as a real keyboard would. After the walk
  // enters the field, keys arrive at the field and not at the toolbar, so the field has to hand on
  // those that leave it.
  auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  };

  ASSERT_TRUE(toolbar_->FocusItem(toolbar_->CommandToIndex(510)));
  EXPECT_TRUE(toolbar_->widget()->hasFocus());
  EXPECT_FALSE(toolbar_->FocusItem(toolbar_->CommandToIndex(507))) << "disabled";
  EXPECT_FALSE(toolbar_->FocusItem(toolbar_->CommandToIndex(503))) << "nothing lies over it";
  press(Qt::Key_Right);
  EXPECT_EQ(focused_command(), 501);
  press(Qt::Key_Right);
  EXPECT_EQ(focused_command(), 13000);
  EXPECT_TRUE(edit->HasFocus());
  // In the text the arrows move the caret; at its end they move on, past the disabled button.
  edit->SetSelection(1, 1);
  // From position 1 in "owl" the caret has room to go to 2, so the focus stays.
  press(Qt::Key_Right);
  EXPECT_TRUE(edit->HasFocus());
  press(Qt::Key_End);
  // With the caret at the end this leaves the field, passing 503, which has no control over it,
  // and 507, which is disabled, and stops at 514.
  press(Qt::Key_Right);
  EXPECT_EQ(focused_command(), 514);
  press(Qt::Key_Right);
  EXPECT_EQ(focused_command(), 513);
  press(Qt::Key_Right);
  EXPECT_EQ(focused_command(), 510) << "wraps around";
  press(Qt::Key_Left);
  EXPECT_EQ(focused_command(), 513);
  press(Qt::Key_Home);
  EXPECT_EQ(focused_command(), 510);

  ASSERT_TRUE(toolbar_->FocusItem(toolbar_->CommandToIndex(513)));
  // Enter and Space each press the button, so 513 appears twice.
  press(Qt::Key_Return);
  press(Qt::Key_Space);
  EXPECT_EQ(owner_.Commands(), (std::vector<int>{513, 513}));
  // The focused button is drawn focused: it looks different from the same button unfocused.
  const Rect r = *toolbar_->ButtonRect(513);
  auto face = [&] {
    return QImageOf(RenderWindow(*toolbar_)).copy(r.left, r.top, r.Width(), r.Height());
  };
  // Taken while 513 has the focus, for comparison once the focus has gone elsewhere.
  const QImage focused_face = face();

  std::vector<int> dropped;
  owner_.answer = [&dropped](Window&, const Message& m) -> std::optional<MessageResult> {
    if (m.id == msg::kNotify && NotifyOf(m).code == notify_code::kToolbarDropDown) {
      dropped.push_back(NotifyRecord<ToolbarDropDown>(m).command);
      return 0;
    }
    return std::nullopt;
  };
  ASSERT_TRUE(toolbar_->FocusItem(toolbar_->CommandToIndex(514)));
  // 514 is a split and 510 a whole drop-down; Alt+Down is tried on one and plain Down on the
  // other.
  press(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(toolbar_->FocusItem(toolbar_->CommandToIndex(510)));
  press(Qt::Key_Down);
  ASSERT_TRUE(toolbar_->FocusItem(toolbar_->CommandToIndex(513)));
  press(Qt::Key_Down);  // no drop-down: nothing
  EXPECT_EQ(dropped, (std::vector<int>{514, 510}));

  // Here the focus is set on the control itself, not through FocusItem; the toolbar must still
  // report the separator under it as the focused item.
  edit->SetFocus();
  ASSERT_TRUE(RunMessageLoopUntil([&] { return edit->HasFocus(); }, 2s));
  EXPECT_EQ(focused_command(), 13000);
  // 513 has lost the focus by now, so the same part of the toolbar must look different.
  EXPECT_NE(face(), focused_face);

  // An editable drop-down over a separator keeps the caret keys inside its text the same way.
  spec.rect = *toolbar_->ButtonRect(503);
  spec.text = "";
  ComboBox* combo = ComboBox::Create(spec, ComboBox::Kind::kEditable);
  combo->SetText("ab");
  // Refused earlier for 503, and accepted now that a control lies over it.
  ASSERT_TRUE(toolbar_->FocusItem(toolbar_->CommandToIndex(503)));
  EXPECT_EQ(focused_command(), 503);
  // Moves the caret from the end of "ab" to between the letters, so the focus stays. After Home
  // there is no text left to cross, and the next Left goes on to the field at 13000.
  press(Qt::Key_Left);
  EXPECT_EQ(focused_command(), 503) << "the caret was at the end";
  press(Qt::Key_Home);
  press(Qt::Key_Left);
  EXPECT_EQ(focused_command(), 13000);
}

// While buttons are cut off the chevron is the walk's last stop: drawn focused, and Enter, Space,
// Down or Alt+Down open its menu, whose choice presses that button.
TEST_F(ToolbarTest, KeyboardReachesTheChevronAndOpensItsMenu) {
  AddStandardButtons();  // 510 501 [13000] [503] 507(disabled) 514 513
  // Cuts 507 after 20 pixels, so it and the buttons after it are reachable only through the
  // chevron. That leaves the walk three stops: 510, 501 and the chevron, as nothing lies over the
  // separators.
  toolbar_->SetGeometry({0, 0, toolbar_->ButtonRect(507)->left + 20, 30});
  ASSERT_EQ(toolbar_->FirstClippedIndex(), 4);
  FindWindow(frame_->handle())->Show();
  QWidget* window = toolbar_->widget()->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  int menus = 0;
  // Captured by reference, so the test can change the menu's outcome between key presses. At 0 the
  // menu closes without a choice, and no command may follow.
  int choice = 0;
  auto handler = std::make_shared<ScriptedModalHandler>();
  handler->menu = [&](MenuTracking&) {
    ++menus;
    return choice;
  };
  ScopedModalHandler scoped(handler);
  auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  };
  auto chevron_face = [this] {
    const Rect r = *toolbar_->ChevronRect();
    return QImageOf(RenderWindow(*toolbar_)).copy(r.left, r.top, r.Width(), r.Height());
  };
  // Must be taken before the first FocusItem, while the chevron has no focus.
  const QImage unfocused = chevron_face();

  ASSERT_TRUE(toolbar_->FocusItem(toolbar_->CommandToIndex(501)));
  // Skips the two bare separators and the cut-off buttons and lands on the chevron.
  press(Qt::Key_Right);
  EXPECT_EQ(toolbar_->FocusedItem(), Toolbar::kChevronItem);
  EXPECT_TRUE(toolbar_->widget()->hasFocus());
  EXPECT_NE(chevron_face(), unfocused) << "drawn focused";
  press(Qt::Key_Right);
  EXPECT_EQ(toolbar_->FocusedItem(), toolbar_->CommandToIndex(510)) << "wraps around";
  press(Qt::Key_Left);
  EXPECT_EQ(toolbar_->FocusedItem(), Toolbar::kChevronItem);
  press(Qt::Key_Home);
  EXPECT_EQ(toolbar_->FocusedItem(), toolbar_->CommandToIndex(510));
  press(Qt::Key_End);
  EXPECT_EQ(toolbar_->FocusedItem(), Toolbar::kChevronItem);

  press(Qt::Key_Return);
  press(Qt::Key_Space);
  press(Qt::Key_Down);
  press(Qt::Key_Down, Qt::AltModifier);
  press(Qt::Key_Down, Qt::ControlModifier);  // not a key of the chevron
  // Five keys were sent and four menus opened: Down with Control is ignored.
  EXPECT_EQ(menus, 4);
  EXPECT_TRUE(owner_.Commands().empty()) << "nothing chosen";
  // Now the menu returns a button that is cut off, and choosing it sends its command.
  choice = 513;
  press(Qt::Key_Return);
  EXPECT_EQ(owner_.Commands(), (std::vector<int>{513}));

  // Once everything fits there is no chevron to stop at.
  toolbar_->SetGeometry({0, 0, 800, 30});
  // The chevron had the focus when it disappeared. No other item inherits it, and asking for the
  // chevron is refused.
  EXPECT_FALSE(toolbar_->FocusedItem());
  EXPECT_FALSE(toolbar_->FocusItem(Toolbar::kChevronItem));
}

// Assistive technology reads the toolbar as a tool bar of buttons and the controls over it, in
// their order on screen: each button with its role, its shown text or else its tooltip as name,
// its states, and actions that press it.
TEST_F(ToolbarTest, AccessibleTreeNamesRolesStatesAndActions) {
  AddStandardButtons();
  toolbar_->CheckButton(514, true);
  WindowSpec spec;
  spec.parent = toolbar_;
  spec.rect = *toolbar_->ButtonRect(13000);
  spec.text = "owls";
  Edit::Create(spec);
  ButtonUpdate hidden;
  hidden.state = button_state::kEnabled | button_state::kHidden;
  // Inserted at index 2, among the others, and hidden on the next line: it must take no place in
  // the accessible tree nor shift its neighbours there.
  toolbar_->InsertButton(2, {600, {0, 1}, button_state::kEnabled, kShowText, "Gone"});
  toolbar_->SetButtonInfo(600, hidden);
  FindWindow(frame_->handle())->Show();

  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(toolbar_->widget());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::ToolBar);
  struct Expected {
    QString name;
    QAccessible::Role role;
    bool disabled, checkable, checked;
  };
  // Six children for eight items: the hidden 600 and the separator 503, with nothing over it, are
  // left out, and the field stands for 13000. Child numbers therefore differ from button indexes;
  // 514 is child 4 and 513 child 5.
  const Expected expected[] = {
      {"Logo", QAccessible::ButtonMenu, false, false, false},
      {"tip 501", QAccessible::ButtonMenu, false, false, false},  // no text shown: its tooltip
      {"owls", QAccessible::EditableText, false, false, false},
      {"tip 507", QAccessible::PushButton, true, true, false},
      {"3", QAccessible::ButtonDropDown, false, true, true},
      {"Save & Send", QAccessible::PushButton, false, false, false},
  };
  ASSERT_EQ(bar->childCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < bar->childCount(); ++i) {
    QAccessibleInterface* child = bar->child(i);
    ASSERT_NE(child, nullptr);
    const Expected& e = expected[i];
    // The field's content is its value, while a button is known by its name.
    const QString name = e.role == QAccessible::EditableText ? child->text(QAccessible::Value)
                                                             : child->text(QAccessible::Name);
    SCOPED_TRACE(e.name.toStdString());
    EXPECT_EQ(name, e.name);
    EXPECT_EQ(child->role(), e.role);
    EXPECT_EQ(child->state().disabled, e.disabled);
    EXPECT_EQ(child->state().checkable, e.checkable);
    EXPECT_EQ(child->state().checked, e.checked);
    // Looking up a child by number, by interface and by screen position must all agree, and the
    // child must lead back to the bar. Both rect and childAt work in screen coordinates.
    EXPECT_EQ(bar->indexOfChild(child), i);
    EXPECT_EQ(child->parent(), bar);
    EXPECT_TRUE(child->rect().isValid());
    EXPECT_EQ(bar->childAt(child->rect().center().x(), child->rect().center().y()), child);
  }
  // With the caption already used as the name, the tooltip is still available as the description.
  EXPECT_EQ(bar->child(5)->text(QAccessible::Description), "tip 513");
  EXPECT_TRUE(bar->child(4)->state().hasPopup);

  // The press action runs the button's command; the drop-down action asks for its menu.
  std::vector<int> dropped;
  owner_.answer = [&dropped](Window&, const Message& m) -> std::optional<MessageResult> {
    if (m.id == msg::kNotify && NotifyOf(m).code == notify_code::kToolbarDropDown) {
      dropped.push_back(NotifyRecord<ToolbarDropDown>(m).command);
      return 0;
    }
    return std::nullopt;
  };
  QAccessibleActionInterface* send = bar->child(5)->actionInterface();
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  send->doAction(QAccessibleActionInterface::pressAction());
  QAccessibleActionInterface* blocker = bar->child(4)->actionInterface();
  ASSERT_NE(blocker, nullptr);
  EXPECT_TRUE(blocker->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  blocker->doAction(QAccessibleActionInterface::showMenuAction());
  // Toggling acts like a press: it sends command 514 and clears the check set at the start of the
  // test.
  blocker->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(bar->child(3)->actionInterface()->actionNames().isEmpty()) << "disabled";
  // Lets queued work run before the results are read, since an action need not take effect inside
  // doAction.
  QCoreApplication::processEvents();
  EXPECT_EQ(owner_.Commands(), (std::vector<int>{513, 514}));
  EXPECT_EQ(dropped, std::vector<int>{514});
  EXPECT_FALSE(bar->child(4)->state().checked) << "the toggle unchecked it";

  // A page laid over a button (the ticker's, say) is named after that button.
  WindowSpec page_spec;
  page_spec.parent = toolbar_;
  page_spec.rect = *toolbar_->ButtonRect(513);
  Window* page = CreateWindow(page_spec, nullptr);
  page->Show();
  // The page is added to the six children and does not replace the button beneath it.
  ASSERT_EQ(bar->childCount(), 7);
  QAccessibleInterface* page_iface = QAccessible::queryAccessibleInterface(page->widget());
  EXPECT_NE(bar->indexOfChild(page_iface), -1);
  EXPECT_EQ(page_iface->text(QAccessible::Name), "Save & Send");
  // Removed again so that the counts below start from six.
  DestroyWindow(page->handle());

  // A button that comes and goes changes the tree.
  toolbar_->HideButton(513, true);
  EXPECT_EQ(bar->childCount(), 5);
  toolbar_->HideButton(513, false);

  // Buttons the width cuts off are hidden from view; the chevron that offers them comes last, a
  // menu button whose actions open its menu.
  toolbar_->SetGeometry({0, 0, toolbar_->ButtonRect(514)->left + 5, 30});
  // Cut-off buttons stay in the tree, only marked invisible, so the count is the six from before
  // plus the chevron.
  ASSERT_EQ(bar->childCount(), 7);
  QAccessibleInterface* chevron = bar->child(6);
  ASSERT_NE(chevron, nullptr);
  EXPECT_EQ(chevron->text(QAccessible::Name), "More buttons");
  EXPECT_EQ(chevron->role(), QAccessible::ButtonMenu);
  EXPECT_TRUE(chevron->state().hasPopup);
  EXPECT_TRUE(chevron->state().focusable);
  EXPECT_EQ(chevron->parent(), bar);
  EXPECT_EQ(bar->indexOfChild(chevron), 6);
  EXPECT_TRUE(bar->child(4)->state().invisible) << "the cut-off blocker button";
  EXPECT_EQ(bar->childAt(chevron->rect().center().x(), chevron->rect().center().y()), chevron);
  ASSERT_NE(chevron->actionInterface(), nullptr);
  EXPECT_TRUE(chevron->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::showMenuAction()));
  int menus = 0;
  auto handler = std::make_shared<ScriptedModalHandler>();
  handler->menu = [&menus](MenuTracking&) {
    ++menus;
    return 513;
  };
  ScopedModalHandler scoped(handler);
  chevron->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_EQ(menus, 0) << "from the event loop, not inside the call";
  // The menu opens only here. A caller of doAction would otherwise be held up for as long as the
  // menu stayed open.
  QCoreApplication::processEvents();
  EXPECT_EQ(menus, 1);
  // The last 513 comes from the menu choice; the first two are from the actions run earlier.
  EXPECT_EQ(owner_.Commands(), (std::vector<int>{513, 514, 513}));
  ASSERT_TRUE(toolbar_->FocusItem(Toolbar::kChevronItem));
  EXPECT_TRUE(chevron->state().focused);
  // The focused chevron goes away with the clipping, and the tree is back to six children.
  toolbar_->SetGeometry({0, 0, 800, 30});
  EXPECT_EQ(bar->childCount(), 6) << "no chevron once everything fits";
}

// Rendered at a finer scale the toolbar draws the sharp picture of an image where it has one,
// at the same place and size as the plain one at 1x.
TEST_F(ToolbarTest, FinerScalesDrawTheSharpPictures) {
  auto data = std::make_shared<ImageData>();
  // The plain and the sharp picture get different colours, so one pixel tells which of them was
  // drawn.
  data->pixels = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
  data->pixels.fill(Qt::red);
  data->sharp = QImage(32, 32, QImage::Format_ARGB32_Premultiplied);
  data->sharp.fill(Qt::blue);
  auto list = std::make_shared<ImageList>(Size{16, 16});
  // With index -1 the image is added to the still empty list and becomes entry 0, the one the
  // button refers to.
  list->ReplaceIcon(-1, Image(data));
  ASSERT_FALSE(list->At(0).Sharp().IsNull());
  toolbar_->SetImageList(0, ImageListRole::kNormal, list);
  const ToolbarButton button{513, {0, 0}, button_state::kEnabled, kAutoSize, "", 0};
  toolbar_->AddButtons({&button, 1});
  const Rect r = *toolbar_->ButtonRect(513);
  // The picture's middle at 1x. Multiplying it by the scale must hit the picture again, for
  // example x 12 becomes 18 at 1.5 and 24 at 2, which checks that the place scales along with the
  // image.
  const Point centre{r.left + 4 + 8, r.Height() / 2};
  for (const double scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    const Image shot = RenderWindow(*toolbar_, scale);
    ASSERT_EQ(shot.size().width, static_cast<int>(toolbar_->widget()->width() * scale));
    const auto pixel =
        shot.PixelAt({static_cast<int>(centre.x * scale), static_cast<int>(centre.y * scale)});
    ASSERT_TRUE(pixel);
    // Already at 1.5 the sharp picture is used, though it has more pixels than that scale needs.
    EXPECT_EQ(pixel->color, scale > 1.0 ? (Color{0, 0, 255}) : (Color{255, 0, 0}));
  }
}

// On a dark theme the toolbar is drawn in the theme's colours: a dark face, light captions, and
// a disabled picture greyed towards the dark background rather than towards white.
TEST_F(ToolbarTest, DarkPaletteColoursTheWholeToolbar) {
  AddStandardButtons();
  QPalette dark = toolbar_->widget()->palette();
  // Without a group, setColor sets the role for all three groups; the text roles below are set
  // group by group.
  dark.setColor(QPalette::Window, QColor(32, 32, 32));
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    dark.setColor(group, QPalette::ButtonText, QColor(240, 240, 240));
    dark.setColor(group, QPalette::WindowText, QColor(240, 240, 240));
  }
  toolbar_->widget()->setPalette(dark);
  const Image shot = RenderWindow(*toolbar_);
  // Averages the three channels. A point outside the image gives -1, which can never become the
  // maximum in the caption scan.
  auto brightness = [&shot](int x, int y) {
    const auto pixel = shot.PixelAt({x, y});
    return pixel ? (pixel->color.red + pixel->color.green + pixel->color.blue) / 3 : -1;
  };
  EXPECT_LT(brightness(toolbar_->widget()->width() - 2, 2), 60) << "the face";
  const Rect send = *toolbar_->ButtonRect(513);
  int brightest = 0;
  // Row 11 is the middle of the 22-pixel row, where it crosses the letters; the brightest pixel
  // found is taken as the caption's.
  for (int x = send.left; x < send.right; ++x) brightest = std::max(brightest, brightness(x, 11));
  EXPECT_GT(brightest, 180) << "the caption";
  const Rect highlight = *toolbar_->ButtonRect(507);  // disabled, no disabled list: greyed
  // No disabled list was set here, so the toolbar derives the grey picture itself. Mixed towards
  // white it would be far brighter than 80.
  EXPECT_LT(brightness(highlight.left + 4 + 8, highlight.Height() / 2), 80);
}

// Every part the toolbar paints itself takes the theme's colours: the face, a checked button, the
// frame and focus of the focused button (the pointer's frame is the same), separators, drop-down
// arrows, captions and the chevron, in a screenshot kept for a look.
TEST_F(ToolbarTest, DarkPaletteScreenshotOfEveryPaintedPart) {
  AddStandardButtons();
  // 700 is a separator to sample, and the 200-pixel wide 701 is there to be cut off so that the
  // chevron appears.
  const ToolbarButton more[] = {{700, {}, 0, kSeparator, "", 8},
                                {701, {0, 1}, button_state::kEnabled, kShowText, "Cut off", 200}};
  toolbar_->AddButtons(more);
  toolbar_->CheckButton(514, true);
  QPalette dark = toolbar_->widget()->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    dark.setColor(group, QPalette::Window, QColor(32, 32, 32));
    dark.setColor(group, QPalette::Button, QColor(40, 40, 40));
    dark.setColor(group, QPalette::Light, QColor(75, 75, 75));
    dark.setColor(group, QPalette::Midlight, QColor(60, 60, 60));
    dark.setColor(group, QPalette::Mid, QColor(90, 90, 90));
    dark.setColor(group, QPalette::Dark, QColor(20, 20, 20));
    dark.setColor(group, QPalette::WindowText, QColor(235, 235, 235));
    dark.setColor(group, QPalette::ButtonText, QColor(235, 235, 235));
  }
  // Must follow the loop, which has just given the disabled group the same light text as the
  // others.
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
  toolbar_->widget()->setPalette(dark);
  // Leaves 40 of the 200 pixels of 701 in view.
  toolbar_->SetGeometry({0, 0, toolbar_->ButtonRect(701)->left + 40, 30});
  ASSERT_TRUE(toolbar_->ChevronRect());
  FindWindow(frame_->handle())->Show();
  QWidget* window = toolbar_->widget()->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  ASSERT_TRUE(toolbar_->FocusItem(toolbar_->CommandToIndex(510)));
  ASSERT_TRUE(toolbar_->widget()->hasFocus());
  const Image shot = RenderWindow(*toolbar_);
  ASSERT_FALSE(shot.IsNull());
  EXPECT_TRUE(shot.SavePng(test::ArtifactPath("ui_toolbar_dark.png")));
  const QImage image = QImageOf(shot);
  auto brightness = [&image](int x, int y) { return qGray(image.pixel(x, y)); };
  // The brightest pixel of a part: its glyph or text, drawn in the theme's text colour.
  auto brightest = [&](const Rect& r) {
    int most = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) most = std::max(most, brightness(x, y));
    }
    return most;
  };

  // Nothing but pictures and text is light: the mean of the row outside the pictures is dark.
  long sum = 0;
  int count = 0;
  for (int i = 0; i < toolbar_->ButtonCount(); ++i) {
    const Rect r = *toolbar_->ItemRect(i);
    for (int y = 0; y < image.height(); ++y) {
      // Clamped to the image because 701 reaches beyond its right edge, where pixel() must not be
      // called.
      for (int x = std::max(0, r.left); x < std::min(r.right, image.width()); ++x) {
        // Leaves out x from 4 to 29 inside a button: 16 pixels of picture after 4 of padding, then
        // 10 for an arrow. Items without an image are counted in full.
        const bool picture = x >= r.left + 4 && x < r.left + 4 + 16 + 10;  // and any arrow
        if (picture && toolbar_->ButtonAt(i)->image.index >= 0) continue;
        sum += brightness(x, y);
        ++count;
      }
    }
  }
  // Also keeps the division below from dividing by zero.
  ASSERT_GT(count, 0);
  EXPECT_LT(sum / count, 70);

  const Rect blocker = *toolbar_->ButtonRect(514);  // checked: the theme's pressed face
  // (60, 60, 60) was given only to Midlight, so an exact match shows which role fills a checked
  // button. In the same way (90, 90, 90) below stands for Mid, used for the focus frame and the
  // separator line.
  EXPECT_EQ(image.pixelColor(blocker.left + 3, blocker.top + 3), QColor(60, 60, 60));
  const Rect logo = *toolbar_->ButtonRect(510);  // focused: framed as under the pointer
  EXPECT_EQ(image.pixelColor(logo.left + 1, logo.top + 8), QColor(90, 90, 90));
  const Rect separator = *toolbar_->ButtonRect(700);
  // The line runs down the separator's middle: for a width of 8 that is (8 - 1) / 2 = 3 pixels
  // from its left edge.
  EXPECT_EQ(image.pixelColor(separator.left + (separator.Width() - 1) / 2, 10), QColor(90, 90, 90));
  // Only the last 13 pixels are scanned, so that the light caption cannot pass for the arrow.
  EXPECT_GT(brightest({blocker.right - 13, 0, blocker.right, blocker.bottom}), 200) << "arrow";
  EXPECT_GT(brightest(*toolbar_->ChevronRect()), 200) << "the chevron";
  // Starts 24 pixels in, beyond the picture that ends at 4 + 16 = 20, so that only the caption and
  // arrow can supply the light pixels.
  EXPECT_GT(brightest({logo.left + 24, 0, logo.right, logo.bottom}), 200) << "caption and arrow";
}

}  // namespace
}  // namespace platform::ui
