/*
 * Pins down the C functions for strings, string lists, string multimaps and time records by
 * calling them directly. Several reads in a test go into one output string, which leaks nothing
 * only if each read clears the copy before it; the test then clears the last one itself. Calls
 * that should fail are checked for their 0 result, and some also for leaving the output as it was.
 */
#include <gtest/gtest.h>

#include "tests/support/cef_test_util.h"

namespace {

using cef_test::S;

TEST(CefStrings, SetCopiesOrPointsAndClearFreesThroughTheDtor) {
  std::u16string text = u"h\u00e9llo";
  cef_string_t owned{};
  ASSERT_EQ(cef_string_utf16_set(text.data(), text.size(), &owned, 1), 1);
  EXPECT_NE(owned.str, text.data());
  // A non-null dtor marks a string that owns its buffer. The borrowed string further down has
  // none, so clearing it must leave the characters to `text`.
  EXPECT_NE(owned.dtor, nullptr);
  EXPECT_EQ(std::u16string(owned.str, owned.length), text);

  // Setting again clears the old copy first (the sanitizer build catches a leak here).
  ASSERT_EQ(cef_string_utf16_set(text.data(), 1, &owned, 1), 1);
  EXPECT_EQ(owned.length, 1u);
  cef_string_utf16_clear(&owned);
  EXPECT_EQ(owned.str, nullptr);
  EXPECT_EQ(owned.length, 0u);

  cef_string_t borrowed{};
  cef_string_utf16_set(text.data(), text.size(), &borrowed, 0);
  EXPECT_EQ(borrowed.str, text.data());
  EXPECT_EQ(borrowed.dtor, nullptr);
  cef_string_utf16_clear(&borrowed);

  cef_string_userfree_t userfree = cef_string_userfree_utf16_alloc();
  cef_string_utf16_set(text.data(), text.size(), userfree, 1);
  // The struct itself is on the heap here, so this call has to free both the copied characters and
  // the struct. Null is accepted and does nothing.
  cef_string_userfree_utf16_free(userfree);
  cef_string_userfree_utf16_free(nullptr);
}

TEST(CefStrings, ListsKeepOrderAndAnswerZeroOutOfRange) {
  cef_string_list_t list = cef_string_list_alloc();
  // Each string is gone after its turn of the loop, so the reads below work only on copies that
  // the list made.
  for (std::u16string s : {u"one", u"", u"three"}) {
    cef_string_t r = S(s);
    cef_string_list_append(list, &r);
  }
  ASSERT_EQ(cef_string_list_size(list), 3u);
  cef_string_t out{};
  ASSERT_EQ(cef_string_list_value(list, 2, &out), 1);
  EXPECT_EQ(std::u16string(out.str, out.length), u"three");
  ASSERT_EQ(cef_string_list_value(list, 1, &out), 1);
  EXPECT_EQ(out.str, nullptr);  // an empty element
  EXPECT_EQ(cef_string_list_value(list, 3, &out), 0);

  // The copy shares nothing with its source: clearing the source leaves three elements in the
  // copy, and each list needs its own free.
  cef_string_list_t copy = cef_string_list_copy(list);
  cef_string_list_clear(list);
  EXPECT_EQ(cef_string_list_size(list), 0u);
  EXPECT_EQ(cef_string_list_size(copy), 3u);
  cef_string_list_free(copy);
  cef_string_list_free(list);
  cef_string_utf16_clear(&out);
}

TEST(CefStrings, MultimapKeepsRepeatedKeysInOrder) {
  cef_string_multimap_t map = cef_string_multimap_alloc();
  const std::pair<std::u16string, std::u16string> pairs[] = {
      {u"Accept", u"text/html"}, {u"Cookie", u"a=1"}, {u"Accept", u"*/*"}};
  for (const auto& [k, v] : pairs) {
    cef_string_t key = S(k), value = S(v);
    ASSERT_EQ(cef_string_multimap_append(map, &key, &value), 1);
  }
  std::u16string accept = u"Accept";
  cef_string_t key = S(accept);
  EXPECT_EQ(cef_string_multimap_size(map), 3u);
  EXPECT_EQ(cef_string_multimap_find_count(map, &key), 2u);
  cef_string_t out{};
  ASSERT_EQ(cef_string_multimap_enumerate(map, &key, 1, &out), 1);
  EXPECT_EQ(std::u16string(out.str, out.length), u"*/*");
  EXPECT_EQ(cef_string_multimap_enumerate(map, &key, 2, &out), 0);
  // Here the index runs over the whole map in the order of the appends, so 1 is the Cookie entry
  // that stands between the two Accept entries.
  ASSERT_EQ(cef_string_multimap_key(map, 1, &out), 1);
  EXPECT_EQ(std::u16string(out.str, out.length), u"Cookie");
  ASSERT_EQ(cef_string_multimap_value(map, 0, &out), 1);
  EXPECT_EQ(std::u16string(out.str, out.length), u"text/html");
  EXPECT_EQ(cef_string_multimap_value(map, 3, &out), 0);
  cef_string_utf16_clear(&out);
  cef_string_multimap_clear(map);
  EXPECT_EQ(cef_string_multimap_size(map), 0u);
  cef_string_multimap_free(map);
}

TEST(CefTime, EpochSecondsAndRecordsConvertBothWays) {
  struct Row {
    double seconds;
    cef_time_t record;  // year, month, weekday, day, hour, minute, second, millisecond
  };
  // 951782400.25 falls on the leap day of 2000, a Tuesday (2, with Sunday as 0), and its fraction
  // gives 250 ms. A negative time rounds down: -1.5 becomes second -2, which is 23:59:58 on the
  // last day of 1969, plus 500 ms.
  const Row rows[] = {
      {0.0, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {951782400.25, {2000, 2, 2, 29, 0, 0, 0, 250}},
      {1700000000.999, {2023, 11, 2, 14, 22, 13, 20, 999}},
      {-1.5, {1969, 12, 3, 31, 23, 59, 58, 500}},
  };
  for (const Row& row : rows) {
    cef_time_t t{};
    ASSERT_EQ(cef_time_from_doublet(row.seconds, &t), 1) << row.seconds;
    EXPECT_EQ(t.year, row.record.year) << row.seconds;
    EXPECT_EQ(t.month, row.record.month) << row.seconds;
    EXPECT_EQ(t.day_of_week, row.record.day_of_week) << row.seconds;
    EXPECT_EQ(t.day_of_month, row.record.day_of_month) << row.seconds;
    EXPECT_EQ(t.hour * 3600 + t.minute * 60 + t.second,
              row.record.hour * 3600 + row.record.minute * 60 + row.record.second)
        << row.seconds;
    EXPECT_EQ(t.millisecond, row.record.millisecond) << row.seconds;
    double back = 0;
    ASSERT_EQ(cef_time_to_doublet(&t, &back), 1);
    // A record holds whole milliseconds, so the way back may be off by up to half of one.
    EXPECT_NEAR(back, row.seconds, 0.0005) << row.seconds;
  }
}

TEST(CefTime, OutOfRangeRecordsAreRefused) {
  // Each row breaks one bound: month 13, 30 February, hour 24, millisecond 1000, and a year too
  // early to be accepted.
  const cef_time_t bad[] = {
      {2023, 13, 0, 1, 0, 0, 0, 0}, {2023, 2, 0, 30, 0, 0, 0, 0}, {2023, 1, 0, 1, 24, 0, 0, 0},
      {2023, 1, 0, 1, 0, 0, 0, 1000}, {1500, 1, 0, 1, 0, 0, 0, 0}};
  for (const cef_time_t& t : bad) {
    // A value no conversion here would give, so the check below shows that a refused record leaves
    // the output unwritten.
    double out = -7;
    EXPECT_EQ(cef_time_to_doublet(&t, &out), 0) << t.year << "-" << t.month << "-" << t.day_of_month;
    EXPECT_EQ(out, -7);
  }
  cef_time_t t{};
  // The division gives infinity, which has no date.
  EXPECT_EQ(cef_time_from_doublet(1.0 / 0.0, &t), 0);
}

}  // namespace
