#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "support/sha1.h"

namespace {

// Baseline: touching the same bytes once with memchr, so the digest's cost reads against the
// cost of merely streaming the input.
void BM_ScanBaseline(benchmark::State& state) {
  const std::string data(static_cast<std::size_t>(state.range(0)), 'a');
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memchr(data.data(), 'b', data.size()));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanBaseline)->Arg(64)->Arg(4096);

// A cache file name is the digest of an address: typically under a hundred bytes.
void BM_Sha1(benchmark::State& state) {
  const std::string data(static_cast<std::size_t>(state.range(0)), 'a');
  char text[41];
  for (auto _ : state) {
    CSHA1 sha;
    sha.Update(data.data(), data.size());
    sha.Final();
    text[0] = '\0';
    sha.ReportHash(text);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha1)->Arg(64)->Arg(4096);

}  // namespace
