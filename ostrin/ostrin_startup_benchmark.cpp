// Time from the browser's start to its first page loaded with the Trevant toolbar installed
// (band construction, brand files, toolbar window), against the same browser with no band
// registered, in the same run.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "host/options.h"
#include "ostrin/installed_toolbar.h"
#include "platform/registry/registry.h"
#include "testing/e2e/browser_session.h"
#include "testing/sandbox.h"

namespace {

// The toolbar registered as a setup program would leave it, and set up already: the
// measurement is of an ordinary start, not of the first one.
bool InstallToolbar(const testing_support::Sandbox& sandbox) {
  if (Regsvr({"/s", LayOutInstallFolder(sandbox)}) != 0 || !MarkSetUpDone()) return false;
  auto options =
      platform::registry::Key::Create(platform::registry::Hive::kCurrentUser,
                                      OptionsKeyPath("Options"), platform::registry::Access::kAll);
  return options.ok() && options->WriteBool("ShownForFirstTime", false).ok();
}

void BrowserStartup(benchmark::State& state, bool with_toolbar) {
  testing_support::Sandbox sandbox;
  const std::string page = sandbox.Path("start.html");
  testing_support::WriteFile(page,
                             "<html><head><title>Startup</title></head><body>page</body></html>");
  if (with_toolbar && !InstallToolbar(sandbox)) {
    state.SkipWithError("the toolbar did not install");
    return;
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
    // A figure for the toolbar counts only when the toolbar was really there.
    const auto bands = browser.Send("bands");
    if (with_toolbar && (!bands || bands->find(" shown ") == std::string::npos)) {
      state.SkipWithError("the toolbar was not shown");
      break;
    }
    browser.Quit();
    state.ResumeTiming();
  }
}

BENCHMARK_CAPTURE(BrowserStartup, no_band, false)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BrowserStartup, trevant_toolbar, true)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
