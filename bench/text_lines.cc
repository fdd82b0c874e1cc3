// Splitting a value into lines and joining them again: the time per line should be the same at
// 10 thousand and at 1 million lines. The argument is the number of lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "text/corvex.h"

namespace {

// Lines of 4 to 27 bytes joined by CR LF; every fifth holds a comma and is quoted with '"'.
std::string Text(int64_t lines, bool quoted) {
  std::string text;
  std::uint32_t seed = 12345;
  for (int64_t n = 0; n < lines; ++n) {
    seed = seed * 1103515245u + 12345u;
    if (n > 0) text += quoted ? "," : "\r\n";
    bool comma = quoted && n % 5 == 0;
    if (comma) text += '"';
    text.append(4 + (seed >> 16) % 24, static_cast<char>('a' + n % 26));
    if (comma) text += "\",x";
  }
  return text;
}

void PerLine(benchmark::State& state) {
  state.counters["per_line"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Split(benchmark::State& state, bool quoted) {
  Corvex s(Text(state.range(0), quoted));
  for (auto _ : state) {
    if (quoted) {
      s.Split(",", "\"", "", 1);
    } else {
      s.Split("\r\n");
    }
    benchmark::DoNotOptimize(s.Records());
  }
  PerLine(state);
}

void BM_Join(benchmark::State& state, bool quoted) {
  Corvex s(Text(state.range(0), quoted));
  s.Split(quoted ? "," : "\r\n", quoted ? "\"" : "", "", 1);
  for (auto _ : state) {
    if (quoted) {
      s.Join(",", "\"", "", 2);
    } else {
      s.Join("\r\n");
    }
    benchmark::DoNotOptimize(s.Len());
  }
  PerLine(state);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Split, plain, false)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Split, quoted, true)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Join, plain, false)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Join, quoted, true)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
