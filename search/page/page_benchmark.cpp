// Highlighting five words on a 1 MB page through the browser's text ranges, next to the
// engine's own find-in-page of the same five words one after the other. Each highlight run
// gets a freshly loaded page; loading is not timed. The counters say how many occurrences each
// side reached, so that a run that stopped early cannot pass for a fast one; settled_ms is the
// time until the highlighted page answers again, its new layout done.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

#include "platform/browser/webengine/testing/engine_application.h"
#include "platform/browser/webengine/webengine_browser.h"
#include "search/page/page_highlight.h"

namespace {

namespace browser = platform::browser;
namespace com = platform::com;

const std::vector<std::string> kWords = {"harbour", "quickly", "zenith", "yodel", "fjord"};
constexpr std::size_t kPageBytes = 1 << 20;

struct Engine {
  Engine() {
    // Never deleted: the engine's objects live to the process's end.
    app = browser::webengine::testing::StartEngineApplication("search_page_benchmark").release();
    browser = browser::webengine::WebEngineBrowser::Create({});
    browser->view()->resize(800, 600);
    browser->view()->show();
  }

  // Waits (ten seconds at most) for the page at `url` to complete.
  bool Load(const std::string& url) {
    if (com::Failed(browser->Navigate(url, ""))) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    browser::ReadyState state = browser::ReadyState::kUninitialized;
    std::string location;
    while (std::chrono::steady_clock::now() < deadline) {
      QEventLoop loop;
      QTimer::singleShot(5, &loop, &QEventLoop::quit);
      loop.exec();
      if (com::Succeeded(browser->GetReadyState(&state)) &&
          state == browser::ReadyState::kComplete &&
          com::Succeeded(browser->GetLocationURL(&location)) && location == url) {
        return true;
      }
    }
    return false;
  }

  QVariant Evaluate(const QString& script) {
    QVariant answer;
    bool done = false;
    QEventLoop loop;
    browser->page()->runJavaScript(script, [&](const QVariant& value) {
      answer = value;
      done = true;
      loop.quit();
    });
    if (!done) {
      QTimer::singleShot(10000, &loop, &QEventLoop::quit);
      loop.exec();
    }
    return answer;
  }

  // One find of the engine, waited for; answers the number of matches it reports.
  int EngineFind(const QString& text) {
    int matches = -1;
    bool done = false;
    QEventLoop loop;
    browser->page()->findText(text, {}, [&](const QWebEngineFindTextResult& result) {
      matches = result.numberOfMatches();
      done = true;
      loop.quit();
    });
    if (!done) {
      QTimer::singleShot(10000, &loop, &QEventLoop::quit);
      loop.exec();
    }
    return matches;
  }

  QApplication* app = nullptr;
  com::ComPtr<browser::webengine::WebEngineBrowser> browser;
};

Engine& TheEngine() {
  static Engine* engine = new Engine();  // lives to the end: the engine cannot restart
  return *engine;
}

// A page of about kPageBytes of text in paragraphs, with `per_word` occurrences of each word
// spread evenly; the filler shares no letters run with the words. Answers its file:// address.
std::string PageWith(int per_word) {
  const std::vector<std::string> filler = {"lorem", "ipsum", "dolor", "sit", "amet", "tempor"};
  const std::size_t total = kWords.size() * static_cast<std::size_t>(per_word);
  const std::size_t gap = kPageBytes / (total + 1);
  std::string body;
  std::size_t next_word = gap, placed = 0, filler_index = 0;
  while (body.size() < kPageBytes) {
    if (placed < total && body.size() >= next_word) {
      body += kWords[placed % kWords.size()] + " ";
      ++placed;
      next_word += gap;
    }
    body += filler[filler_index++ % filler.size()] + " ";
    if (filler_index % 150 == 0) body += "</p>\n<p>";
  }
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("search_page_benchmark_" + std::to_string(::getpid()) + "_" +
                                      std::to_string(per_word) + ".html");
  std::ofstream(file) << "<html><body><p>" << body << "</p></body></html>";
  return "file://" + file.string();
}

// How many painted pieces of text there are whose text is one of the words.
int PaintedOccurrences(Engine& engine) {
  return engine
      .Evaluate(QStringLiteral(
          "Array.from(document.querySelectorAll('span')).filter((s) => s.style.backgroundColor &&"
          " s.style.backgroundColor !== 'transparent' && /^[a-z]+$/i.test(s.textContent)).length"))
      .toInt();
}

void BM_HighlightWords(benchmark::State& state) {
  Engine& engine = TheEngine();
  const std::string url = PageWith(static_cast<int>(state.range(0)));
  int painted = 0;
  double settled_ms = 0;
  for (auto _ : state) {
    if (!engine.Load(url)) {
      state.SkipWithError("page did not load");
      return;
    }
    PageHighlight highlight;
    const auto start = std::chrono::steady_clock::now();
    highlight.HighlightWords(*engine.browser, kWords);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    // The page lays itself out again after the change before it answers anything else; the
    // time until it does is what a person waits for the colours.
    engine.Evaluate(QStringLiteral("1"));
    const std::chrono::duration<double, std::milli> settled =
        std::chrono::steady_clock::now() - start;
    settled_ms += settled.count();
    painted = PaintedOccurrences(engine);
  }
  state.counters["occurrences"] = painted;
  state.counters["settled_ms"] = benchmark::Counter(settled_ms, benchmark::Counter::kAvgIterations);
  if (painted != static_cast<int>(kWords.size() * state.range(0))) {
    state.SkipWithError("not every occurrence was painted");
  }
}

void BM_EngineFindTextBaseline(benchmark::State& state) {
  Engine& engine = TheEngine();
  if (!engine.Load(PageWith(static_cast<int>(state.range(0))))) {
    state.SkipWithError("page did not load");
    return;
  }
  int matches = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    matches = 0;
    for (const std::string& word : kWords)
      matches += engine.EngineFind(QString::fromStdString(word));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    engine.EngineFind(QString());  // ends the engine's find so the next run starts afresh
  }
  state.counters["occurrences"] = matches;
}

BENCHMARK(BM_EngineFindTextBaseline)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightWords)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
