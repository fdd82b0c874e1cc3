/*
 * Checks random text and GUID generation on a Corvex object. Random output cannot be compared with
 * a fixed text, so the tests check properties instead: length, allowed characters, fixed layout
 * bits and the absence of duplicates. Two of the tests run eight threads, one with a shared object
 * and one with an object per thread, and gather the results in a set after joining.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "text/corvex.h"

namespace {

// Empty text passes, because nothing is found outside the alphabet; the row loop below therefore
// checks the length separately.
bool OnlyFrom(const std::string& text, std::string_view alphabet) {
  return text.find_first_not_of(alphabet) == std::string::npos;
}

constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

TEST(Random, AlphabetsByFlags) {
  struct Row {
    int length;
    int flags;
    std::string alphabet;
    std::string allowed;
  };
  // The flags do not simply add alphabets: 0x20 alone draws hexadecimal digits, while 0x22 draws
  // lowercase letters. Trailing blanks of a custom alphabet are not drawn, and no flags with no
  // alphabet falls back to capitals.
  const Row rows[] = {
      {200, 0x40, "", "GCAT"},
      {200, 0x41, "", std::string(kCapitals)},
      {200, 0x22, "", "abcdefghijklmnopqrstuvwxyz"},
      {200, 0x20, "", "ABCDEF0123456789"},
      {200, 0, "xy  ", "xy"},
      {200, 4 | 0x200, "", " 0123456789"},
      {200, 0x10, "", "!@#$^&*()-_+={}[]:;,.`~"},
      {200, 0, "", std::string(kCapitals)},
  };
  for (const Row& row : rows) {
    Corvex s;
    ASSERT_EQ(s.SetRandom(row.length, row.flags, row.alphabet), 0);
    EXPECT_EQ(s.Len(), row.length);
    EXPECT_TRUE(OnlyFrom(s.GetValue(), row.allowed))
        << "flags " << row.flags << ": " << s.GetValue();
  }
  Corvex s;
  // The flags 8 + 4 shape the text by position: one capital first, then nine digits.
  s.SetRandom(10, 8 + 4);
  std::string text = s.GetValue();
  EXPECT_TRUE(OnlyFrom(text.substr(0, 1), kCapitals)) << text;
  EXPECT_TRUE(OnlyFrom(text.substr(1), kDigits)) << text;

  // If zero bytes were as likely as the other 255 values, 4000 draws would hold about 15 of them,
  // so finding none is a meaningful result.
  s.SetRandom(4000, 0x100);
  EXPECT_EQ(s.GetValue().find('\0'), std::string::npos);
  EXPECT_EQ(s.Random(0, 1), "");
  // A length of 0 answers 1 instead of 0, and still replaces the earlier 4000 bytes with an empty
  // value.
  EXPECT_EQ(s.SetRandom(0, 1), 1);
  EXPECT_EQ(s.Len(), 0);
}

TEST(Random, MakeGuidFromManyThreadsOnOneObjectNeverRepeats) {
  Corvex shared;
  constexpr int kThreads = 8;
  constexpr int kEach = 2000;
  // Sized before the threads start, so the outer vector never reallocates under them. Each thread
  // appends to its own element, which leaves the shared object as the one thing they contend for.
  std::vector<std::vector<std::string>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&shared, &made, t] {
      for (int i = 0; i < kEach; ++i)
        made[static_cast<std::size_t>(t)].push_back(shared.MakeGuid(16, 5));
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<std::string> all;
  for (const auto& list : made) {
    for (const std::string& guid : list) {
      ASSERT_EQ(guid.size(), 16u);
      ASSERT_TRUE(OnlyFrom(guid, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) << guid;
      all.insert(guid);
    }
  }
  // The set drops duplicates, so a single repeated GUID would make it smaller than 8 * 2000 =
  // 16000.
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
  EXPECT_EQ(shared.Len(), 16);
}

TEST(Random, Guid4AndGuid7Layouts) {
  Corvex s;
  std::string v4 = s.MakeGuid4(0);
  ASSERT_EQ(v4.size(), 16u);
  // The high half of byte 6 holds the version and the top two bits of byte 8 hold the variant; the
  // masks leave out the random bits beside them.
  EXPECT_EQ(static_cast<unsigned char>(v4[6]) & 0xF0, 0x40);
  EXPECT_EQ(static_cast<unsigned char>(v4[8]) & 0xC0, 0x80);
  std::string text = s.MakeGuid4(1);
  EXPECT_EQ(text.size(), 36u);
  // Index 14 opens the third group: 8 digits, a dash, 4 digits and another dash come before it.
  EXPECT_EQ(text[14], '4');
  EXPECT_EQ(s.GetValue(), text);

  // Joins 18 counter bits: 4 from byte 6, 8 from byte 7 and 6 from byte 8. Bytes 0x71, 0x02, 0x83
  // give 16384 + 128 + 3 = 16515. The masks remove the version and variant, and also the ones that
  // widening a negative char puts above byte 8.
  auto counterOf = [](const std::string& g) {
    return (static_cast<unsigned>(g[6]) & 0x0F) << 14 | static_cast<unsigned char>(g[7]) << 6 |
           (static_cast<unsigned>(g[8]) & 0x3F);
  };
  // The clock is read on both sides of the two GUIDs, so the time inside the first must lie
  // between the readings.
  std::uint64_t before = static_cast<std::uint64_t>(s.GetElapsedTimeUtc());
  std::string first = s.MakeGuid7(0);
  std::string second = s.MakeGuid7(0);
  std::uint64_t after = static_cast<std::uint64_t>(s.GetElapsedTimeUtc());
  ASSERT_EQ(first.size(), 16u);
  // The first six bytes are the time with the highest byte first, so each step shifts the sum up
  // by 8 bits.
  std::uint64_t millis = 0;
  for (int k = 0; k < 6; ++k)
    millis = millis << 8 | static_cast<unsigned char>(first[static_cast<std::size_t>(k)]);
  EXPECT_GE(millis, before);
  EXPECT_LE(millis, after);
  EXPECT_EQ(static_cast<unsigned char>(first[6]) & 0xF0, 0x70);
  EXPECT_EQ(static_cast<unsigned char>(first[8]) & 0xC0, 0x80);
  // The counters are comparable only within the same millisecond. A second counter of 128 or less
  // is left out, because a wrap back to the start would look like a step backwards.
  if (first.substr(0, 6) == second.substr(0, 6) && counterOf(second) > 128) {
    EXPECT_GT(counterOf(second), counterOf(first));
  }
  EXPECT_EQ(s.MakeGuid7(265).size(), 34u);
}

TEST(Random, GuidsFromManyThreadsAreUnique) {
  constexpr int kThreads = 8;
  constexpr int kEach = 2000;
  std::vector<std::vector<std::string>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&made, t] {
      // With an object per thread, uniqueness cannot rest on state kept in one shared object. Even
      // rounds make version 4 and odd rounds version 7, so both kinds are made concurrently.
      Corvex own;
      for (int i = 0; i < kEach; ++i) {
        made[static_cast<std::size_t>(t)].push_back(i % 2 == 0 ? own.MakeGuid4(0)
                                                               : own.MakeGuid7(0));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<std::string> all;
  for (const auto& list : made) all.insert(list.begin(), list.end());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

}  // namespace
