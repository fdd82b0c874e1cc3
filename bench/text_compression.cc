// gzip, gunzip and MD5 of 64 MiB of text: Corvex next to calling zlib and OpenSSL directly.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "text/corvex.h"

namespace {

// Compares Corvex with direct library calls on the same 64 MiB of generated text. Text() and
// Compressed() build their strings on first use and share them between benchmarks, so both sides
// of each pair read identical bytes. Compressed() is made by Corvex, and the zlib inflate
// benchmark reads that same stream.
constexpr std::size_t kTotal = 64u << 20;

const std::string& Text() {
  static const std::string text = [] {
    std::string t;
    t.reserve(kTotal + 128);
    for (unsigned line = 0; t.size() < kTotal; ++line) {
      t += "record " + std::to_string(line * 2654435761u % 1000003) +
           ": the quick brown fox jumps over the lazy dog, " + std::to_string(line) + "\n";
    }
    t.resize(kTotal);
    return t;
  }();
  return text;
}

const std::string& Compressed() {
  static const std::string compressed = [] {
    Corvex s(Text());
    s.GZip(-1);
    return s.GetValue();
  }();
  return compressed;
}

void Processed(benchmark::State& state) {
  // The uncompressed size is used in both directions, so the gunzip rates count bytes produced
  // rather than bytes read.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
}

void BM_CorvexGZip(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Corvex s(Text());
    state.ResumeTiming();
    benchmark::DoNotOptimize(s.GZip(-1));
  }
  Processed(state);
}

void BM_ZlibDeflate(benchmark::State& state) {
  const std::string& text = Text();
  for (auto _ : state) {
    z_stream stream{};
    // 31 is a 15-bit window plus 16, which asks zlib for a gzip header and trailer; 9 is the
    // highest memory level.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. A buffer of that size lets the single Z_FINISH
    // call below write the whole result.
    std::vector<Bytef> out(deflateBound(&stream, text.size()));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    benchmark::DoNotOptimize(deflate(&stream, Z_FINISH));
    deflateEnd(&stream);
  }
  Processed(state);
}

void BM_CorvexGunzip(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Corvex s(Compressed());
    state.ResumeTiming();
    benchmark::DoNotOptimize(s.Gunzip(0));
  }
  Processed(state);
}

void BM_ZlibInflate(benchmark::State& state) {
  const std::string& compressed = Compressed();
  for (auto _ : state) {
    // The stream expands to exactly kTotal bytes, so one inflate call has room for everything.
    // Filling the vector with zeros is part of the measured time.
    std::vector<Bytef> out(kTotal);
    z_stream stream{};
    // 47 is a 15-bit window plus 32, which makes zlib detect a gzip or zlib header by itself.
    inflateInit2(&stream, 47);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    benchmark::DoNotOptimize(inflate(&stream, Z_SYNC_FLUSH));
    inflateEnd(&stream);
  }
  Processed(state);
}

void BM_CorvexMD5(benchmark::State& state) {
  Corvex s(Text());
  for (auto _ : state) benchmark::DoNotOptimize(s.MD5(1));
  Processed(state);
}

void BM_OpenSslMD5(benchmark::State& state) {
  const std::string& text = Text();
  for (auto _ : state) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
  Processed(state);
}

BENCHMARK(BM_CorvexGZip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorvexGunzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorvexMD5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslMD5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
