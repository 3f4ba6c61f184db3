// What a smart-match rule costs on a typical search address. The baselines in the same run are
// the interpreter path of the same pattern and a plain substring search for the query key.

#include <string>

#include <benchmark/benchmark.h>

#include "platform/regex/regex.h"

namespace {

const std::string kAddress =
    "http://www.example.com/search?hl=en&source=hp&ie=UTF-8&oe=UTF-8&client=toolbar&channel=web"
    "&q=weather+in+lisbon+tomorrow&btnG=Search&aq=f&oq=";
constexpr const char* kRule = "[?&]q=([^&]*)";

void SearchRule(benchmark::State& state, platform::regex::Jit jit) {
  auto regex = platform::regex::Regex::Compile(kRule, nullptr, jit);
  if (!regex.ok()) {
    state.SkipWithError("pattern did not compile");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(regex->Search(kAddress));
}

void BM_SearchMachineCode(benchmark::State& state) {
  SearchRule(state, platform::regex::Jit::kIfAvailable);
}
void BM_SearchInterpreter(benchmark::State& state) {
  SearchRule(state, platform::regex::Jit::kOff);
}

void BM_BaselineSubstringFind(benchmark::State& state) {
  for (auto _ : state) {
    const std::size_t at = kAddress.find("&q=");
    const std::size_t end = kAddress.find('&', at + 3);
    benchmark::DoNotOptimize(kAddress.substr(at + 3, end - at - 3));
  }
}

void BM_Compile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::regex::Regex::Compile(kRule));
}

BENCHMARK(BM_SearchMachineCode);
BENCHMARK(BM_SearchInterpreter);
BENCHMARK(BM_BaselineSubstringFind);
BENCHMARK(BM_Compile);

}  // namespace
