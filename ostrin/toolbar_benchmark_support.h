#pragma once

// What the benchmarks of the installed toolbar in the real browser share: one sandbox with the
// toolbar installed, whose band entry is taken out and put back so that starts with and without
// the toolbar interleave in one run, and the figures reported as ratios to the bare browser.
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "config/options.h"
#include "ostrin/installed_toolbar.h"
#include "platform/browser/band/registry_keys.h"
#include "platform/registry/registry.h"
#include "testing/e2e/browser_session.h"
#include "testing/sandbox.h"

namespace toolbar_benchmark {

namespace reg = platform::registry;
using Clock = std::chrono::steady_clock;

// scripts/bench.sh --quick sets this: one round of the small cases only.
inline bool QuickRun() {
  const char* quick = getenv("OSTRIN_BENCH_QUICK");
  return quick != nullptr && *quick != '\0' && *quick != '0';
}

inline double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The toolbar registered as a setup program would leave it, and set up already (a measurement
// is of an ordinary start, not of the first one); the browser's band list can be switched off
// and on again between starts.
class InstalledToolbar {
 public:
  InstalledToolbar() {
    if (Regsvr({"/s", LayOutInstallFolder(sandbox_)}) != 0 || !MarkSetUpDone()) return;
    auto options =
        reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
    if (!options.ok() || !options->WriteBool("ShownForFirstTime", false).ok()) return;
    auto bands = reg::Key::Open(reg::Hive::kLocalMachine, platform::browser::band::kToolbarListKey,
                                reg::Access::kAll);
    if (!bands.ok()) return;
    (void)bands->ForEachValue(
        [&](std::string_view name, reg::ValueType type, std::span<const std::uint8_t> data) {
          entries_.push_back({std::string(name), {type, {data.begin(), data.end()}}});
        });
    ok_ = !entries_.empty();
  }

  bool ok() const { return ok_; }
  const testing_support::Sandbox& sandbox() const { return sandbox_; }

  // Whether the next browser start shows the toolbar.
  bool Enable(bool on) {
    auto bands = reg::Key::Create(reg::Hive::kLocalMachine,
                                  platform::browser::band::kToolbarListKey, reg::Access::kAll);
    if (!bands.ok()) return false;
    for (const auto& [name, value] : entries_) {
      const platform::Status done =
          on ? bands->SetValue(name, value.type, value.data) : bands->DeleteValue(name);
      if (!done.ok() && on) return false;
    }
    return true;
  }

 private:
  testing_support::Sandbox sandbox_;
  std::vector<std::pair<std::string, reg::Value>> entries_;
  bool ok_ = false;
};

// Runs `measure` (milliseconds, or nothing on failure) without and with the toolbar in every
// iteration, in alternating order so that drift of the shared machine falls on both alike. The
// iteration time is the toolbar's; the counters give both means and their ratio.
inline void Interleave(benchmark::State& state, InstalledToolbar& toolbar,
                       const std::function<std::optional<double>(bool with_toolbar)>& measure) {
  if (!toolbar.ok()) {
    state.SkipWithError("the toolbar did not install");
    return;
  }
  double sums[2] = {0, 0};
  int runs = 0;
  for (auto _ : state) {
    double times[2] = {0, 0};
    const bool toolbar_first = runs % 2 == 1;
    for (const bool with_toolbar : {toolbar_first, !toolbar_first}) {
      if (!toolbar.Enable(with_toolbar)) {
        state.SkipWithError("cannot switch the band entry");
        return;
      }
      const std::optional<double> ms = measure(with_toolbar);
      if (!ms) return;  // measure has said why
      times[with_toolbar] = *ms;
    }
    state.SetIterationTime(times[1] / 1000.0);
    sums[0] += times[0];
    sums[1] += times[1];
    ++runs;
  }
  (void)toolbar.Enable(true);
  if (runs == 0) return;
  state.counters["bare_ms"] = sums[0] / runs;
  state.counters["toolbar_ms"] = sums[1] / runs;
  state.counters["ratio"] = sums[0] > 0 ? sums[1] / sums[0] : 0;
}

// Every page opens another window like itself from a link that targets a new window.
inline constexpr const char* kWindowPage =
    "<html><head><title>Window</title></head><body>"
    "<a id='more' href='start.html' target='_blank'>another window</a></body></html>";

// The browser with `windows` windows, every one loaded (and its toolbar shown and settled), or
// null (the benchmark is then skipped with the reason).
inline std::unique_ptr<testing_support::BrowserSession> OpenWindows(benchmark::State& state,
                                                                    const std::string& address,
                                                                    int windows,
                                                                    bool with_toolbar) {
  auto browser = std::make_unique<testing_support::BrowserSession>(
      testing_support::BrowserSession::Options{OSTRIN_BROWSER_PROGRAM, address});
  auto fail = [&]() -> std::unique_ptr<testing_support::BrowserSession> {
    state.SkipWithError(browser->last_error().c_str());
    return nullptr;
  };
  if (!browser->Send("wait-ready 30000", 30000)) return fail();
  for (int open = 1; open < windows; ++open) {
    const auto link = browser->ElementCenter("more");
    if (!link || !browser->Click(link->first, link->second)) return fail();
    if (!browser->Send("wait-windows " + std::to_string(open + 1) + " 30000", 30000)) return fail();
    if (!browser->Send("wait-ready 30000", 30000)) return fail();
  }
  if (with_toolbar) {
    const auto bands = browser->Send("bands");
    if (!bands || bands->find(" shown ") == std::string::npos) {
      state.SkipWithError("the toolbar was not shown");
      return nullptr;
    }
  }
  // The toolbar's content controls come a moment after the first page; a window is closed in
  // its steady state.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  return browser;
}

}  // namespace toolbar_benchmark
