#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/browser/fake/fake_browser.h"
#include "popup/band_popup_state.h"
#include "popup/numbered_values.h"
#include "popup/popup_lists.h"
#include "popup/site_actions.h"
#include "testing/sandbox.h"
#include "testing/scale_benchmark.h"

namespace {

namespace browser = platform::browser;
namespace com = platform::com;
using Clock = std::chrono::steady_clock;

constexpr int kAllowListSize = 1000;
// On no list and not secure: the decision runs every test and compares every entry.
constexpr const char* kPage = "http://www.unlisted-site.com/news/today.html";

// A band on a fake browser showing kPage, with kAllowListSize sites on the allow list (all
// ending in ".com", as a real list mostly does, so that most compares go a few letters deep).
struct Decision {
  Decision() {
    for (int i = 0; i < kAllowListSize; ++i) {
      lists.AllowHost("site" + std::to_string(i) + ".example-host.com");
    }
    auto page = com::MakeObject<browser::fake::FakeBrowser>(browser::fake::FakeBrowser::Options{});
    (void)page->Navigate(kPage, "");
    band.SetBrowser(com::ComPtr<browser::WebBrowser>(page.get()));
  }

  PopupLists lists{PopupListKeys{"b\\allow", "b\\block", "b\\history", "b\\options"}};
  PopupBlockerSettings settings{false, true, true, false};
  BandPopupState band{lists, [this] { return settings; }};
};

// Times each call on its own and reports the 50th and 99th percentiles in microseconds.
template <typename Call>
void TimeEachCall(benchmark::State& state, Call&& call) {
  std::vector<double> micros;
  micros.reserve(1 << 20);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(call());
    const Clock::time_point end = Clock::now();
    if (micros.size() < micros.capacity()) {
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// The decision a blocked popup meets: every test runs, the host against 1,000 entries.
void BM_DecisionWithThousandAllowedSites(benchmark::State& state) {
  Decision decision;
  TimeEachCall(state, [&] { return decision.band.IsPopupAllowed(); });
}
BENCHMARK(BM_DecisionWithThousandAllowedSites);

// The same decision with the process's own option and brand values behind it.
void BM_DecisionWithProcessSettings(benchmark::State& state) {
  Decision decision;
  BandPopupState band(decision.lists, ProcessPopupBlockerSettings);
  auto fake = com::MakeObject<browser::fake::FakeBrowser>(browser::fake::FakeBrowser::Options{});
  (void)fake->Navigate(kPage, "");
  band.SetBrowser(com::ComPtr<browser::WebBrowser>(fake.get()));
  TimeEachCall(state, [&] { return band.IsPopupAllowed(); });
}
BENCHMARK(BM_DecisionWithProcessSettings);

// Baselines in the same run: a decision that stops at its first test (blocker off), and one
// string compare of the host with one entry.
void BM_BaselineDecisionBlockerOff(benchmark::State& state) {
  Decision decision;
  decision.settings.PopupBlockingEnabled = false;
  TimeEachCall(state, [&] { return decision.band.IsPopupAllowed(); });
}
BENCHMARK(BM_BaselineDecisionBlockerOff);

void BM_BaselineOneCompare(benchmark::State& state) {
  const std::string host = "www.unlisted-site.com";
  std::string entry = "site999.example-host.com";
  TimeEachCall(state, [&] {
    benchmark::DoNotOptimize(entry.data());
    return std::string_view(host).ends_with(entry);
  });
}
BENCHMARK(BM_BaselineOneCompare);

// The user allows the site shown (the blocker button's command): both lists read again, the
// site appended, both saved. The allow list holds N sites; between the timed calls the site is
// taken off again, so every call finds the same list.
void BM_AllowSiteWithAllowedSites(benchmark::State& state) {
  testing_support::Sandbox sandbox;
  std::vector<std::string> allowed;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    allowed.push_back("site" + std::to_string(i) + ".example-host.com");
  }
  const PopupListKeys keys{"b\\allow", "b\\block", "b\\history", "b\\options"};
  SaveNumberedValues(keys.allow_list, "Allowed", allowed);
  PopupLists lists(keys);
  PopupBlockerSettings settings{false, true, true, false};
  BandPopupState band(lists, [&] { return settings; });
  auto page = com::MakeObject<browser::fake::FakeBrowser>(browser::fake::FakeBrowser::Options{});
  (void)page->Navigate(kPage, "");
  band.SetBrowser(com::ComPtr<browser::WebBrowser>(page.get()));
  for (auto _ : state) {
    if (!AllowCurrentSite(band)) state.SkipWithError("the site was not allowed");
    state.PauseTiming();
    (void)BlockCurrentSite(band);
    state.ResumeTiming();
  }
  if (LoadNumberedValues(keys.allow_list, "Allowed").size() != allowed.size()) {
    state.SkipWithError("the list did not come back to its size");
  }
  testing_support::ReportItems(state, state.range(0));
}
BENCHMARK(BM_AllowSiteWithAllowedSites)->Apply([](auto* b) { testing_support::ScaleSizes(b); });

}  // namespace
