// UTF-8 -> UTF-16 -> UTF-8 over 64 MiB: Corvex's conversions (each into a new buffer) and the
// code-page calls under them, next to iconv doing the same.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "platform/win32/code_pages.h"
#include "text/corvex.h"

namespace {

// Measures the round trip from UTF-8 to UTF-16 and back in three ways: through Corvex objects,
// through the bare code-page calls, and through iconv. All three take their text from Sample(),
// chosen by the benchmark argument, and rate themselves by the UTF-8 bytes read. The last two
// write into buffers made before the loop, so allocation stays out of their times.
constexpr size_t kTotal = 64u << 20;

// Mostly ASCII (one accented letter in 41 bytes), or Cyrillic words.
std::string Repeated(const std::string& piece) {
  // Only whole pieces are added, so no character is cut in half; the result may be slightly
  // shorter than kTotal.
  std::string text;
  while (text.size() + piece.size() <= kTotal) text += piece;
  return text;
}

const std::string& Sample(int kind) {
  static const std::string ascii = Repeated("The quick brown fox jumps over the caf\xC3\xA9. ");
  static const std::string cyrillic =
      Repeated("\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 ");
  return kind == 0 ? ascii : cyrillic;
}

void BM_CorvexRoundTrip(benchmark::State& state) {
  const std::string& text = Sample(static_cast<int>(state.range(0)));
  Corvex s;
  for (auto _ : state) {
    state.PauseTiming();
    s.SetValue(text);
    // The text just loaded is UTF-8, so the label is set to match before the first conversion.
    s.Encoding = Corvex::kUtf8;
    state.ResumeTiming();
    s.ToUnicode(Corvex::kUtf16);
    s.ToUnicode(Corvex::kUtf8);
    benchmark::DoNotOptimize(s.Value.Address);
  }
  // Looks at the last iteration's result only, after timing has ended; a mismatch is reported as
  // an error.
  if (s.GetValue() != text) state.SkipWithError("round trip changed the text");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The code-page calls alone, into buffers made once, as iconv gets them below.
void BM_CodePageCallsRoundTrip(benchmark::State& state) {
  const std::string& text = Sample(static_cast<int>(state.range(0)));
  int length = static_cast<int>(text.size());
  // UTF-8 never decodes to more UTF-16 units than it has bytes: one unit for up to three bytes,
  // two units for four.
  std::vector<WCHAR> wide(text.size());
  // Three bytes is the most a single UTF-16 unit can need in UTF-8.
  std::vector<char> back(3 * text.size());
  for (auto _ : state) {
    int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), length);
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, back.data(),
                                static_cast<int>(back.size()), nullptr, nullptr);
    benchmark::DoNotOptimize(back.data());
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

size_t Iconv(iconv_t cd, const char* in, size_t length, std::vector<char>& out) {
  char* src = const_cast<char*>(in);
  size_t left = length;
  char* dst = out.data();
  size_t room = out.size();
  // With null buffers iconv only puts the descriptor back in its initial state, so nothing carries
  // over from the previous call.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  iconv(cd, &src, &left, &dst, &room);
  // iconv lowers room by what it writes, so the difference is the output length in bytes.
  return out.size() - room;
}

void BM_IconvRoundTrip(benchmark::State& state) {
  const std::string& text = Sample(static_cast<int>(state.range(0)));
  // Naming the byte order keeps iconv from putting a byte order mark before the text.
  iconv_t to16 = iconv_open("UTF-16LE", "UTF-8");
  iconv_t to8 = iconv_open("UTF-8", "UTF-16LE");
  std::vector<char> wide(2 * text.size());
  std::vector<char> back(text.size());
  for (auto _ : state) {
    size_t units = Iconv(to16, text.data(), text.size(), wide);
    size_t n = Iconv(to8, wide.data(), units, back);
    benchmark::DoNotOptimize(back.data());
    benchmark::DoNotOptimize(n);
  }
  iconv_close(to16);
  iconv_close(to8);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_CorvexRoundTrip)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"cyrillic"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodePageCallsRoundTrip)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"cyrillic"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvRoundTrip)->Arg(0)->Arg(1)->ArgNames({"cyrillic"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
