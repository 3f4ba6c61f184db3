#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "apps/writer/writer_window.h"
#include "platform/com/activation.h"
#include "platform/office/command_bars.h"
#include "platform/office/document.h"
#include "platform/registry/registry.h"
#include "resources/glimmetword/strings.h"
#include "testing/child_process.h"
#include "testing/e2e/browser_session.h"
#include "testing/sandbox.h"

namespace ostrin_writer {
namespace {

using platform::com::ComPtr;
using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

// The key the toolbar writes for the browser's right-click search; the add-in is on while it
// exists.
constexpr char kBrowserEntry[] = "Software\\Microsoft\\Internet Explorer\\MenuExt\\Trevant Glimmet";
constexpr char kCaption[] = "Trevant Glimmet";

QApplication& App() {
  static int argc = 1;
  static char name[] = "writer_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    ASSERT_EQ(
        testing_support::ChildProcess::StartProgram(REGSVR_PROGRAM, {"/s", GLIMMETWORD_MODULE})
            .Wait(30000),
        0);
    // The platform browser is a script of the test that writes its arguments to a file.
    const std::string browser = sandbox_.Path("browser.sh");
    testing_support::WriteFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + opened_ +
                                            ".part\" && mv \"" + opened_ + ".part\" \"" + opened_ +
                                            "\"\n");
    ASSERT_EQ(chmod(browser.c_str(), 0700), 0);
    testing_support::WriteFile(sandbox_.MachineDir() + "/platform.conf",
                               "browser_program=" + browser + "\n");
    testing_support::WriteFile(document_, "Find two words here.\nSecond paragraph.\n");
  }

  static void EnableBrowserEntry() {
    auto key = Key::Create(Hive::kCurrentUser, kBrowserEntry, Access::kAll);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteDword("Contexts", 0x30));
  }

  // Opens the editor's right-click menu the way a right click does, and answers it.
  static QMenu* RightClick(WriterWindow& window) {
    QWidget* viewport = window.editor()->viewport();
    const QPoint at(40, 12);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QMenu* menu = nullptr;
    QElapsedTimer waited;
    waited.start();
    while (!(menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) &&
           waited.elapsed() < 5000) {
      QTest::qWait(20);
    }
    return menu;
  }

  static QAction* Find(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }

  static void Select(WriterWindow& window, int from, int length) {
    QTextCursor cursor = window.editor()->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    window.editor()->setTextCursor(cursor);
  }

  // The browser's arguments, once it has written them; "" after `timeout_ms`.
  std::string WaitForBrowser(int timeout_ms) const {
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(QString::fromStdString(opened_)) && waited.elapsed() < timeout_ms) {
      QTest::qWait(20);
    }
    return QFile::exists(QString::fromStdString(opened_)) ? testing_support::ReadFile(opened_) : "";
  }

  testing_support::Sandbox sandbox_;
  const std::string opened_ = sandbox_.Path("opened.txt");
  const std::string document_ = sandbox_.Path("letter.txt");
};

TEST_F(WriterTest, TheAddInsButtonIsInTheRightClickMenuAndSearchesTheSelectedWords) {
  EnableBrowserEntry();
  WriterWindow window;
  ASSERT_TRUE(window.OpenFile(QString::fromStdString(document_)));
  const auto outcomes = window.ConnectStartupAddIns();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].prog_id, "GlimmetWord.CConnect");
  EXPECT_EQ(outcomes[0].result, platform::com::S_OK);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  Select(window, 5, 9);  // "two words"

  QMenu* menu = RightClick(window);
  ASSERT_NE(menu, nullptr);
  QAction* search = Find(menu, kCaption);
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(search->isEnabled());
  EXPECT_EQ(menu->actions().back(), search) << "the bar's controls come after the edit actions";
  EXPECT_NE(Find(menu, "&Copy\tCtrl+C"), nullptr) << "the editor's own actions stay";
  const QString shot =
      QString::fromStdString(testing_support::ArtifactsDir()) + "/writer_context_menu.png";
  EXPECT_TRUE(menu->grab().save(shot)) << shot.toStdString();

  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(search).center());
  const std::string expected = std::string(resources::glimmetword::ResourceString(
                                   resources::glimmetword::kIdsSearchAddress)) +
                               "two%2Bwords\n";
  EXPECT_EQ(WaitForBrowser(10000), expected);

  // Closing the writer disconnects the add-in, which takes its button off the bar.
  window.close();
  ComPtr<platform::office::CommandBar> bar;
  ComPtr<platform::office::CommandBarControls> controls;
  std::int32_t count = -1;
  ASSERT_EQ(window.application().bars().GetBar(kTextBar, &bar), platform::com::S_OK);
  ASSERT_EQ(bar->GetControls(&controls), platform::com::S_OK);
  ASSERT_EQ(controls->GetCount(&count), platform::com::S_OK);
  EXPECT_EQ(count, 0);
  // Nothing of the add-in is left alive: its module is free to go.
  EXPECT_EQ(platform::com::FreeUnusedModules(std::chrono::milliseconds(0)), 1u);
}

TEST_F(WriterTest, WithoutTheBrowserEntryTheMenuHasNoSearchAndAParagraphSelectionKeepsItsMark) {
  WriterWindow window;
  ASSERT_TRUE(window.OpenFile(QString::fromStdString(document_)));
  ASSERT_EQ(window.ConnectStartupAddIns().size(), 1u);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QMenu* menu = RightClick(window);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Find(menu, kCaption), nullptr);
  menu->close();

  // The selection across a paragraph end reaches add-ins with the end as "\r".
  Select(window, 15, 12);  // "here.\nSecond"
  platform::com::ComPtr<platform::office::Document> document;
  platform::com::ComPtr<platform::office::DocumentWindow> document_window;
  platform::com::ComPtr<platform::office::Selection> selection;
  std::string text;
  ASSERT_EQ(window.application().GetActiveDocument(&document), platform::com::S_OK);
  ASSERT_EQ(document->GetActiveWindow(&document_window), platform::com::S_OK);
  ASSERT_EQ(document_window->GetSelection(&selection), platform::com::S_OK);
  ASSERT_EQ(selection->GetText(&text), platform::com::S_OK);
  EXPECT_EQ(text, "here.\rSecond");
  window.close();
  EXPECT_EQ(selection->GetText(&text), platform::com::E_FAIL) << "the closed document";
}

TEST_F(WriterTest, TheMenuShowsTheVisibleControlsOfTheTextBarWithTheirState) {
  WriterWindow window;
  ComPtr<platform::office::CommandBar> bar;
  ComPtr<platform::office::CommandBarControls> controls;
  ASSERT_EQ(window.application().bars().GetBar(kTextBar, &bar), platform::com::S_OK);
  ASSERT_EQ(bar->GetControls(&controls), platform::com::S_OK);
  struct Control {
    const char* caption;
    bool enabled;
    bool visible;
  };
  for (const Control& c : {Control{"&Shown", true, true}, Control{"Greyed", false, true},
                           Control{"Hidden", true, false}}) {
    ComPtr<platform::office::CommandBarButton> button;
    ASSERT_EQ(controls->AddButton(platform::office::ControlPersistence::kTemporary, &button),
              platform::com::S_OK);
    ASSERT_EQ(button->SetCaption(c.caption), platform::com::S_OK);
    ASSERT_EQ(button->SetEnabled(c.enabled), platform::com::S_OK);
    ASSERT_EQ(button->SetVisible(c.visible), platform::com::S_OK);
  }
  std::unique_ptr<QMenu> menu(window.BuildContextMenu());
  QAction* shown = Find(menu.get(), "&Shown");
  QAction* greyed = Find(menu.get(), "Greyed");
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(greyed, nullptr);
  EXPECT_TRUE(shown->isEnabled());
  EXPECT_FALSE(greyed->isEnabled());
  EXPECT_EQ(Find(menu.get(), "Hidden"), nullptr);
}

TEST_F(WriterTest, TheProgramOffersTheSearchInItsMenuAndQuitsCleanly) {
  EnableBrowserEntry();
  testing_support::BrowserSession writer({WRITER_PROGRAM, document_});
  EXPECT_EQ(writer.Send("title").value_or(writer.last_error()), "letter.txt - Writer");
  EXPECT_EQ(writer.Send("select 5 9").value_or(writer.last_error()), "two words");
  ASSERT_TRUE(writer.Send("rclick 60 14")) << writer.last_error();
  const std::string items = writer.Send("menu").value_or(writer.last_error());
  EXPECT_TRUE(items.ends_with(" | Trevant Glimmet")) << items;
  EXPECT_TRUE(writer.Screenshot("writer_program_menu")) << writer.last_error();
  ASSERT_TRUE(writer.Send(std::string("menu ") + kCaption)) << writer.last_error();
  EXPECT_EQ(WaitForBrowser(10000), std::string(resources::glimmetword::ResourceString(
                                       resources::glimmetword::kIdsSearchAddress)) +
                                       "two%2Bwords\n");
  EXPECT_EQ(writer.Quit(), 0);
}

// Text typed in other scripts lands in the document as typed, and the add-in searches it.
TEST_F(WriterTest, TheProgramTakesTypedTextInAnyScript) {
  EnableBrowserEntry();
  testing_support::BrowserSession writer({WRITER_PROGRAM, document_});
  ASSERT_TRUE(writer.Send("type Müller café 東京 ")) << writer.last_error();
  EXPECT_EQ(writer.Send("select 0 14").value_or(writer.last_error()), "Müller café 東京");
  ASSERT_TRUE(writer.Send("rclick 60 14")) << writer.last_error();
  ASSERT_TRUE(writer.Send(std::string("menu ") + kCaption)) << writer.last_error();
  const std::string opened = WaitForBrowser(10000);
  EXPECT_NE(opened.find("M%25C3%25BCller%2Bcaf%25C3%25A9%2B%25E6%259D%25B1%25E4%25BA%25AC"),
            std::string::npos)
      << opened;
  EXPECT_EQ(writer.Quit(), 0);
}

}  // namespace
}  // namespace ostrin_writer
