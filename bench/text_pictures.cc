// Formatting and reading back one million numbers, dates and times by picture, each against
// the C library doing the same layout: snprintf (plus the grouping pass it lacks in the C
// locale), strftime, strtod and strptime. One benchmark iteration handles all million values.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "text/picture/string_deformat.h"
#include "text/picture/string_format.h"

namespace {

// Sets the picture formatter and its reader against C library calls on the same million values.
// Numbers(), Days() and Times() each generate a list once from a fixed seed, and the benchmarks
// share them. The reading benchmarks first turn those values into text outside the timed loop,
// then parse the text. Day and time numbers have to be converted to and from the C library's
// seconds, and that arithmetic is part of the C timings.
constexpr int kCount = 1000000;
// The day number of 1 January 1970; subtracting it from a day number gives days since the Unix
// epoch.
constexpr std::int32_t kEpochDay = 61730;

// Advances the caller's seed and returns it; unsigned arithmetic wraps, so the sequence is well
// defined and repeatable.
std::uint32_t Next(std::uint32_t& seed) { return seed = seed * 1103515245u + 12345u; }

const std::vector<double>& Numbers() {
  static const std::vector<double> numbers = [] {
    std::vector<double> v;
    std::uint32_t seed = 7;
    // Values run from -10000000.00 to 9999999.99. The longest, "-10,000,000.00", is exactly 14
    // characters and so still fits the picture's width.
    for (int i = 0; i < kCount; ++i)
      v.push_back((static_cast<double>(Next(seed) % 2000000000) - 1e9) / 100);
    return v;
  }();
  return numbers;
}

// Day numbers from 1970 to 2069 and time numbers of whole seconds.
const std::vector<std::int32_t>& Days() {
  static const std::vector<std::int32_t> days = [] {
    std::vector<std::int32_t> v;
    std::uint32_t seed = 11;
    for (int i = 0; i < kCount; ++i) v.push_back(kEpochDay + static_cast<int>(Next(seed) % 36524));
    return v;
  }();
  return days;
}

const std::vector<std::int32_t>& Times() {
  static const std::vector<std::int32_t> times = [] {
    std::vector<std::int32_t> v;
    std::uint32_t seed = 13;
    // A time number is hundredths of a second since midnight plus 1: midnight is 1 and noon, 43200
    // seconds, is 4320001.
    for (int i = 0; i < kCount; ++i) v.push_back(static_cast<int>(Next(seed) % 86400) * 100 + 1);
    return v;
  }();
  return times;
}

// What snprintf leaves out of "@N-14.2": groups of three, right-aligned in 14.
void GroupedC(char* out, double value) {
  // For -1234567.5 plain holds "-1234567.50", so n is 11 and whole is 7. Commas go in before
  // digits 1 and 4, counting from 0, where 6 and 3 digits remain, which gives "-1,234,567.50".
  char plain[64];
  int n = std::snprintf(plain, sizeof plain, "%.2f", value);
  // The comparison adds 1 for a negative number, so digits points past the minus sign.
  const char* digits = plain + (plain[0] == '-');
  // Relies on '.' as the decimal point, as in the C locale; with another one strchr would return
  // null.
  const int whole = static_cast<int>(std::strchr(digits, '.') - digits);
  char grouped[64];
  int g = 0;
  if (plain[0] == '-') grouped[g++] = '-';
  for (int i = 0; i < whole; ++i) {
    if (i > 0 && (whole - i) % 3 == 0) grouped[g++] = ',';
    grouped[g++] = digits[i];
  }
  // Copies the decimal point, the decimals and the terminating zero, which the final + 1 accounts
  // for: 4 bytes for ".50".
  std::memcpy(grouped + g, digits + whole, static_cast<size_t>(n - (digits - plain) - whole + 1));
  // The limit of 32 matches the size of the caller's buffer.
  std::snprintf(out, 32, "%14s", grouped);
}

void BM_FormatNumber_Picture(benchmark::State& state) {
  StringFormat format;
  for (auto _ : state)
    for (double v : Numbers()) benchmark::DoNotOptimize(format.FormatNumber(v, "@N-14.2"));
}

void BM_FormatNumber_Snprintf(benchmark::State& state) {
  char out[32];
  for (auto _ : state)
    for (double v : Numbers()) {
      GroupedC(out, v);
      benchmark::DoNotOptimize(out);
    }
}

void BM_FormatDate_Picture(benchmark::State& state) {
  StringFormat format;
  for (auto _ : state)
    for (std::int32_t d : Days()) benchmark::DoNotOptimize(format.FormatDate(d, "@D6"));
}

void BM_FormatDate_Strftime(benchmark::State& state) {
  char out[32];
  for (auto _ : state)
    for (std::int32_t d : Days()) {
      // Day 61731 becomes 86400 seconds, which gmtime_r turns into 2 January 1970. Working in UTC
      // keeps the local time zone from shifting the date.
      const std::time_t t = static_cast<std::time_t>(d - kEpochDay) * 86400;
      struct tm tm;
      gmtime_r(&t, &tm);
      benchmark::DoNotOptimize(std::strftime(out, sizeof out, "%d/%m/%Y", &tm));
    }
}

void BM_FormatTime_Picture(benchmark::State& state) {
  StringFormat format;
  for (auto _ : state)
    for (std::int32_t t : Times()) benchmark::DoNotOptimize(format.FormatTime(t, "@T4"));
}

void BM_FormatTime_Strftime(benchmark::State& state) {
  char out[32];
  for (auto _ : state)
    for (std::int32_t t : Times()) {
      // Undoes the time number: 4320001 becomes 43200, which prints as 12:00:00.
      const std::time_t seconds = (t - 1) / 100;
      struct tm tm;
      gmtime_r(&seconds, &tm);
      // The '-' in %-H is a glibc extension that drops the leading zero of the hour, as in
      // 9:05:00.
      benchmark::DoNotOptimize(std::strftime(out, sizeof out, "%-H:%M:%S", &tm));
    }
}

template <typename Make>
std::vector<std::string> Texts(Make make) {
  // The list is finished before a benchmark enters its timed loop, so making the texts costs the
  // readers nothing.
  std::vector<std::string> texts;
  texts.reserve(kCount);
  for (int i = 0; i < kCount; ++i) texts.push_back(make(i));
  return texts;
}

void BM_ReadNumber_Picture(benchmark::State& state) {
  StringFormat format;
  const auto texts = Texts([&](int i) { return format.FormatNumber(Numbers()[i], "@N-14.2"); });
  StringDeformat deformat;
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(deformat.DeformatNumber(t, "@N-14.2"));
}

void BM_ReadNumber_Strtod(benchmark::State& state) {
  // These texts carry no commas, because strtod stops at the first character that cannot belong to
  // a number.
  const auto texts = Texts([](int i) {
    char out[32];
    std::snprintf(out, sizeof out, "%.2f", Numbers()[i]);
    return std::string(out);
  });
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
}

void BM_ReadDate_Picture(benchmark::State& state) {
  StringFormat format;
  const auto texts = Texts([&](int i) { return format.FormatDate(Days()[i], "@D6"); });
  StringDeformat deformat;
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(deformat.DeformatDate(t, "@D6"));
}

void BM_ReadDate_Strptime(benchmark::State& state) {
  StringFormat format;
  const auto texts = Texts([&](int i) { return format.FormatDate(Days()[i], "@D6"); });
  for (auto _ : state)
    for (const std::string& t : texts) {
      // strptime sets only the fields its format names, while timegm also reads the hours, minutes
      // and seconds, so they must start at zero.
      struct tm tm = {};
      strptime(t.c_str(), "%d/%m/%Y", &tm);
      // The reverse of the formatting side: 02/01/1970 gives 86400 seconds, then day 1, then
      // 61731.
      benchmark::DoNotOptimize(timegm(&tm) / 86400 + kEpochDay);
    }
}

void BM_ReadTime_Picture(benchmark::State& state) {
  StringFormat format;
  const auto texts = Texts([&](int i) { return format.FormatTime(Times()[i], "@T4"); });
  StringDeformat deformat;
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(deformat.DeformatTime(t, "@T4"));
}

void BM_ReadTime_Strptime(benchmark::State& state) {
  StringFormat format;
  const auto texts = Texts([&](int i) { return format.FormatTime(Times()[i], "@T4"); });
  for (auto _ : state)
    for (const std::string& t : texts) {
      struct tm tm = {};
      // %H also accepts an hour of one digit, so texts without a leading zero can be read.
      strptime(t.c_str(), "%H:%M:%S", &tm);
      // An hour is 360000 hundredths and a minute 6000, so 1:02:03 gives 360000 + 12000 + 300 + 1
      // = 372301.
      benchmark::DoNotOptimize(tm.tm_hour * 360000 + tm.tm_min * 6000 + tm.tm_sec * 100 + 1);
    }
}

}  // namespace

// An iteration covers a million values, so a result in milliseconds reads directly as nanoseconds
// per value: 250 ms is 250 ns each.
BENCHMARK(BM_FormatNumber_Picture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatNumber_Snprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatDate_Picture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatDate_Strftime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatTime_Picture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatTime_Strftime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNumber_Picture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNumber_Strtod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDate_Picture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDate_Strptime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTime_Picture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTime_Strptime)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
