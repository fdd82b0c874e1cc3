// Throughput of the Corvex codecs: Base64 over 64 MiB, the others over 16 MiB of mixed text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "text/corvex.h"

namespace {

// Times each codec on a fresh copy of one fixed input. Every benchmark builds its input once, then
// hands it to Measure with a small lambda that makes the codec call. Measure reloads the Corvex
// object with the clock stopped and runs the lambda with it going. The two decoders read text that
// the matching encoder produced while the input was being built.
constexpr std::size_t kBase64Bytes = 64u << 20;
constexpr std::size_t kTextBytes = 16u << 20;

std::string RandomBytes(std::size_t n) {
  // The fixed seed gives the same bytes in every run, so results stay comparable.
  std::mt19937_64 engine(42);
  std::string bytes(n, '\0');
  // Only whole 8-byte words are written, so a tail of n % 8 bytes would stay zero; 64 MiB divides
  // evenly and leaves none.
  for (std::size_t i = 0; i + 8 <= n; i += 8) {
    std::uint64_t v = engine();
    std::memcpy(bytes.data() + i, &v, 8);
  }
  return bytes;
}

// Prose with the characters each codec has to escape, repeated to `n` bytes.
std::string MixedText(std::size_t n) {
  const std::string piece =
      "Caf\xC3\xA9 & cr\xC3\xA8me: \"quoted\" <b>bold</b> path/to/file.txt?x=1&y=2 "
      "tab\there&nbsp;&euro;5 &amp; 100% plain words to pad the line out a little.\r\n";
  std::string text;
  // The loop below overshoots n by less than one piece, so this reservation spares the string from
  // growing again.
  text.reserve(n + piece.size());
  while (text.size() < n) text += piece;
  text.resize(n);
  return text;
}

template <typename Run>
void Measure(benchmark::State& state, const std::string& input, Run run) {
  Corvex s;
  for (auto _ : state) {
    state.PauseTiming();
    // The codec works on the value inside s, so the input is loaded again for each iteration; the
    // pause keeps that copy out of the result.
    s.SetValue(input);
    state.ResumeTiming();
    run(s);
    benchmark::DoNotOptimize(s.Value.Address);
  }
  // Counts the bytes read, not those written, so an encoder that lengthens its text gets no credit
  // for the extra output.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void BM_Base64Encode(benchmark::State& state) {
  // The library may call this function several times while it settles on an iteration count; the
  // static keeps the input from being rebuilt each time.
  static const std::string input = RandomBytes(kBase64Bytes);
  Measure(state, input, [](Corvex& s) { s.Base64Encode(0); });
}

void BM_Base64EncodeOneLine(benchmark::State& state) {
  static const std::string input = RandomBytes(kBase64Bytes);
  Measure(state, input, [](Corvex& s) { s.Base64Encode(1); });
}

// Bytes processed count the encoded text read.
void BM_Base64Decode(benchmark::State& state) {
  static const std::string input = [] {
    Corvex s(RandomBytes(kBase64Bytes));
    s.Base64Encode(0);
    return s.GetValue();
  }();
  Measure(state, input, [](Corvex& s) { s.Base64Decode(); });
}

void BM_UrlEncode(benchmark::State& state) {
  static const std::string input = MixedText(kTextBytes);
  Measure(state, input, [](Corvex& s) { s.UrlEncode(80); });
}

void BM_UrlDecode(benchmark::State& state) {
  static const std::string input = [] {
    Corvex s(MixedText(kTextBytes));
    s.UrlEncode(0);
    return s.GetValue();
  }();
  Measure(state, input, [](Corvex& s) { s.UrlDecode(); });
}

void BM_JsonEncode(benchmark::State& state) {
  static const std::string input = MixedText(kTextBytes);
  Measure(state, input, [](Corvex& s) { s.JsonEncode(0); });
}

void BM_HtmlEntityToDec(benchmark::State& state) {
  static const std::string input = MixedText(kTextBytes);
  Measure(state, input, [](Corvex& s) { s.HtmlEntityToDec(); });
}

void BM_XmlEncode(benchmark::State& state) {
  static const std::string input = MixedText(kTextBytes);
  Measure(state, input, [](Corvex& s) { s.XmlEncode(1); });
}

BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64EncodeOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UrlEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UrlDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlEntityToDec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlEncode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
