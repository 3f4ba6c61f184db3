#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include "platform/browser/webengine/testing/engine_application.h"
#include "platform/browser/webengine/webengine_browser.h"
#include "search/page/find_next_in_page.h"
#include "search/page/page_highlight.h"
#include "testing/http_server/http_server.h"

namespace {

namespace browser = platform::browser;
namespace com = platform::com;

// One application and one page server for the binary: the engine starts once per process.
class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    app_ =
        platform::browser::webengine::testing::StartEngineApplication("search_page_webengine_test");
    server_.Route("/words.html", [](const testing_support::HttpRequest&) {
      return testing_support::HttpResponse::Text(
          200,
          "<html><body style='font: 24px sans-serif'><h1>Word colours</h1><p>"
          "<b id='w0'>alpha</b> <b id='w1'>Beta</b> <b id='w2'>gamma</b> <b id='w3'>delta</b> "
          "<b id='w4'>epsilon</b> <b id='w5'>zeta</b></p>"
          "<p id='mixed'>alphabet soup, betamax, GAMMA rays, delta wing, epsilons</p>"
          "<script>var alpha = 'beta';</script></body></html>",
          "text/html");
    });
    server_.Route("/find.html", [](const testing_support::HttpRequest&) {
      return testing_support::HttpResponse::Text(
          200,
          "<html><body><p id='a'>pear</p><script>var pear = 1;</script>"
          "<div style='height: 3000px'></div><p id='b'>Pear</p>"
          "<div style='height: 3000px'></div></body></html>",
          "text/html");
    });
    ASSERT_TRUE(server_.Start());
  }
  void TearDown() override {
    server_.Stop();
    app_.reset();
  }
  static std::string Url(std::string_view path) { return server_.Url(path); }

 private:
  static inline testing_support::HttpServer server_;
  std::unique_ptr<QApplication> app_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

using platform::browser::webengine::testing::SpinUntil;

class EnginePage {
 public:
  explicit EnginePage(std::string_view path)
      : browser_(browser::webengine::WebEngineBrowser::Create({})) {
    browser_->view()->resize(800, 600);
    browser_->view()->show();
    EXPECT_EQ(browser_->Navigate(EngineEnvironment::Url(path), ""), com::S_OK);
    loaded_ = SpinUntil([this] {
      browser::ReadyState state = browser::ReadyState::kUninitialized;
      return com::Succeeded(browser_->GetReadyState(&state)) &&
             state == browser::ReadyState::kComplete;
    });
  }
  ~EnginePage() {
    browser_ = nullptr;
    SpinUntil([] { return false; }, 50);  // lets deferred deletions run
  }

  bool loaded() const { return loaded_; }
  browser::WebBrowser& web() { return *browser_; }

  // The page's own answer to a script, as a string; "<no answer>" after ten seconds.
  std::string Evaluate(const QString& script) {
    std::string result = "<no answer>";
    bool answered = false;
    browser_->page()->runJavaScript(script, [&](const QVariant& value) {
      result = value.toString().toStdString();
      answered = true;
    });
    SpinUntil([&] { return answered; });
    return result;
  }

  // The background colour the page computes for the text of element `id`, through whatever the
  // highlight put around it.
  std::string ColourOf(const std::string& id) {
    return Evaluate(QString::fromStdString(
        "(function () { const e = document.getElementById('" + id +
        "'); const w = document.createTreeWalker(e, NodeFilter.SHOW_TEXT); const t = w.nextNode();"
        " return getComputedStyle(t.parentElement).backgroundColor; })()"));
  }

  std::string SelectionText() {
    return Evaluate(
        QStringLiteral("(function () { const s = getSelection(); return s.rangeCount ? "
                       "s.anchorNode.parentElement.id + ':' + s.toString() : ''; })()"));
  }

  // Where element `id` is in the view, rounded to whole pixels: "0" when scrolled to the top.
  std::string TopOf(const std::string& id) {
    return Evaluate(QString::fromStdString("String(Math.round(document.getElementById('" + id +
                                           "').getBoundingClientRect().top))"));
  }

  bool SaveScreenshot(const std::string& name) {
    const char* dir = std::getenv("OSTRIN_ARTIFACTS_DIR");
    const std::filesystem::path folder = dir && *dir ? dir : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / (name + ".png");
    return browser_->view()->grab().save(QString::fromStdString(file.string()));
  }

 private:
  com::ComPtr<browser::webengine::WebEngineBrowser> browser_;
  bool loaded_ = false;
};

constexpr char kTransparent[] = "rgba(0, 0, 0, 0)";

TEST(PageWebEngineTest, HighlightPaintsFiveColoursAndClearRemovesThem) {
  EnginePage page("/words.html");
  ASSERT_TRUE(page.loaded());
  PageHighlight highlight;
  highlight.HighlightWords(page.web(), {"alpha", "beta", "gamma", "delta", "epsilon"});

  const std::vector<std::string> painted = {page.ColourOf("w0"), page.ColourOf("w1"),
                                            page.ColourOf("w2"), page.ColourOf("w3"),
                                            page.ColourOf("w4"), page.ColourOf("w5")};
  EXPECT_EQ(painted,
            (std::vector<std::string>{"rgb(0, 255, 255)", "rgb(127, 255, 0)", "rgb(255, 255, 0)",
                                      "rgb(255, 182, 193)", "rgb(238, 130, 238)", kTransparent}));
  // Occurrences inside longer words and in other cases are painted too; the script is not text.
  EXPECT_EQ(page.Evaluate("Array.from(document.querySelectorAll('#mixed span'))"
                          ".filter((s) => getComputedStyle(s).backgroundColor !== '" +
                          QString(kTransparent) + "').map((s) => s.textContent).join('|')"),
            "alpha|beta|GAMMA|delta|epsilon");
  EXPECT_EQ(page.Evaluate("document.querySelector('script').textContent"), "var alpha = 'beta';");
  EXPECT_TRUE(page.SaveScreenshot("search_page_highlight"));

  highlight.ClearHighlight(page.web());
  for (const char* id : {"w0", "w1", "w2", "w3", "w4"}) {
    EXPECT_EQ(page.ColourOf(id), kTransparent) << id;
  }
}

TEST(PageWebEngineTest, FindSelectsEachOccurrenceInTurnThenFinishesAndRestarts) {
  EnginePage page("/find.html");
  ASSERT_TRUE(page.loaded());

  ASSERT_EQ(FindNextInPage(page.web(), "pear"), FindResult::kSelected);
  EXPECT_EQ(page.SelectionText(), "a:pear");
  EXPECT_EQ(page.TopOf("a"), "0");

  ASSERT_EQ(FindNextInPage(page.web(), "pear"), FindResult::kSelected);
  EXPECT_EQ(page.SelectionText(), "b:Pear");
  EXPECT_EQ(page.TopOf("b"), "0");

  EXPECT_EQ(FindNextInPage(page.web(), "pear"), FindResult::kFinished);
  std::string status;
  EXPECT_EQ(page.web().GetStatusText(&status), com::S_OK);
  EXPECT_EQ(status, kFinishedSearchingText);
  EXPECT_EQ(page.SelectionText(), "");

  ASSERT_EQ(FindNextInPage(page.web(), "PEAR"), FindResult::kSelected);
  EXPECT_EQ(page.SelectionText(), "a:pear");
}

}  // namespace
