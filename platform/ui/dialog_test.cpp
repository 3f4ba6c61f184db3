/*
 * Tests dialogs, property sheets, message boxes and file dialogs in two ways. Most tests install a
 * ScriptedModalHandler whose callbacks play the user while the modal call runs, so checks on the
 * open window sit inside the callback and checks on the result after it. Tests of the real windows
 * install none; they start a timer before the blocking call, and the timer sends keys or clicks.
 * The handler classes at the top act as dialog procedures and record what they receive.
 */
#include "platform/ui/dialog.h"

#include <filesystem>

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_handler.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/test_support.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace platform::ui {
namespace {

using test::ScopedWindow;

// A failed load is recorded but does not stop the test; the caller goes on with an empty layout.
DialogTemplate Template(const std::string& name) {
  auto layout = LoadDialogTemplate(std::string(OSTRIN_UI_TESTDATA) + "/" + name);
  EXPECT_TRUE(layout.ok()) << name;
  return layout.ok() ? *layout : DialogTemplate{};
}

// The feed editor's procedure: fills the fields at start, refuses OK while the name is empty.
class FeedEditor : public WindowHandler {
 public:
  std::string name = "World";
  std::string url;
  // An engaged result answers the message; std::nullopt passes it on, which is how Cancel reaches
  // the dialog's default processing here.
  std::optional<MessageResult> HandleMessage(Window& window, const Message& m) override {
    auto& dialog = static_cast<Dialog&>(window);
    if (m.id == msg::kInitDialog) {
      dialog.Control<Edit>(301)->SetText(name);
      return 1;
    }
    if (m.id == msg::kCommand && CommandId(m.wparam) == kIdOk) {
      // Both fields are stored even when OK is refused, so a refused press leaves an empty name
      // here until the next one.
      name = dialog.Control<Edit>(301)->Text();
      url = dialog.Control<Edit>(302)->Text();
      if (!name.empty()) dialog.EndDialog(kIdOk);
      // Answered in both cases. Returning std::nullopt for an empty name would let the default
      // processing end the dialog with kIdOk.
      return 0;
    }
    return std::nullopt;
  }
};

TEST(DialogTest, TemplateDialogAnsweredByControlId) {
  ScopedWindow owner(test::MakeFrame());
  FeedEditor editor;
  auto handler = std::make_shared<ScriptedModalHandler>();
  std::vector<bool> ok_pressed;
  // Runs inside RunModalDialog, after msg::kInitDialog and before the dialog is destroyed, so the
  // controls can be read and changed here.
  handler->dialog = [&](Dialog& dialog) {
    EXPECT_EQ(dialog.Text(), "Edit Content Feed");
    EXPECT_EQ(dialog.Control<Edit>(301)->Text(), "World");  // filled at init
    EXPECT_TRUE(dialog.Control<Button>(1)->IsDefault());
    dialog.Control<Edit>(301)->SetText("");
    ok_pressed.push_back(dialog.Press(kIdOk));  // refused: still open
    EXPECT_FALSE(dialog.IsEnded());
    dialog.Control<Edit>(301)->SetText("Science");
    dialog.Control<Edit>(302)->SetText("http://127.0.0.1/feed.xml");
    ok_pressed.push_back(dialog.Press(kIdOk));
    // The dialog has ended but still exists until the callback returns; the press fails because no
    // control has this id.
    EXPECT_FALSE(dialog.Press(9999));
  };
  ScopedModalHandler scoped(handler);
  EXPECT_EQ(RunModalDialog(Template("feed_editor.dlg"), FindWindow(owner.handle()), &editor),
            kIdOk);
  // The refused press counts as true as well, since Press reports the click and not its outcome.
  EXPECT_EQ(ok_pressed, (std::vector<bool>{true, true}));
  EXPECT_EQ(editor.name, "Science");
  EXPECT_EQ(editor.url, "http://127.0.0.1/feed.xml");
}

// Covers two ways to the same answer: a Cancel click that goes through DefaultProcessing, and a
// script without a dialog callback that leaves the dialog open, for which RunModalDialog itself
// answers kIdCancel.
TEST(DialogTest, CancelEndsWithoutAHandlerAndAnOpenDialogIsCancelled) {
  auto handler = std::make_shared<ScriptedModalHandler>();
  handler->dialog = [](Dialog& dialog) { dialog.Press(kIdCancel); };
  {
    // The inner scope ends this handler's installation before the next one is made, so the two do
    // not nest.
    ScopedModalHandler scoped(handler);
    EXPECT_EQ(RunModalDialog(Template("feed_editor.dlg"), nullptr, nullptr), kIdCancel);
  }
  ScopedModalHandler leave_open(std::make_shared<ScriptedModalHandler>());
  EXPECT_EQ(RunModalDialog(Template("feed_editor.dlg"), nullptr, nullptr), kIdCancel);
}

TEST(DialogTest, RealDialogEndsOnEscape) {
  // Without an installed handler the real dialog runs; a person presses Escape.
  QTimer::singleShot(50, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(modal, &escape);
    }
  });
  EXPECT_EQ(RunModalDialog(Template("feed_editor.dlg"), nullptr, nullptr), kIdCancel);
}

// Every control of every shipped template is known to assistive technology by a role and a name:
// its own text, or for a field the label before it.
TEST(DialogTest, EveryTemplateControlHasAnAccessibleRoleAndName) {
  // Answers no message, so the names found below come from the template and not from a dialog
  // procedure.
  struct Quiet : WindowHandler {
    std::optional<MessageResult> HandleMessage(Window&, const Message&) override { return {}; }
  } quiet;
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(OSTRIN_DIALOG_TEMPLATES)) {
    if (entry.path().extension() != ".dlg") continue;
    const auto layout = LoadDialogTemplate(entry.path().string());
    ASSERT_TRUE(layout.ok()) << entry.path();
    Dialog* dialog = Dialog::Create(*layout, nullptr, &quiet, Dialog::Frame::kChild);
    ScopedWindow scoped(dialog);
    // Looks at direct children only. The list can hold objects that are not widgets, which the
    // cast turns into null and the loop skips.
    for (QObject* object : dialog->widget()->children()) {
      auto* control = qobject_cast<QWidget*>(object);
      if (control == nullptr) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
      ASSERT_NE(iface, nullptr);
      const std::string where =
          entry.path().filename().string() + " " + control->metaObject()->className();
      EXPECT_NE(iface->role(), QAccessible::NoRole) << where;
      const bool labelled_by_its_text =
          iface->role() == QAccessible::StaticText || iface->role() == QAccessible::Separator;
      // Static texts, separators and plain client areas need a role but no name, and are not
      // counted in checked.
      if (!labelled_by_its_text && iface->role() != QAccessible::Client) {
        EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << where;
        ++checked;
      }
    }
  }
  // Guards against a loop that passes because it found little to check, such as a folder without
  // templates.
  EXPECT_GT(checked, 50);
  // The feed editor's fields carry their labels' texts.
  Dialog* editor =
      Dialog::Create(Template("feed_editor.dlg"), nullptr, &quiet, Dialog::Frame::kChild);
  ScopedWindow scoped(editor);
  QAccessibleInterface* name =
      QAccessible::queryAccessibleInterface(editor->Control<Edit>(301)->widget());
  // The static before the field supplies this name, in the form ParseMnemonic gives for display.
  EXPECT_EQ(name->text(QAccessible::Name), "Name:");
}

TEST(DialogTest, AHiddenControlStaysHiddenWhenItsDialogShows) {
  auto layout = ParseDialogTemplate(
      "dialog 200 80 \"Two buttons\"\n"
      "button 301 10 10 80 26 \"Shown\"\n"
      "button 302 100 10 80 26 \"Kept back\" hidden\n");
  ASSERT_TRUE(layout.ok());
  std::vector<std::pair<std::string, bool>> seen;
  // Visibility must be read while the dialog is open: isVisible() is false for any child of a
  // window that is not shown, so a later look could not tell the two buttons apart.
  QTimer::singleShot(50, [&seen] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    for (const QPushButton* button : modal->findChildren<QPushButton*>()) {
      seen.emplace_back(button->text().toStdString(), button->isVisible());
    }
    // Ends the dialog after the look at it; otherwise exec() would keep waiting.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(modal, &escape);
  });
  EXPECT_EQ(RunModalDialog(*layout, nullptr, nullptr), kIdCancel);
  EXPECT_EQ(seen,
            (std::vector<std::pair<std::string, bool>>{{"Shown", true}, {"Kept back", false}}));
}

// A page that stores its check box on apply and refuses an empty zip code.
class OptionsPage : public WindowHandler {
 public:
  // Counts requests to apply, refused ones included, because it goes up before the zip code is
  // checked.
  int applies = 0;
  bool stored_history_off = false;
  std::optional<MessageResult> HandleMessage(Window& window, const Message& m) override {
    auto& page = static_cast<Dialog&>(window);
    if (m.id == msg::kInitDialog) {
      auto* rows = page.Control<ListView>(223);
      rows->InsertColumn(0, "", ListView::kAutoWidth);
      // The list is still empty, so the new row is row 0, the one checked on the next line.
      rows->InsertItem(-1, "Highlight button");
      rows->SetChecked(0, true);
      return 1;
    }
    if (m.id == msg::kCommand && CommandId(m.wparam) == 225) {
      // Needs the sheet pointer, which is filled by the kPageSetActive notification; that must
      // come before the first click on the check box.
      NotifyRecordSheet(page)->PageChanged();
      return 0;
    }
    if (m.id == msg::kNotify && NotifyOf(m).code == notify_code::kPageApply) {
      ++applies;
      // Returned before the check box is stored, so a refused round leaves stored_history_off as
      // it was.
      if (page.Control<Edit>(229)->Text().empty()) return kPageInvalid;
      stored_history_off = page.Control<CheckBox>(225)->IsChecked();
      return kPageValid;
    }
    if (m.id == msg::kNotify && NotifyOf(m).code == notify_code::kPageSetActive) {
      sheet = NotifyRecord<PageNotify>(m).sheet;
      return 0;
    }
    return std::nullopt;
  }
  PropertySheet* NotifyRecordSheet(Dialog&) { return sheet; }
  // Borrowed from the notification, not owned; null until the page first becomes active.
  PropertySheet* sheet = nullptr;
};

// Accepts each apply request and counts it. The inits count shows whether the sheet ever built the
// page.
class CountingPage : public WindowHandler {
 public:
  int inits = 0;
  int applies = 0;
  std::optional<MessageResult> HandleMessage(Window&, const Message& m) override {
    if (m.id == msg::kInitDialog) ++inits;
    if (m.id == msg::kNotify && NotifyOf(m).code == notify_code::kPageApply) {
      ++applies;
      return kPageValid;
    }
    return std::nullopt;
  }
};

// The sheet opens on page 1 and then visits page 0. The first OK asks page 0, which refuses for
// its empty zip code, so the sheet returns to it and stays open. With a zip code the second OK
// gets through both visited pages. The third page is never selected, so it is neither built nor
// asked.
TEST(PropertySheetTest, ARefusingPageKeepsTheSheetOpenOnIt) {
  OptionsPage options;
  CountingPage ticker;
  CountingPage unvisited;
  PropertySheet sheet("Trial Settings");
  sheet.AddPage({Template("options_page.dlg"), &options});
  sheet.AddPage({Template("ticker_page.dlg"), &ticker});
  sheet.AddPage({Template("ticker_page.dlg"), &unvisited});
  auto handler = std::make_shared<ScriptedModalHandler>();
  handler->sheet = [&](PropertySheet& s) {
    EXPECT_EQ(s.CurrentPage(), 1);
    EXPECT_EQ(s.PageWindow(0), nullptr);  // not shown yet
    s.SelectPage(0);
    Dialog* page = s.PageWindow(0);
    // Inside a lambda a failed ASSERT leaves only the lambda; the test body still goes on to its
    // own checks.
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(s.IsApplyEnabled());
    // The click on the check box makes the page report a change, which is what enables Apply on
    // the next line.
    page->Press(225);
    EXPECT_TRUE(s.IsApplyEnabled());
    s.SelectPage(1);
    EXPECT_FALSE(s.PressButton(PropertySheet::SheetButton::kOk));  // empty zip refused
    EXPECT_EQ(s.CurrentPage(), 0);
    EXPECT_FALSE(s.IsClosed());
    page->Control<Edit>(229)->SetText("12345");
    EXPECT_TRUE(s.PressButton(PropertySheet::SheetButton::kOk));
  };
  ScopedModalHandler scoped(handler);
  EXPECT_EQ(sheet.Run(nullptr, 1), 1);
  // One refused and one accepted round.
  EXPECT_EQ(options.applies, 2);
  EXPECT_TRUE(options.stored_history_off);
  EXPECT_EQ(ticker.inits, 1);
  EXPECT_EQ(ticker.applies, 1);  // the refused round stopped before it
  EXPECT_EQ(unvisited.inits, 0);
  EXPECT_EQ(unvisited.applies, 0);
}

// With one page, index 0 is the only valid start. Both 1 and -1 answer -1 without calling the
// script, while a cancelled sheet answers 0 and asks no page to apply.
TEST(PropertySheetTest, CancelAnswersZeroAndAStartPageOutOfRangeShowsNothing) {
  CountingPage page;
  PropertySheet sheet("Settings", PropertySheet::ApplyButton::kNone);
  sheet.AddPage({Template("ticker_page.dlg"), &page});
  bool shown = false;
  auto handler = std::make_shared<ScriptedModalHandler>();
  handler->sheet = [&](PropertySheet& s) {
    shown = true;
    s.PressButton(PropertySheet::SheetButton::kCancel);
  };
  ScopedModalHandler scoped(handler);
  EXPECT_EQ(sheet.Run(nullptr, 1), -1);
  EXPECT_EQ(sheet.Run(nullptr, -1), -1);
  EXPECT_FALSE(shown);
  EXPECT_EQ(sheet.Run(nullptr, 0), 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(page.applies, 0);
}

// The default button is an index into the offered answers: 1 of {Yes, No, Cancel} is No, and 7,
// out of range, falls back to the first, Yes. A script that gives no answer, or one that is not
// offered, gets the default answer.
TEST(MessageBoxTest, DefaultButtonAndOfferedAnswers) {
  MessageBoxRequest request;
  request.text = "Delete this feed?";
  request.caption = "Trial Toolbar";
  request.buttons = MessageBoxButtons::kYesNoCancel;
  request.icon = MessageBoxIcon::kQuestion;
  request.default_button = 1;
  EXPECT_EQ(request.Answers(), (std::vector<int>{kIdYes, kIdNo, kIdCancel}));
  EXPECT_EQ(request.DefaultAnswer(), kIdNo);
  request.default_button = 7;
  EXPECT_EQ(request.DefaultAnswer(), kIdYes);

  auto handler = std::make_shared<ScriptedModalHandler>();
  ScopedModalHandler scoped(handler);
  // Back in range and not the first button, so the checks below can tell the chosen default from
  // the fallback.
  request.default_button = 1;
  EXPECT_EQ(ShowMessageBox(request), kIdNo);  // the script leaves: Enter
  handler->message_box = [](const MessageBoxRequest&) { return kIdOk; };  // not offered
  EXPECT_EQ(ShowMessageBox(request), kIdNo);
  handler->message_box = [](const MessageBoxRequest& r) {
    EXPECT_EQ(r.caption, "Trial Toolbar");
    return kIdCancel;
  };
  EXPECT_EQ(ShowMessageBox(request), kIdCancel);
}

// Enter has to choose No, the second button; an answer of Yes would mean that default_button was
// ignored.
TEST(MessageBoxTest, RealBoxAnswersTheDefaultButtonOnEnter) {
  MessageBoxRequest request;
  request.text = "Make this your home page?";
  request.buttons = MessageBoxButtons::kYesNo;
  request.default_button = 1;
  QTimer::singleShot(50, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(modal, &enter);
    }
  });
  EXPECT_EQ(ShowMessageBox(request), kIdNo);
}

// A child of the test binary has no application object: it is a command-line tool.
OSTRIN_TEST_CHILD(MessageBoxWithoutApplication) {
  // This body runs in a separate process. Its exit code carries the verdict: 0 if the box gave its
  // default answer, No, without anyone to ask, and 1 otherwise.
  MessageBoxRequest request;
  request.caption = "Registration";
  request.text = "The data files could not be copied.";
  request.buttons = MessageBoxButtons::kYesNo;
  request.default_button = 1;
  return ShowMessageBox(request) == kIdNo ? 0 : 1;
}

// Checks both results of the child: the exit code for the answer, and the captured error output,
// where caption and text are joined by a colon and end with a line break.
TEST(MessageBoxTest, WithoutAWindowSystemTheTextGoesToTheErrorOutput) {
  testing_support::Sandbox sandbox;
  const std::string errors = sandbox.Path("stderr.txt");
  auto child =
      testing_support::ChildProcess::StartWithStderr("MessageBoxWithoutApplication", {}, errors);
  EXPECT_EQ(child.Wait(30000), 0);
  EXPECT_EQ(testing_support::ReadFile(errors),
            "Registration: The data files could not be copied.\n");
}

// The script sees the request as the caller made it, and its path comes back unchanged. The test
// creates no such file, so the scripted way does not depend on one.
TEST(FileDialogTest, AnsweredByPath) {
  auto handler = std::make_shared<ScriptedModalHandler>();
  FileOpenRequest seen;
  handler->file_open = [&](const FileOpenRequest& r) -> std::optional<std::string> {
    seen = r;
    return "/data/sounds/ding.wav";
  };
  ScopedModalHandler scoped(handler);
  FileOpenRequest request;
  request.filters = {{"(*.wav)", "*.wav"}, {"(*.*)", "*.*"}};
  request.initial_folder = "/data/sounds";
  EXPECT_EQ(GetOpenFileName(request), "/data/sounds/ding.wav");
  EXPECT_EQ(seen.filters.size(), 2u);
  EXPECT_EQ(seen.initial_folder, "/data/sounds");
  // Without a callback nobody chooses a file, which reads as a cancelled dialog: no path.
  handler->file_open = nullptr;
  EXPECT_EQ(GetOpenFileName(request), std::nullopt);
}

// Checks that both windows render and save, not what the pictures look like; those are artifacts
// to look at.
TEST(ScreenshotTest, DialogAndPropertySheet) {
  Dialog* dialog = Dialog::Create(Template("feed_editor.dlg"), nullptr, nullptr);
  dialog->Control<Edit>(301)->SetText("World News");
  dialog->Show();
  EXPECT_TRUE(RenderWindow(*dialog).SavePng(test::ArtifactPath("ui_dialog.png")));
  // Made by Create rather than RunModalDialog, so the test has to destroy it itself.
  DestroyWindow(dialog->handle());

  OptionsPage options;
  CountingPage ticker;
  PropertySheet sheet("Trial Settings");
  sheet.AddPage({Template("options_page.dlg"), &options});
  sheet.AddPage({Template("ticker_page.dlg"), &ticker});
  bool saved = false;
  auto handler = std::make_shared<ScriptedModalHandler>();
  handler->sheet = [&](PropertySheet& s) {
    s.window()->Show();
    // Lets queued events run after Show(), so that layout and painting requests are handled before
    // the window is rendered.
    ProcessPendingMessages();
    saved = RenderWindow(*s.window()).SavePng(test::ArtifactPath("ui_property_sheet.png"));
  };
  ScopedModalHandler scoped(handler);
  // The script only takes the picture and presses no button, so the result is of no interest;
  // saved shows that the script ran.
  sheet.Run(nullptr, 0);
  EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

// No modal handler is installed, so Qt's own dialog opens. The folder and filters are copied out
// while it is open and compared after it has closed.
TEST(RealFileDialogTest, OpensOnTheInitialFolderAndAnswersTheChosenFile) {
  testing_support::Sandbox sandbox;
  const std::string folder = sandbox.Path("sounds");
  testing_support::WriteFile(folder + "/ding.wav", "RIFF");
  testing_support::WriteFile(folder + "/notes.txt", "x");
  QString shown_folder;
  QStringList filters;
  QTimer::singleShot(50, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // Null if no modal window is up or if it is not a QFileDialog; the test needs the widget
    // version to reach the name field.
    ASSERT_NE(dialog, nullptr);
    shown_folder = dialog->directory().absolutePath();
    filters = dialog->nameFilters();
    // As a person would: type the name and press Enter.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("ding.wav");
    QTest::keyClick(name, Qt::Key_Return);
  });
  // A fallback: if the first timer stops at a failed ASSERT, the dialog would stay open and block
  // the test, so this closes what is still there.
  QTimer::singleShot(3000, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  FileOpenRequest request;
  request.filters = {{"(*.wav)", "*.wav"}, {"(*.*)", "*.*"}};
  request.initial_folder = folder;
  EXPECT_EQ(GetOpenFileName(request), folder + "/ding.wav");
  EXPECT_EQ(shown_folder.toStdString(), folder);
  // Each pair becomes "text (pattern)". The texts here already look like patterns, hence the
  // doubled form.
  EXPECT_EQ(filters, (QStringList{"(*.wav) (*.wav)", "(*.*) (*.*)"}));
}

TEST(RealPropertySheetTest, OkButtonAppliesAndCloses) {
  CountingPage page;
  PropertySheet sheet("Settings");
  sheet.AddPage({Template("ticker_page.dlg"), &page});
  QTimer::singleShot(50, [] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
      // Accepts the label with and without a mnemonic mark, as the button may carry either.
      if (button->text() == "&OK" || button->text() == "OK") button->click();
    }
  });
  QTimer::singleShot(3000, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  // A sheet closed by OK answers 1, and its one page is asked to apply once. Had the fallback
  // timer closed it instead, these checks would show it.
  EXPECT_EQ(sheet.Run(nullptr, 0), 1);
  EXPECT_EQ(page.applies, 1);
}

}  // namespace
}  // namespace platform::ui
