// Appending 256 MiB in 64-byte pieces: Corvex next to std::string.
#include <benchmark/benchmark.h>

#include <string>

#include "text/corvex.h"

namespace {

// Builds a 256 MiB string from 64-byte pieces, 4194304 appends per iteration, once with Corvex and
// once with std::string. Each iteration starts with an empty object and reserves nothing, so the
// cost of growing the storage, and of freeing it at the end, is part of the time.
constexpr size_t kTotal = 256u << 20;
const std::string kPiece(64, 'p');

void BM_CorvexAppend(benchmark::State& state) {
  for (auto _ : state) {
    Corvex s;
    for (size_t n = 0; n < kTotal; n += kPiece.size()) s.Append(kPiece);
    benchmark::DoNotOptimize(s.Value.Address);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

void BM_StdStringAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (size_t n = 0; n < kTotal; n += kPiece.size()) s.append(kPiece);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

BENCHMARK(BM_CorvexAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStringAppend)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
