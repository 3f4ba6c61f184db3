#include "platform/browser/webengine/webengine_browser.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <QApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>

#include "platform/browser/contract/browser_contract_test.h"
#include "platform/browser/contract/browser_window_contract_test.h"
#include "platform/browser/webengine/testing/engine_application.h"
#include "platform/ui/window.h"
#include "testing/http_server/http_server.h"

namespace platform::browser::webengine {
namespace {

// One application and one page server for the whole binary: the engine cannot be started twice
// in a process.
class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    app_ = platform::browser::webengine::testing::StartEngineApplication(
        "platform_browser_webengine_test");
    // A second port is a second origin: its frames are out of the first page's reach.
    other_.ServeFolder("/pages/", OSTRIN_BROWSER_TESTDATA);
    ASSERT_TRUE(other_.Start());
    const std::string frame_url = other_.Url("/pages/frame.html");
    server_.Route("/pages/cross.html", [frame_url](const testing_support::HttpRequest&) {
      return testing_support::HttpResponse::Text(
          200,
          "<html><head><title>Cross</title></head><body><p id='p'>x</p><iframe src='" + frame_url +
              "'></iframe></body></html>",
          "text/html");
    });
    server_.ServeFolder("/pages/", OSTRIN_BROWSER_TESTDATA);
    ASSERT_TRUE(server_.Start());
  }
  void TearDown() override {
    server_.Stop();
    other_.Stop();
    app_.reset();
  }
  static testing_support::HttpServer& server() { return server_; }

 private:
  static inline testing_support::HttpServer server_;
  static inline testing_support::HttpServer other_;
  std::unique_ptr<QApplication> app_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

using platform::browser::webengine::testing::SpinUntil;

com::ComPtr<WebEngineBrowser> ShownBrowser(WebEngineBrowser::Options options) {
  auto browser = WebEngineBrowser::Create(std::move(options));
  browser->view()->resize(800, 600);
  browser->view()->show();
  return browser;
}

QString JsString(std::string_view text) {
  return QString::fromUtf8(
      QJsonDocument::fromVariant(QVariantList{QString::fromUtf8(text.data(), text.size())})
          .toJson(QJsonDocument::Compact)
          .mid(1)
          .chopped(1));
}

class EngineHarness {
 public:
  EngineHarness() {
    WebEngineBrowser::Options options;
    options.new_window = [this](const NewWindowInfo&) {
      auto window = ShownBrowser({});
      opened_.push_back(com::ComPtr<WebBrowser>(window.get()));
      return window;
    };
    browser_ = ShownBrowser(std::move(options));
  }
  ~EngineHarness() {
    opened_.clear();
    browser_ = nullptr;
    SpinUntil([] { return false; }, 50);  // lets deferred deletions run
  }

  com::ComPtr<WebBrowser> browser() { return com::ComPtr<WebBrowser>(browser_.get()); }
  WebEngineBrowser& engine() { return *browser_; }
  std::string Url(std::string_view page) {
    return EngineEnvironment::server().Url("/pages/" + std::string(page));
  }
  bool WaitUntil(const std::function<bool()>& done) { return SpinUntil(done); }

  // Where the element is, in view coordinates (frames of this origin only).
  bool PointOf(std::string_view frame, std::string_view element_id, QPoint* at) {
    const QString script = QStringLiteral(R"JS((function () {
      let w = window, x = 0, y = 0;
      const path = %1;
      if (path) for (const i of path.split('/')) {
        const f = w.document.querySelectorAll('iframe,frame')[+i];
        const r = f.getBoundingClientRect();
        x += r.left + f.clientLeft; y += r.top + f.clientTop;
        w = w.frames[+i];
      }
      const e = w.document.getElementById(%2);
      if (!e) return null;
      const r = e.getBoundingClientRect();
      return [Math.round(x + r.left + 4), Math.round(y + r.top + r.height / 2)];
    })())JS")
                               .arg(JsString(frame), JsString(element_id));
    bool answered = false;
    QVariantList point;
    browser_->page()->runJavaScript(script, [&](const QVariant& value) {
      point = value.toList();
      answered = true;
    });
    if (!SpinUntil([&] { return answered; }) || point.size() != 2) return false;
    *at = QPoint(point[0].toInt(), point[1].toInt());
    // Input that reaches the view before it has shown the new page is dropped by the engine;
    // a few frames' time lets it catch up.
    SpinUntil([] { return false; }, 100);
    return true;
  }

  // Presses and releases the left button over the element, as a user would.
  com::HRESULT Click(std::string_view frame, std::string_view element_id, bool ctrl) {
    QPoint at;
    if (!PointOf(frame, element_id, &at)) return com::E_INVALIDARG;
    QWidget* target = browser_->view()->focusProxy();
    if (!target) return com::E_FAIL;
    const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    // The key goes down and up around the click, as a person's would; a click that only
    // carries the modifier leaves the engine's input state stuck on it.
    if (ctrl) QTest::keyPress(target, Qt::Key_Control);
    QTest::mousePress(target, Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(target, Qt::LeftButton, modifiers, at);
    if (ctrl) QTest::keyRelease(target, Qt::Key_Control);
    return com::S_OK;
  }

  // Focuses the element from the page's script, then presses and releases Enter on the view.
  com::HRESULT PressEnter(std::string_view frame, std::string_view element_id) {
    QPoint at;
    if (!PointOf(frame, element_id, &at)) return com::E_INVALIDARG;
    bool answered = false;
    browser_->page()->runJavaScript(
        QStringLiteral("document.getElementById(%1).focus()").arg(JsString(element_id)),
        [&](const QVariant&) { answered = true; });
    if (!SpinUntil([&] { return answered; })) return com::E_FAIL;
    QWidget* target = browser_->view()->focusProxy();
    if (!target) return com::E_FAIL;
    QTest::keyClick(target, Qt::Key_Return);
    return com::S_OK;
  }

  com::HRESULT ScriptNavigate(std::string_view url) {
    browser_->page()->runJavaScript(QStringLiteral("location.href = %1").arg(JsString(url)));
    return com::S_OK;
  }

  com::HRESULT ScriptOpenWindow(std::string_view url) {
    browser_->page()->runJavaScript(
        QStringLiteral("setTimeout(() => { window.__contractPopup = window.open(%1); }, 0)")
            .arg(JsString(url)));
    return com::S_OK;
  }
  // What the page's script got from its last window.open: "none" before it has an answer,
  // "open" or "closed".
  std::string ScriptWindowState() {
    bool answered = false;
    std::string state = "none";
    browser_->page()->runJavaScript(
        "(function () { var w = window.__contractPopup;"
        " return !w ? 'none' : (w.closed ? 'closed' : 'open'); })()",
        [&](const QVariant& value) {
          state = value.toString().toStdString();
          answered = true;
        });
    SpinUntil([&] { return answered; });
    return state;
  }
  std::vector<com::ComPtr<WebBrowser>> OpenedWindows() { return opened_; }

 private:
  com::ComPtr<WebEngineBrowser> browser_;
  std::vector<com::ComPtr<WebBrowser>> opened_;
};

}  // namespace
}  // namespace platform::browser::webengine

namespace platform::browser::contract {
INSTANTIATE_TYPED_TEST_SUITE_P(WebEngine, BrowserContractTest, webengine::EngineHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(WebEngine, BrowserWindowContractTest, webengine::EngineHarness);
}  // namespace platform::browser::contract

namespace platform::browser::webengine {
namespace {

using contract::BrowserContractTest;
using contract::Seen;

using WebEngineBrowserTest = BrowserContractTest<EngineHarness>;

// A page can write console messages that look like the frame script's reports, with or without
// a key; only the real mouse-down arrives.
TEST_F(WebEngineBrowserTest, ForgedReportsFromThePageAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(Load("forged.html"));
  auto document = Document();
  ASSERT_NO_FATAL_FAILURE(WatchPage(*document));
  log_->events.clear();
  ASSERT_EQ(h_.Click("", "text", false), com::S_OK);
  ASSERT_TRUE(h_.WaitUntil([&] { return log_->Count(dispid::kMouseDown) > 0; }));
  SpinUntil([] { return false; }, 300);  // room for any forged report to arrive
  ASSERT_EQ(log_->Count(dispid::kMouseDown), 1u);
  const Seen& seen = log_->events[log_->Find(dispid::kMouseDown)];
  EXPECT_EQ(seen.detail, "SPAN<P<BODY<HTML");
  EXPECT_FALSE(seen.ctrl);
  EXPECT_FALSE(seen.shift);
}

// A page's script can follow its own javascript: link with link.click(): the link's script runs,
// but nothing reports it as followed.
TEST_F(WebEngineBrowserTest, ScriptClickOnAJavascriptLinkRaisesNothing) {
  ASSERT_NO_FATAL_FAILURE(Load("scriptlink.html"));
  log_->events.clear();
  h_.engine().page()->runJavaScript(QStringLiteral("document.getElementById('js').click()"));
  ASSERT_TRUE(h_.WaitUntil([&] {
    std::string title;
    auto document = Document();
    return document && com::Succeeded(document->GetTitle(&title)) && title == "followed";
  }));
  SpinUntil([] { return false; }, 200);  // room for a report to arrive
  EXPECT_EQ(log_->Count(dispid::kBeforeNavigate2), 0u);
}

// Sinks of ordinary events may read the document; NewWindow2 is answered inside the engine, so
// a document call there fails (rather than blocking), while the sink's decision still holds.
class DocumentReadingSink : public com::Object<WebBrowserEvents> {
 public:
  explicit DocumentReadingSink(WebBrowser* browser) : browser_(browser) {}
  void DownloadComplete() override {}
  void BeforeNavigate2(WebBrowser*, std::string_view, bool*) override {}
  void NewWindow2(const NewWindowInfo&, bool* cancel) override {
    popup_result = ReadTitle(&popup_title);
    *cancel = true;
  }
  void NavigateComplete2(WebBrowser*, std::string_view) override {}
  void OnQuit() override {}
  void DocumentComplete(WebBrowser* frame, std::string_view) override {
    if (frame == browser_) complete_result = ReadTitle(&complete_title);
  }

  com::HRESULT complete_result = com::E_UNEXPECTED;
  std::string complete_title;
  com::HRESULT popup_result = com::E_UNEXPECTED;
  std::string popup_title;

 private:
  com::HRESULT ReadTitle(std::string* title) {
    com::ComPtr<HtmlDocument> document;
    const com::HRESULT hr = browser_->GetDocument(&document);
    return com::Failed(hr) || !document ? com::E_FAIL : document->GetTitle(title);
  }
  WebBrowser* browser_ = nullptr;
};

TEST_F(WebEngineBrowserTest, DocumentCallsWorkFromEventsButNotInsideNewWindow2) {
  com::ComPtr<DocumentReadingSink> reader(new DocumentReadingSink(h_.browser().get()));
  std::uint32_t cookie = 0;
  ASSERT_EQ(browser().Advise(reader.get(), &cookie), com::S_OK);
  ASSERT_NO_FATAL_FAILURE(Load("main.html"));
  EXPECT_EQ(reader->complete_result, com::S_OK);
  EXPECT_EQ(reader->complete_title, "Main page");

  ASSERT_EQ(h_.Click("", "inner", false), com::S_OK);
  ASSERT_TRUE(h_.WaitUntil([&] { return reader->popup_result != com::E_UNEXPECTED; }));
  EXPECT_EQ(reader->popup_result, com::E_FAIL);
  SpinUntil([] { return false; }, 300);
  EXPECT_TRUE(h_.OpenedWindows().empty());
  EXPECT_EQ(browser().Unadvise(cookie), com::S_OK);
}

TEST_F(WebEngineBrowserTest, HoveredLinkBecomesStatusText) {
  ASSERT_NO_FATAL_FAILURE(Load("main.html"));
  ASSERT_EQ(browser().PutStatusText("Finished searching the web page"), com::S_OK);
  std::string text;
  ASSERT_EQ(browser().GetStatusText(&text), com::S_OK);
  EXPECT_EQ(text, "Finished searching the web page");

  QPoint link, plain;
  ASSERT_TRUE(h_.PointOf("", "inner", &link));
  ASSERT_TRUE(h_.PointOf("", "plain", &plain));
  QWidget* target = h_.engine().view()->focusProxy();
  ASSERT_TRUE(target);
  // Moves go through the window, as the windowing system delivers them.
  QWindow* window = target->window()->windowHandle();
  ASSERT_TRUE(window);
  link = target->mapTo(target->window(), link);
  plain = target->mapTo(target->window(), plain);
  log_->events.clear();
  QTest::mouseMove(window, link);
  EXPECT_TRUE(h_.WaitUntil([&] {
    return com::Succeeded(browser().GetStatusText(&text)) && text == h_.Url("popup.html");
  })) << text;
  QTest::mouseMove(window, plain);
  EXPECT_TRUE(h_.WaitUntil([&] {
    return com::Succeeded(browser().GetStatusText(&text)) && text.empty();
  })) << text;
  // Each is told as it happens: the link's address, then the empty text.
  ASSERT_TRUE(h_.WaitUntil([&] { return log_->Count(dispid::kStatusTextChange) >= 2; }));
  const int on_link = log_->Find(dispid::kStatusTextChange);
  EXPECT_EQ(log_->events[on_link].url, h_.Url("popup.html"));
  EXPECT_EQ(log_->events[log_->FindLast(dispid::kStatusTextChange)].url, "");
}

// A frame of another origin: its load events arrive like any other frame's, its content is out
// of reach.
TEST_F(WebEngineBrowserTest, OtherOriginFrameReportsButDeniesContent) {
  ASSERT_NO_FATAL_FAILURE(Load("cross.html"));
  auto frame_document = FrameDocument("frame.html");
  ASSERT_TRUE(frame_document);
  std::string title;
  EXPECT_EQ(frame_document->GetTitle(&title), com::E_ACCESSDENIED);
  com::ComPtr<TextRange> range;
  EXPECT_EQ(frame_document->CreateTextRange(&range), com::E_ACCESSDENIED);
  ASSERT_EQ(Document()->GetTitle(&title), com::S_OK);
  EXPECT_EQ(title, "Cross");
}

}  // namespace
}  // namespace platform::browser::webengine

namespace platform::browser::webengine {
namespace {

// Runs `then` from the event loop, once, after the first top-level BeforeNavigate2.
class FirstNavigationSink : public com::Object<WebBrowserEvents> {
 public:
  explicit FirstNavigationSink(std::function<void()> then) : then_(std::move(then)) {}
  void DownloadComplete() override {}
  void BeforeNavigate2(WebBrowser* frame, std::string_view, bool*) override {
    if (!frame || !then_) return;
    QTimer::singleShot(0, [then = std::move(then_)] { then(); });
    then_ = nullptr;
  }
  void NewWindow2(const NewWindowInfo&, bool*) override {}
  void NavigateComplete2(WebBrowser*, std::string_view) override {}
  void OnQuit() override {}
  void DocumentComplete(WebBrowser*, std::string_view) override {}

 private:
  std::function<void()> then_;
};

// A window closed while its first page is still starting: the code that closes it goes to
// about:blank and reads the state between single passes of the event loop, each after a 100 ms
// sleep, as a band does on quit. The wait must end within a few passes, whether the window is
// left before the engine has asked for its first page or just after.
TEST(WebEngineBrowserLeaving, BlankLoadOverANewWindowsFirstPageCompletesInAFewPasses) {
  // Left to a single pass per read, the engine needed 34 and 37 passes; and where it dropped
  // the first page for the blank one before asking for it, the state stayed uninitialized.
  constexpr int kPassLimit = 10;
  constexpr int kPassBound = 100;  // the band's own bound: ten seconds of 100 ms passes
  for (const bool after_first_request : {false, true}) {
    SCOPED_TRACE(after_first_request ? "after the first request" : "before the first request");
    com::ComPtr<WebEngineBrowser> window;
    com::ComPtr<FirstNavigationSink> sink;
    int passes = 0;
    bool done = false;
    ReadyState state = ReadyState::kUninitialized;
    auto leave = [&] {
      EXPECT_EQ(window->Navigate("about:blank", ""), com::S_OK);
      while (passes < kPassBound) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ui::ProcessPendingMessages();
        ++passes;
        if (com::Failed(window->GetReadyState(&state)) || state == ReadyState::kComplete) break;
      }
      done = true;
    };
    WebEngineBrowser::Options options;
    options.new_window = [&](const NewWindowInfo&) {
      window = ShownBrowser({});
      if (after_first_request) {
        sink = com::MakeObject<FirstNavigationSink>(leave);
        std::uint32_t cookie = 0;
        EXPECT_EQ(window->Advise(sink.get(), &cookie), com::S_OK);
      } else {
        QTimer::singleShot(0, leave);
      }
      return window;
    };
    auto opener = ShownBrowser(std::move(options));
    ASSERT_EQ(opener->Navigate(EngineEnvironment::server().Url("/pages/main.html"), ""), com::S_OK);
    ASSERT_TRUE(SpinUntil([&] {
      ReadyState opener_state{};
      return com::Succeeded(opener->GetReadyState(&opener_state)) &&
             opener_state == ReadyState::kComplete;
    }));
    opener->page()->runJavaScript(QStringLiteral("window.open('popup.html')"));
    ASSERT_TRUE(SpinUntil([&] { return done; }, 20000));
    EXPECT_EQ(state, ReadyState::kComplete);
    EXPECT_LE(passes, kPassLimit);
    if (after_first_request) {
      // The blank page is what the window ends on, not the first page stopped on its way.
      std::string location;
      EXPECT_TRUE(SpinUntil([&] {
        return com::Succeeded(window->GetLocationURL(&location)) && location == "about:blank";
      })) << location;
    }
    window = nullptr;
    opener = nullptr;
    SpinUntil([] { return false; }, 50);  // lets deferred deletions run
  }
}

}  // namespace
}  // namespace platform::browser::webengine
