#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "search/fake_search_field.h"
#include "search/run_search.h"
#include "search/search_history.h"
#include "search/smart_match.h"
#include "testing/sandbox.h"
#include "testing/scale_benchmark.h"

namespace {

SearchFieldSpec Field(const std::string& name, const std::string& placeholder,
                      std::uint32_t flags = 0) {
  SearchFieldSpec spec;
  spec.name = name;
  spec.urlsubstitute = placeholder;
  spec.flags = flags;
  return spec;
}

// A three-field engine like the brand's people search: terms, a region choice, a person's name.
struct Toolbar {
  explicit Toolbar(bool remember) {
    engine.id = "people";
    engine.url = "http://search.example/find?q=%q&region=%r&first=%n_first&last=%n_last&src=tb";
    engine.fields = {Field("terms", "%q"), Field("region", "%r", kFieldNoUrlEncode),
                     Field("name", "%n", kFieldLastCommaFirst)};
    engine.fields[0].required = true;
    engine.fields[0].primary = true;
    engine.fields[0].smartMatch = {{"[?&]query=([^&]*)", 1}, {"[?&]q=([^&]*)", 1}};
    engine.fields[1].smartMatch = {{"[?&]region=([^&]*)", 1}};
    engine.fields[2].smartMatch = {{"[?&]last=([^&]*)", 2}};
    if (remember) {
      engine.fields[0].historysize = 20;
      for (auto& spec : engine.fields) spec.persistlast = true;
    }
    const char* values[] = {"cheap flights & hotels", "eu-west", "Smith, John"};
    for (std::size_t i = 0; i < engine.fields.size(); ++i) {
      owned.push_back(std::make_unique<FakeSearchField>(engine, i, values[i]));
      fields.push_back(owned.back().get());
    }
  }
  SearchEngine engine;
  std::vector<std::unique_ptr<FakeSearchField>> owned;
  std::vector<CSearchField*> fields;
};

// A search results address of about 2 KB whose query sits behind long tracking parameters.
std::string LongResultsAddress() {
  std::string address = "http://search.example/find?";
  for (int i = 0; address.size() < 1900; ++i) {
    address += "tracking" + std::to_string(i) + "=abcdefghijklmnopqrstuvwxyz0123456789&";
  }
  address += "region=eu-west&last=Sm%2520ith&q=cheap+flights+%26+hotels";
  return address;
}

// Baseline: one plain scan over the template, which any address build must at least do.
void BM_TemplateFindBaseline(benchmark::State& state) {
  Toolbar toolbar(false);
  for (auto _ : state) benchmark::DoNotOptimize(toolbar.engine.url.find("%n_last"));
}
BENCHMARK(BM_TemplateFindBaseline);

void BM_RunSearch(benchmark::State& state) {
  Toolbar toolbar(false);
  std::string opened;
  for (auto _ : state) {
    RunSearch(&toolbar.engine, toolbar.fields,
              [&](const std::string& address) { opened = address; });
    benchmark::DoNotOptimize(opened.data());
  }
}
BENCHMARK(BM_RunSearch);

// The same search with every field's last value and the terms' history written to a real
// store, as a search does when the brand remembers them.
void BM_RunSearchRemembering(benchmark::State& state) {
  testing_support::Sandbox sandbox;
  Toolbar toolbar(true);
  std::string opened;
  for (auto _ : state) {
    RunSearch(&toolbar.engine, toolbar.fields,
              [&](const std::string& address) { opened = address; });
    benchmark::DoNotOptimize(opened.data());
  }
}
BENCHMARK(BM_RunSearchRemembering)->Unit(benchmark::kMicrosecond);

// Baseline: a plain find of the query key over the same 2 KB address.
void BM_AddressFindBaseline(benchmark::State& state) {
  const std::string address = LongResultsAddress();
  for (auto _ : state) benchmark::DoNotOptimize(address.find("&q="));
}
BENCHMARK(BM_AddressFindBaseline);

void BM_ApplySmartMatch(benchmark::State& state) {
  Toolbar toolbar(false);
  const std::string address = LongResultsAddress();
  int refreshes = 0;
  for (auto _ : state) {
    ApplySmartMatch(address, toolbar.fields, [&] { ++refreshes; });
  }
  if (toolbar.owned[0]->Value() != "cheap flights & hotels" ||
      toolbar.owned[2]->Value() != "Sm ith")
    state.SkipWithError("smart matching found the wrong query");
  benchmark::DoNotOptimize(refreshes);
}
BENCHMARK(BM_ApplySmartMatch)->Unit(benchmark::kMicrosecond);

// A text field's history as a window loads it and a search writes it back, for a brand history
// size of N with ten past searches stored: the cost should follow what is stored, not the size.
void BM_SearchHistoryLoadAndSaveForHistorySize(benchmark::State& state) {
  testing_support::Sandbox sandbox;
  const auto size = static_cast<std::uint32_t>(state.range(0));
  const std::string key = FieldHistoryKeyPath("web", "terms");
  {
    SearchHistoryList stored;
    for (int i = 0; i < 10; ++i) stored.Save(key, size, "search " + std::to_string(i));
  }
  for (auto _ : state) {
    SearchHistoryList list;
    list.Load(key, size);
    list.Save(key, size, "search 0");
    if (list.entries().size() != std::min<std::size_t>(10, size)) {
      state.SkipWithError("the history did not load");
    }
  }
  testing_support::ReportItems(state, state.range(0));
}
BENCHMARK(BM_SearchHistoryLoadAndSaveForHistorySize)->Apply([](auto* b) {
  testing_support::ScaleSizes(b);
});

}  // namespace
