/*
 * Reads date texts back into day numbers, or into Unix seconds or milliseconds when the picture
 * asks for them, and compares them with DateNumber(month, day, year). Rows pass through
 * ExpectRows, which holds the clock at one day, because texts such as "12" or "last week" are
 * completed from today. A result of 0 means the text gave no date. The closing test swaps the
 * vocabulary through a derived class.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/runtime/dates.h"
#include "tests/support/picture_test_support.h"
#include "text/picture/string_deformat.h"

namespace {

using picture_test::FixedClock;
using runtime::DateNumber;

// Today on the fixed clock: Wednesday 14 February 2024.
const int32_t kToday = DateNumber(2, 14, 2024);

struct Row {
  const char* text;
  const char* picture;
  // The "u" pictures give seconds: 15 January 2024 is 1705276800 by "@d2u" and 1705276800000 by
  // "@d2m", which no longer fits 32 bits.
  int64_t expected;  // a day number, or milliseconds for the "m" pictures
};

// The reader comes in by reference to its base class, so the Translate of a derived class is used.
// One object reads all the rows in turn, so state left by one row would show in the next.
void ExpectRows(StringDeformat& deformat, std::initializer_list<Row> rows) {
  FixedClock clock;
  for (const Row& r : rows)
    EXPECT_EQ(deformat.DeformatDate(r.text, r.picture), r.expected)
        << "'" << r.text << "' by " << r.picture;
}

TEST(DeformatDate, LayoutsNamesWeeksAndNumbers) {
  StringDeformat deformat;
  // The picture settles the order only where both readings are possible: "3/4/2024" is 4 March by
  // @d2 and 3 April by @d6, but "03/15/2024" is 15 March even by @d6, since there is no month 15.
  // A bare number is read by its size: "12" is a day of this month, "85" and "2024" are years,
  // "200" is day 200 of this year (1 January + 199), and "50000" is already a day number.
  ExpectRows(deformat, {
      {"", "@d6", 0},
      {"2024-01-15T10:30:00", "", DateNumber(1, 15, 2024)},
      {"2024-01-15 T 10:30", "", DateNumber(1, 15, 2024)},
      {"15/03/2024", "@d6", DateNumber(3, 15, 2024)},
      {"03/15/2024", "@d6", DateNumber(3, 15, 2024)},
      {"15/3/24", "@d2", DateNumber(3, 15, 24)},
      {"3/4/2024", "@d2", DateNumber(3, 4, 2024)},
      {"3/4/2024", "@d6", DateNumber(4, 3, 2024)},
      {"2024/3/4", "", DateNumber(3, 4, 2024)},
      {"14/11/2023", "@d6", 81405},
      {"Nov 14,2023", "@d3", 81405},
      {"14 November 2023", "@d18", 81405},
      {"15 mar 2024", "", DateNumber(3, 15, 2024)},
      {"15-march-2024", "", DateNumber(3, 15, 2024)},
      {"maart 15 2024", "", DateNumber(3, 15, 2024)},
      {"15jan2024", "", DateNumber(1, 15, 2024)},
      {"5 friday", "", DateNumber(2, 5, 2024)},
      {"12", "", DateNumber(2, 12, 2024)},
      {"85", "", DateNumber(1, 1, 85)},
      {"2024", "", DateNumber(1, 1, 2024)},
      {"200", "", DateNumber(1, 1, 2024) + 199},
      {"366", "", DateNumber(12, 31, 2024)},
      {"50000", "", 50000},
      {"20240115", "@d12", DateNumber(1, 15, 2024)},
      {"240115", "@d11", DateNumber(1, 15, 2024)},
      // Dates of 2000 to 2009 read as day numbers ("050115" as day 50115).
      {"050115", "@d11", DateNumber(1, 15, 2005)},
      {"00050115", "@d12", DateNumber(1, 15, 5)},
      {"20240115", "@d12!", DateNumber(1, 15, 2024)},
      {"20240115", "@d10!", DateNumber(1, 15, 2024)},
      {"2024-W05", "", DateNumber(1, 29, 2024)},
      {"2024-W05-3", "", DateNumber(1, 31, 2024)},
      {"W05-2024", "", DateNumber(1, 29, 2024)},
      {"March", "", 0},
      {"xyz", "", 0},
      {"today 5", "", DateNumber(5, 1, 2024)},
      {"01/15/2024", "@d2u", 1705276800},
      {"01/15/2024", "@d2m", 1705276800000},
      // Dates before 1970 gave Unix time 0.
      {"12/31/1969", "@d2u", -86400},
  });
}

TEST(DeformatDate, RelativeWords) {
  StringDeformat deformat;
  // Today is a Wednesday, so "next wednesday" and "last wed" lie seven days away and never give
  // today itself. Next or last month, quarter and year give the first day of that period: "last
  // quarter" is 1 October 2023.
  ExpectRows(deformat, {
      {"today", "", kToday},
      {"t", "", kToday},
      {"tomorrow", "", kToday + 1},
      {"yesterday", "", kToday - 1},
      {"today+3", "", kToday + 3},
      {"today-5", "", kToday - 5},
      {"w5", "", DateNumber(1, 29, 2024)},
      {"week 5", "", DateNumber(1, 29, 2024)},
      {"next day", "", kToday + 1},
      {"last week", "", kToday - 7},
      {"next monday", "", DateNumber(2, 19, 2024)},
      {"last monday", "", DateNumber(2, 12, 2024)},
      {"next wednesday", "", kToday + 7},
      {"last wed", "", kToday - 7},
      {"next month", "", DateNumber(3, 1, 2024)},
      {"next quarter", "", DateNumber(4, 1, 2024)},
      {"last quarter", "", DateNumber(10, 1, 2023)},
      {"next year", "", DateNumber(1, 1, 2025)},
      {"previous year", "", DateNumber(1, 1, 2023)},
      {"next", "", 0},
  });
  EXPECT_EQ(deformat.DeformatDateText(2, "today", "5", "", " "), 0);
}

TEST(DeformatDate, NextMonthInDecemberIsJanuary) {
  // The clock is shared by the whole process, so it has to be released below; EXPECT_EQ lets the
  // test run on to that line even when it fails.
  runtime::FixClock(std::chrono::sys_days{std::chrono::year{2023} / 12 / 20});
  StringDeformat deformat;
  EXPECT_EQ(deformat.DeformatDate("next month"), DateNumber(1, 1, 2024));
  runtime::UnfixClock();
}

TEST(DeformatDate, WeekArithmetic) {
  StringDeformat deformat;
  EXPECT_EQ(deformat.DateFromWeek("W05", 2024, 1), DateNumber(1, 29, 2024));
  EXPECT_EQ(deformat.DateFromWeek("5", 2024, 7), DateNumber(2, 4, 2024));
  // A week number past the end of the year stops at the last week: 2020 has 53 weeks, and the
  // Monday of week 53 is 28 December.
  EXPECT_EQ(deformat.DateFromWeek("w99", 2020, 1), DateNumber(12, 28, 2020));
  EXPECT_EQ(deformat.DateFromWeek("  ", 2024, 1), 0);
}

// Words are looked up through Translate, so a derived class can read another language.
class GermanDeformat : public StringDeformat {
 public:
  // Gets the English word and returns the word to look for in its place. Other words come back
  // unchanged, so they still work in English.
  std::string Translate(std::string_view text) override {
    if (text == "tomorrow") return "morgen";
    if (text == "march") return "maerz";
    if (text == "next") return "next";
    return std::string(text);
  }
};

TEST(DeformatDate, TranslateReplacesTheWords) {
  GermanDeformat deformat;
  ExpectRows(deformat, {
      {"morgen", "", kToday + 1},
      {"tomorrow", "", 0},
      {"15 maerz 2024", "", DateNumber(3, 15, 2024)},
  });
}

}  // namespace
