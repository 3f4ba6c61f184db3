// Closing the newest of 1 or 5 browser windows, and quitting with 1, 4 or 5, with the Trevant
// toolbar in every window (each band leaves its page for a blank one as its window goes) and
// without it, alternately in the same run. While the newest of several windows closes, the
// browser is asked a question at once: the time to its answer shows whether the other windows
// went on handling input meanwhile.
#include <string>

#include "ostrin/toolbar_benchmark_support.h"
#include "testing/e2e/browser_session.h"

namespace {

using namespace toolbar_benchmark;

void CloseNewestWindow(benchmark::State& state, int windows) {
  InstalledToolbar toolbar;
  const std::string page = toolbar.sandbox().Path("start.html");
  testing_support::WriteFile(page, kWindowPage);
  double answer_sum = 0;
  int answers = 0;
  Interleave(state, toolbar, [&](bool with_toolbar) -> std::optional<double> {
    auto browser = OpenWindows(state, "file://" + page, windows, with_toolbar);
    if (!browser) return std::nullopt;
    const Clock::time_point start = Clock::now();
    if (!browser->Send("close-newest")) {
      state.SkipWithError(browser->last_error().c_str());
      return std::nullopt;
    }
    if (windows == 1) {
      if (browser->WaitForExit(30000) != 0) {
        state.SkipWithError("the browser did not end with its last window");
        return std::nullopt;
      }
      return MillisecondsSince(start);
    }
    const Clock::time_point asked = Clock::now();
    if (!browser->Send("windows")) {
      state.SkipWithError(browser->last_error().c_str());
      return std::nullopt;
    }
    const double answer_ms = MillisecondsSince(asked);
    if (!browser->Send("wait-windows " + std::to_string(windows - 1) + " 30000", 30000)) {
      state.SkipWithError(browser->last_error().c_str());
      return std::nullopt;
    }
    const double elapsed = MillisecondsSince(start);
    if (with_toolbar) {
      answer_sum += answer_ms;
      ++answers;
    }
    browser->Quit();
    return elapsed;
  });
  if (answers > 0) state.counters["toolbar_answer_while_closing_ms"] = answer_sum / answers;
}

void QuitWithWindows(benchmark::State& state, int windows) {
  InstalledToolbar toolbar;
  const std::string page = toolbar.sandbox().Path("start.html");
  testing_support::WriteFile(page, kWindowPage);
  Interleave(state, toolbar, [&](bool with_toolbar) -> std::optional<double> {
    auto browser = OpenWindows(state, "file://" + page, windows, with_toolbar);
    if (!browser) return std::nullopt;
    const Clock::time_point start = Clock::now();
    if (browser->Quit(30000) != 0) {
      state.SkipWithError("the browser did not quit");
      return std::nullopt;
    }
    return MillisecondsSince(start);
  });
  // The goal for quitting: at most 1.5 times the bare browser's time plus 50 ms.
  if (state.counters.count("bare_ms") != 0) {
    state.counters["goal_ms"] = 1.5 * state.counters["bare_ms"] + 50;
  }
}

const int kRounds = QuickRun() ? 1 : 5;

BENCHMARK_CAPTURE(CloseNewestWindow, of_1, 1)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CloseNewestWindow, of_5, 5)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuitWithWindows, windows_1, 1)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuitWithWindows, windows_4, 4)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuitWithWindows, windows_5, 5)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);

}  // namespace
