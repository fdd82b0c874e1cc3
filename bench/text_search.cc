// Searching, replacing and wrapping large values: each should cost the same per MiB at 1 MiB
// and at 64 MiB. The argument is the value's size in MiB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "text/corvex.h"

namespace {

// Words of 1 to 9 letters between single spaces, with 'ab' at most word starts.
std::string Words(size_t size) {
  std::string text;
  text.reserve(size);
  std::uint32_t seed = 12345;
  while (text.size() < size) {
    seed = seed * 1103515245u + 12345u;
    size_t length = 1 + (seed >> 16) % 9;
    // The low bit of this generator flips at every step, so the word starts alternate: "cd", "ab",
    // "cd" and so on.
    text += (seed & 1) != 0 ? "ab" : "cd";
    // These letters run from 'c' to 'v', so 'ab' occurs only at a word start and 'z' nowhere at
    // all.
    for (size_t i = 0; i < length; ++i)
      text.push_back(static_cast<char>('c' + (seed >> (i + 3)) % 20));
    text.push_back(' ');
  }
  text.resize(size);
  return text;
}

// The shift turns MiB into bytes: 64 becomes 67108864.
size_t Bytes(const benchmark::State& state) { return static_cast<size_t>(state.range(0)) << 20; }

void Finish(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(state)));
}

void BM_Instring(benchmark::State& state, int noCase) {
  Corvex s(Words(Bytes(state)));
  // "abzzq" cannot occur, since the text has no 'z'. The search gets many partial matches on "ab"
  // but no hit that would end it early.
  for (auto _ : state) benchmark::DoNotOptimize(s.Instring("abzzq", 1, 1, 0, noCase));
  Finish(state);
}

void BM_Replace(benchmark::State& state, const char* newText) {
  const std::string text = Words(Bytes(state));
  Corvex s;
  for (auto _ : state) {
    state.PauseTiming();
    // Replacing changes the value, so each iteration starts from the original text, loaded with
    // the clock stopped.
    s.SetValue(text);
    state.ResumeTiming();
    benchmark::DoNotOptimize(s.Replace("ab", newText));
  }
  Finish(state);
}

void BM_WrapText(benchmark::State& state) {
  const std::string text = Words(Bytes(state));
  Corvex s;
  for (auto _ : state) {
    state.PauseTiming();
    s.SetValue(text);
    state.ResumeTiming();
    s.WrapText(72, 0, 0);
  }
  Finish(state);
}

BENCHMARK_CAPTURE(BM_Instring, case_sensitive, 0)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Instring, no_case, 1)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);
// The three cases replace two bytes by one, two and three, so the value shrinks, keeps its size or
// grows.
BENCHMARK_CAPTURE(BM_Replace, shorter, "x")->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Replace, same_size, "xy")->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Replace, longer, "xyz")->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapText)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
