// Synchronous document calls against a real page: the contract's title read (frame script
// call, answer decoded) next to the bare engine round trip of the same mechanism ("1"), with
// p50/p99 of single calls as counters.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <benchmark/benchmark.h>

#include "platform/browser/html_document.h"
#include "platform/browser/webengine/script_runner.h"
#include "platform/browser/webengine/testing/engine_application.h"
#include "platform/browser/webengine/webengine_browser.h"

namespace platform::browser::webengine {
namespace {

struct Engine {
  Engine() {
    // Never deleted: the engine's objects live to the process's end.
    app = testing::StartEngineApplication("browser_bench").release();
    browser = WebEngineBrowser::Create({});
    browser->view()->resize(800, 600);
    browser->view()->show();
    (void)browser->Navigate("file://" OSTRIN_BROWSER_TESTDATA "/main.html", "");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    ReadyState state = ReadyState::kUninitialized;
    while ((browser->GetReadyState(&state), state != ReadyState::kComplete) &&
           std::chrono::steady_clock::now() < deadline) {
      QEventLoop loop;
      QTimer::singleShot(5, &loop, &QEventLoop::quit);
      loop.exec();
    }
    runner = std::make_unique<ScriptRunner>(browser->page());
    (void)browser->GetDocument(&document);
  }

  QApplication* app = nullptr;
  com::ComPtr<WebEngineBrowser> browser;
  com::ComPtr<HtmlDocument> document;
  std::unique_ptr<ScriptRunner> runner;
};

Engine& TheEngine() {
  static Engine* engine = new Engine();  // lives to the end: the engine cannot restart
  return *engine;
}

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  return samples[index];
}

template <class Call>
void Measure(benchmark::State& state, Call call) {
  std::vector<double> samples;
  bool ok = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ok = call() && ok;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    samples.push_back(took.count());
  }
  if (!ok) state.SkipWithError("a call failed");
  state.counters["p50_ms"] = Percentile(samples, 0.50);
  state.counters["p99_ms"] = Percentile(samples, 0.99);
}

void BM_EngineRoundTripBaseline(benchmark::State& state) {
  Engine& engine = TheEngine();
  Measure(state, [&] {
    QVariant value;
    return com::Succeeded(engine.runner->Evaluate(QStringLiteral("1"), &value));
  });
}
BENCHMARK(BM_EngineRoundTripBaseline)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_DocumentTitle(benchmark::State& state) {
  Engine& engine = TheEngine();
  if (!engine.document) {
    state.SkipWithError("page did not load");
    return;
  }
  Measure(state, [&] {
    std::string title;
    return com::Succeeded(engine.document->GetTitle(&title)) && title == "Main page";
  });
}
BENCHMARK(BM_DocumentTitle)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ElementByIdTagName(benchmark::State& state) {
  Engine& engine = TheEngine();
  Measure(state, [&] {
    com::ComPtr<HtmlElement> element;
    std::string tag;
    return engine.document && com::Succeeded(engine.document->GetElementById("inner", &element)) &&
           element && com::Succeeded(element->GetTagName(&tag));
  });
}
BENCHMARK(BM_ElementByIdTagName)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform::browser::webengine
