// The browser window as a person uses it, in this process on the real engine (offscreen): what
// the navigation bar, the status bar and the title show, the find bar, the search pane and the
// browser's keys, pressed on whatever widget has the focus.
#include "apps/browser/browser_window.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include <QApplication>
#include <QEventLoop>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>

#include "apps/browser/browser_application.h"
#include "apps/browser/find_bar.h"
#include "apps/browser/navigation_bar.h"
#include "apps/browser/search_pane.h"
#include "platform/browser/webengine/testing/engine_application.h"
#include "platform/registry/registry.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace ostrin_browser {
namespace {

using testing_support::HttpRequest;
using testing_support::HttpResponse;

// One application and one page server for the whole binary: the engine starts once a process.
class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    app_ = platform::browser::webengine::testing::StartEngineApplication("browser_window_test");
    auto page = [](const std::string& title, const std::string& body) {
      return [title, body](const HttpRequest&) {
        return HttpResponse::Text(
            200, "<html><head><title>" + title + "</title>" + body + "</html>", "text/html");
      };
    };
    // A 1x1 PNG, as the page's icon.
    const std::string icon =
        "<link rel='icon' href='data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAf"
        "FcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=='></head>";
    server_.Route("/first", page("First page", icon + "<body><p>first</p></body>"));
    server_.Route("/second", page("Second page", "</head><body><p>second</p></body>"));
    server_.Route("/words", page("Words",
                                 "</head><body><p>apple pie, apple tart and a green "
                                 "apple</p></body>"));
    server_.Route("/pane", page("Pane",
                                "</head><body style='margin:0'><a id='hit' "
                                "href='/words' style='display:block;height:300px'>"
                                "pane result</a></body>"));
    // A search form aimed at the main window, as a search pane's page has it.
    server_.Route("/pane-form", page("Pane form",
                                     "</head><body><form action='/second' "
                                     "target='_main'><input name='q' autofocus>"
                                     "</form></body>"));
    ASSERT_TRUE(server_.Start());
  }
  void TearDown() override {
    server_.Stop();
    app_.reset();
  }
  static testing_support::HttpServer& server() { return server_; }

 private:
  static inline testing_support::HttpServer server_;
  std::unique_ptr<QApplication> app_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

bool Spin(const std::function<bool()>& done, int timeout_ms = 15000) {
  return platform::browser::webengine::testing::SpinUntil(done, timeout_ms);
}

class BrowserWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<BrowserApplication>();
    window_ = app_->OpenWindow();
    window_->activateWindow();
    ASSERT_TRUE(Spin([&] { return window_->isActiveWindow(); }));
  }
  void TearDown() override {
    app_->CloseAll();
    Spin([] { return false; }, 100);  // lets the windows' deferred deletions run
    app_.reset();
  }

  std::string Url(const char* path) { return EngineEnvironment::server().Url(path); }

  // Opens the address and waits until the window shows its title and has finished loading.
  void Open(const char* path, const char* title) {
    window_->Navigate(Url(path));
    ASSERT_TRUE(Spin([&] {
      return window_->windowTitle() == title && !window_->navigation()->loading();
    })) << window_->windowTitle().toStdString();
  }

  // A key pressed and released on the widget with the focus, as the keyboard delivers it.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) focus = window_->view()->focusProxy();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, key, modifiers);
  }

  bool FocusIsInPage() {
    QWidget* focus = QApplication::focusWidget();
    return focus && window_->view()->isAncestorOf(focus);
  }

  testing_support::Sandbox sandbox_;
  std::unique_ptr<BrowserApplication> app_;
  BrowserWindow* window_ = nullptr;
};

TEST_F(BrowserWindowTest, BackAndForwardFollowTheHistoryAndStopEndsALoad) {
  NavigationBar& bar = *window_->navigation();
  ASSERT_NO_FATAL_FAILURE(Open("/first", "First page"));
  EXPECT_FALSE(bar.back()->isEnabled()) << "nowhere to go back to";
  EXPECT_FALSE(bar.forward()->isEnabled());
  EXPECT_EQ(bar.stop_reload()->text(), "Reload");
  ASSERT_NO_FATAL_FAILURE(Open("/second", "Second page"));
  EXPECT_TRUE(Spin([&] { return bar.back()->isEnabled(); }));
  EXPECT_FALSE(bar.forward()->isEnabled());

  Press(Qt::Key_Left, Qt::AltModifier);
  EXPECT_TRUE(Spin([&] { return window_->windowTitle() == "First page"; }));
  EXPECT_TRUE(Spin([&] { return bar.forward()->isEnabled() && !bar.back()->isEnabled(); }));
  Press(Qt::Key_Right, Qt::AltModifier);
  EXPECT_TRUE(Spin([&] { return window_->windowTitle() == "Second page"; }));

  // A page that never answers: the button says Stop and progress shows until Esc stops it.
  window_->Navigate(Url("/hang"));
  ASSERT_TRUE(Spin([&] { return bar.loading(); }));
  EXPECT_EQ(bar.stop_reload()->text(), "Stop");
  QWidget* progress = window_->statusBar()->findChild<QWidget*>("LoadProgress");
  ASSERT_TRUE(progress);
  EXPECT_TRUE(progress->isVisible());
  window_->view()->setFocus();
  Press(Qt::Key_Escape);
  EXPECT_TRUE(Spin([&] { return !bar.loading(); }));
  EXPECT_EQ(bar.stop_reload()->text(), "Reload");
  EXPECT_FALSE(progress->isVisible());
}

TEST_F(BrowserWindowTest, TitleIconAndStatusMessagesThatStay) {
  ASSERT_NO_FATAL_FAILURE(Open("/first", "First page"));
  EXPECT_TRUE(Spin([&] { return !window_->windowIcon().isNull(); })) << "the page's icon";

  // No search page is set: the message stays, not wiped by the next look at the browser.
  window_->Go("two words");
  const QString refused = "Not an address, and no search page is set";
  EXPECT_EQ(window_->statusBar()->currentMessage(), refused);
  Spin([] { return false; }, 500);
  EXPECT_EQ(window_->statusBar()->currentMessage(), refused);

  // The next status change replaces it: a hovered link's address, then a band's message.
  ASSERT_NO_FATAL_FAILURE(Open("/pane", "Pane"));
  Spin([] { return false; }, 300);  // input before the first frame is drawn is dropped
  QWindow* screen_window = window_->windowHandle();
  ASSERT_TRUE(screen_window);
  QTest::mouseMove(screen_window, window_->view()->mapTo(window_, QPoint(20, 20)));
  EXPECT_TRUE(Spin([&] {
    return window_->statusBar()->currentMessage().toStdString() == Url("/words");
  })) << window_->statusBar()->currentMessage().toStdString();
  ASSERT_EQ(window_->browser()->PutStatusText("Finished searching the page"), platform::com::S_OK);
  EXPECT_TRUE(Spin(
      [&] { return window_->statusBar()->currentMessage() == "Finished searching the page"; }));
}

TEST_F(BrowserWindowTest, FindBarCountsMatchesWrapsAndSaysWhenThereIsNone) {
  ASSERT_NO_FATAL_FAILURE(Open("/words", "Words"));
  window_->view()->setFocus();
  Press(Qt::Key_F, Qt::ControlModifier);
  FindBar& find = *window_->find_bar();
  ASSERT_TRUE(find.isVisible());
  ASSERT_EQ(QApplication::focusWidget(), find.field());
  QTest::keyClicks(find.field(), "apple");
  EXPECT_TRUE(Spin([&] { return find.result_text() == "1 of 3"; }))
      << find.result_text().toStdString();
  const char* const steps[] = {"2 of 3", "3 of 3",
                               "1 of 3 (passed the end, went on from the start)"};
  for (const char* expected : steps) {
    Press(Qt::Key_Return);
    EXPECT_TRUE(Spin([&] { return find.result_text() == expected; }))
        << expected << " / " << find.result_text().toStdString();
  }
  Press(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_TRUE(Spin([&] { return find.result_text().startsWith("3 of 3 (passed the start"); }))
      << find.result_text().toStdString();

  QTest::keyClicks(find.field(), "zz");
  EXPECT_TRUE(Spin([&] { return find.result_text() == "No matches"; }))
      << find.result_text().toStdString();
  Press(Qt::Key_Escape);
  EXPECT_FALSE(find.isVisible());
  EXPECT_TRUE(FocusIsInPage());
}

TEST_F(BrowserWindowTest, KeysMoveTheFocusZoomReloadAndOpenAndCloseWindows) {
  ASSERT_NO_FATAL_FAILURE(Open("/first", "First page"));
  window_->view()->setFocus();
  Press(Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), window_->address_bar());
  EXPECT_EQ(window_->address_bar()->selectedText(), window_->address_bar()->text());
  // Without bands the round is address bar -> page -> address bar.
  Press(Qt::Key_F6);
  EXPECT_TRUE(FocusIsInPage());
  Press(Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), window_->address_bar());
  Press(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_TRUE(FocusIsInPage());
  Press(Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), window_->address_bar());

  window_->view()->setFocus();
  const double zooms[] = {1.1, 1.25, 1.1};
  Press(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(window_->view()->zoomFactor(), zooms[0]);
  Press(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(window_->view()->zoomFactor(), zooms[1]);
  Press(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(window_->view()->zoomFactor(), zooms[2]);
  Press(Qt::Key_0, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(window_->view()->zoomFactor(), 1.0);

  auto requests_for_first = [] {
    int n = 0;
    for (const auto& request : EngineEnvironment::server().Requests()) {
      n += request.path == "/first" ? 1 : 0;
    }
    return n;
  };
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_F5, Qt::KeyboardModifiers{}},
        std::pair{Qt::Key_R, Qt::KeyboardModifiers{Qt::ControlModifier}}}) {
    const int before = requests_for_first();
    Press(key, modifiers);
    EXPECT_TRUE(Spin([&] { return requests_for_first() > before; })) << "reloaded";
    ASSERT_TRUE(Spin([&] { return !window_->navigation()->loading(); }));
  }

  Press(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(app_->windows().size(), 2u);
  BrowserWindow* second = app_->windows().back();
  second->activateWindow();
  ASSERT_TRUE(Spin([&] { return second->isActiveWindow(); }));
  second->address_bar()->setFocus();
  QTest::keyClick(second->address_bar(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(Spin([&] { return app_->windows().size() == 1; }));
  window_->activateWindow();
  ASSERT_TRUE(Spin([&] { return window_->isActiveWindow(); }));
  window_->view()->setFocus();
  Press(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(Spin([&] { return app_->windows().empty(); }));
}

TEST_F(BrowserWindowTest, SearchPaneShowsTheConfiguredPageAndOpensItsLinksInTheWindow) {
  namespace reg = platform::registry;
  ASSERT_NO_FATAL_FAILURE(Open("/first", "First page"));
  SearchPane& pane = *window_->search_pane();
  // Nothing set: the pane says so.
  window_->view()->setFocus();
  Press(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(pane.isVisible());
  EXPECT_TRUE(window_->navigation()->search()->isChecked());
  EXPECT_EQ(pane.page(), "");
  QWidget* empty = pane.findChild<QWidget*>("SearchPaneEmpty");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isVisible());
  window_->navigation()->search()->trigger();  // the Search button
  EXPECT_FALSE(pane.isVisible());

  // What the toolbar writes for the pane, read when the pane opens: a search form whose
  // results go to the window.
  auto main = reg::Key::Create(reg::Hive::kCurrentUser,
                               "Software\\Microsoft\\Internet Explorer\\Main", reg::Access::kAll);
  ASSERT_TRUE(main.ok());
  ASSERT_TRUE(main->WriteString("Search Bar", Url("/pane-form")).ok());
  window_->navigation()->search()->trigger();
  ASSERT_TRUE(pane.isVisible());
  EXPECT_EQ(pane.page(), Url("/pane-form"));
  ASSERT_TRUE(Spin([&] { return pane.view()->title() == "Pane form"; }))
      << pane.view()->title().toStdString();
  Spin([] { return false; }, 300);  // input before the first frame is drawn is dropped
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(focus && pane.view()->isAncestorOf(focus))
      << "opened to search: the pane has the keys";
  // The engine drops keys that come before it has taken the focus over; typed again until the
  // field holds them, as a person would.
  auto field_value = [&] {
    bool done = false;
    QString value;
    pane.view()->page()->runJavaScript("document.forms[0].q.value", [&](const QVariant& v) {
      value = v.toString();
      done = true;
    });
    Spin([&] { return done; });
    return value;
  };
  for (int attempt = 0; attempt < 20 && field_value() != "tree"; ++attempt) {
    pane.view()->page()->runJavaScript("document.forms[0].q.value = ''");
    QTest::keyClicks(focus, "tree");
    Spin([] { return false; }, 250);
  }
  ASSERT_EQ(field_value(), "tree");
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_TRUE(Spin([&] { return window_->windowTitle() == "Second page"; }))
      << window_->windowTitle().toStdString();
  EXPECT_EQ(window_->view()->url().toString().toStdString(), Url("/second?q=tree"));
  EXPECT_EQ(pane.view()->title(), "Pane form");

  // A result link followed in the pane opens in the window's page; the pane keeps its own.
  ASSERT_TRUE(main->WriteString("Search Bar", Url("/pane")).ok());
  window_->navigation()->search()->trigger();
  window_->navigation()->search()->trigger();
  ASSERT_TRUE(Spin([&] { return pane.view()->title() == "Pane"; }))
      << pane.view()->title().toStdString();
  Spin([] { return false; }, 300);
  QWidget* target = pane.view()->focusProxy();
  ASSERT_TRUE(target);
  QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_TRUE(Spin([&] { return window_->windowTitle() == "Words"; }))
      << window_->windowTitle().toStdString();
  EXPECT_EQ(pane.view()->title(), "Pane");
}

}  // namespace
}  // namespace ostrin_browser
