// Time from the browser's start to its first page loaded, without a band and with the test band
// registered (in its quiet mode, which keeps no log). The first is the baseline of the second.
#include <stdlib.h>

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "testing/child_process.h"
#include "testing/e2e/browser_session.h"
#include "testing/sandbox.h"

namespace {

void BrowserStartup(benchmark::State& state, bool with_band) {
  testing_support::Sandbox sandbox;
  const std::string page = sandbox.Path("start.html");
  testing_support::WriteFile(page,
                             "<html><head><title>Startup</title></head><body>page</body></html>");
  if (with_band) {
    setenv("OSTRIN_TEST_BAND_QUIET", "1", 1);
    const int registered = testing_support::ChildProcess::StartProgram(
                               OSTRIN_REGSVR_PROGRAM, {"/s", OSTRIN_TEST_BAND_MODULE})
                               .Wait(30000);
    if (registered != 0) state.SkipWithError("the test band did not register");
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, "file://" + page});
    if (!browser.Send("wait-loaded 30000", 30000)) {
      state.SkipWithError(browser.last_error().c_str());
      break;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    state.PauseTiming();
    browser.Quit();
    state.ResumeTiming();
  }
  unsetenv("OSTRIN_TEST_BAND_QUIET");
}

BENCHMARK_CAPTURE(BrowserStartup, no_band, false)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BrowserStartup, with_test_band, true)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
