#pragma once

// Sizes for the benchmarks that show how a cost grows with the user's data: 10, 1,000 and
// 100,000 items (only the first two in scripts/bench.sh --quick), with Google Benchmark's fit of
// the growth (the BigO and RMS rows) and the cost per item as a counter, so that the rows of one
// run compare directly.
#include <stdlib.h>

#include <cstdint>

#include <benchmark/benchmark.h>

namespace testing_support {

inline bool QuickBenchmarkRun() {
  const char* quick = getenv("OSTRIN_BENCH_QUICK");
  return quick != nullptr && *quick != '\0' && *quick != '0';
}

// `largest` lowers the top size for a case whose parts have a known cost of their own beyond
// this code (noted where used).
inline void ScaleSizes(benchmark::internal::Benchmark* bench, std::int64_t largest = 100000) {
  bench->Arg(10)->Arg(1000);
  if (!QuickBenchmarkRun()) bench->Arg(largest);
  bench->Complexity()->Unit(benchmark::kMillisecond);
  if (QuickBenchmarkRun()) bench->Iterations(1);
}

// Counts the items of the case, for the fit and the time-per-item counter.
inline void ReportItems(benchmark::State& state, std::int64_t items) {
  state.SetComplexityN(items);
  state.counters["per_item"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

}  // namespace testing_support
