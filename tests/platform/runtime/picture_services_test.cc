/*
 * Checks how numbers, dates and times turn into text and back, mostly through tables of input and
 * expected output. Dates are day numbers and times are hundredths of a second counted from 1; the
 * picture tests feed both to FormatPicture as plain numbers. The clock test fixes the clock first
 * and releases it before reading the real one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/picture_format.h"

namespace {

TEST(RuntimeNumberText, ReadsTheLeadingNumberWithoutTheLocale) {
  struct Row {
    const char* text;
    double value;
  };
  // Reading skips leading blanks and stops at the first character that does not fit: "  -3e2x"
  // gives -300 and "1,5" gives 1. Text without a number gives 0, and so does "1e999", which is too
  // large for a double.
  for (const Row& r : {Row{"12.5", 12.5}, {"  -3e2x", -300}, {"+7", 7}, {".5", 0.5}, {"abc", 0},
                       {"", 0}, {"1,5", 1}, {"1e999", 0},
                       // Whole runs of up to 15 digits are read apart from the rest.
                       {"007", 7}, {" 123456789012345", 123456789012345},
                       {"1234567890123456789", 1234567890123456789.0}, {"12e2", 1200},
                       {"12.", 12}, {"12.25", 12.25}, {"5 kg", 5}, {"+", 0}}) {
    EXPECT_EQ(runtime::TextToNumber(r.text), r.value) << r.text;
  }
  EXPECT_EQ(runtime::NumberToText(1700000000000), "1700000000000");
  // Negative zero loses its sign.
  EXPECT_EQ(runtime::NumberToText(-0.0), "0");
  EXPECT_EQ(runtime::NumberToText(0.1), "0.1");
  EXPECT_EQ(runtime::NumberToText(-86400), "-86400");
  EXPECT_EQ(runtime::NumberToText(1e300), "1e+300");
}

TEST(RuntimeDates, DayNumbersCarryMonthsAndDays) {
  using runtime::DateNumber;
  // Day 0 is 28 December 1800, so 1 January 1801, four days later, is 4.
  EXPECT_EQ(DateNumber(1, 1, 1970), 61730);
  EXPECT_EQ(DateNumber(1, 1, 1801), 4);
  EXPECT_EQ(DateNumber(12, 28, 1800), 0);
  EXPECT_EQ(DateNumber(12, 27, 1800), -1);
  // Months outside 1 to 12 carry into the neighbouring years: month 0 is December of the year
  // before, -1 November and -2 October. Days carry too: February 2024 has 29 days, so day 30 is 1
  // March, and day 0 of March is 29 February.
  EXPECT_EQ(DateNumber(13, 1, 2023), DateNumber(1, 1, 2024));
  EXPECT_EQ(DateNumber(0, 1, 2024), DateNumber(12, 1, 2023));
  EXPECT_EQ(DateNumber(-2, 1, 2024), DateNumber(10, 1, 2023));
  EXPECT_EQ(DateNumber(2, 30, 2024), DateNumber(3, 1, 2024));
  EXPECT_EQ(DateNumber(3, 0, 2024), DateNumber(2, 29, 2024));
  // 81405 - 61730 = 19675 days after 1 January 1970, which is 14 November 2023.
  const runtime::CivilDate date = runtime::DateOf(81405);
  EXPECT_EQ(date.year, 2023);
  EXPECT_EQ(date.month, 11);
  EXPECT_EQ(date.day, 14);
  // A two-digit year is taken as it stands; no century is added.
  EXPECT_EQ(runtime::YearOf(DateNumber(1, 1, 85)), 85);
  EXPECT_EQ(runtime::MonthOf(-1), 12);
}

TEST(RuntimeDates, TodayAndNowComeFromTheClock) {
  using namespace std::chrono;
  // 23:59:59.99 is 8639999 hundredths after midnight. Counting starts at 1, so the last value of
  // the day is 8640000.
  runtime::FixClock(sys_days{year{2024} / 2 / 29} + hours{23} + minutes{59} + seconds{59} +
                    milliseconds{990});
  EXPECT_EQ(runtime::Today(), runtime::DateNumber(2, 29, 2024));
  EXPECT_EQ(runtime::ClockTime(), 8640000);
  runtime::UnfixClock();
  const std::int32_t today = runtime::Today();
  EXPECT_GT(today, runtime::DateNumber(1, 1, 2024));
  EXPECT_GE(runtime::ClockTime(), 1);
  EXPECT_LE(runtime::ClockTime(), 8640000);
}

TEST(RuntimePictures, FormatsNumbersDatesTimesAndScientific) {
  struct Row {
    double value;
    const char* picture;
    std::string text;
  };
  // The number after @N is the full width, signs and separators included: 1234.5 by "@N10.2" gives
  // eight characters after two blanks. A value that does not fit becomes "##", as 100 does by
  // "@N2". For "@t7", 4500001 is 4500000 hundredths after midnight, or 45000 seconds, hence 12:30.
  // Where a date or time picture cannot be applied, as with "@D19", "@T4" or 1e20 by "@D6", the
  // plain number comes out.
  const Row rows[] = {
      {1234.5, "@N10.2", "  1,234.50"},
      {-1234.5, "@N-14.2", "     -1,234.50"},
      {-1234.5, "@N(12.2)", "  (1,234.50)"},
      {-5, "@N6-", "    5-"},
      {1234567, "@N10", " 1,234,567"},
      {1234567, "@N10.", "1,234,567."},
      {1234.5, "@N$10.2", " $1,234.50"},
      {1234.5, "@N~kr~12.2~!~", " kr1,234.50!"},
      {12, "@N02", "12"},
      {7, "@N02", "07"},
      {-7, "@N05", "-0007"},
      {7, "@N*5", "****7"},
      {1234567, "@N_10", "   1234567"},
      {1234.5, "@N10..2", "  1.234.50"},
      {1234.5, "@N10.`2", "  1.234,50"},
      {1234.56, "@N10v2", "   1,23456"},
      {0, "@N6B", "      "},
      {100, "@N2", "##"},
      {0.005, "@N6.2", "  0.01"},
      {-0.001, "@N6.2", "  0.00"},
      {12, "@N", "12"},
      // Whole numbers are written apart from the rest, with zeros for places.
      {7, "@N6.3", " 7.000"},
      {-42, "@N(6.1)", "(42.0)"},
      {999999999999999, "@N.2", "999,999,999,999,999.00"},
      {1e15, "@N.1", "1,000,000,000,000,000.0"},
      {1234.5, "@E12.2", "    1.23e+03"},
      {-0.00012, "@E10`1", "  -1,2e-04"},
      {0, "@E8B", "        "},
      {81405, "@D6", "14/11/2023"},
      {81405, "@D2-", "11-14-2023"},
      {81405, "@D3", "Nov 14,2023"},
      {81405, "@D06.>UBLT", "14.11.2023"},  // letters after the options are ignored
      {81405.7, "@D10_", "2023 11 14"},
      {0, "@D6", "  /  /    "},
      {0, "@D3", "      ,    "},
      {81405, "@D", "81405"},
      {1e20, "@D6", "100000000000000000000"},
      {1, "@N999999999", std::string(254, ' ') + "1"},
      {81405, "@D19", "81405"},
      {-1, "@D10-", "1800-12-27"},
      {4500001, "@t7", "12:30"},
      {4500001, "@t8.", "12.30.00"},
      {0, "@t8B", ""},
      {4500001, "@T4", "4500001"},
      {12.5, "@S5", "12.5"},
      {12.5, "", "12.5"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(runtime::FormatPicture(r.value, r.picture), r.text) << r.value << " by " << r.picture;
  // Text is reduced to its leading number for a number picture, but comes back unchanged when the
  // picture is not recognised.
  EXPECT_EQ(runtime::FormatPicture("12.5kg", "@N8.2"), "   12.50");
  EXPECT_EQ(runtime::FormatPicture("abc", "@Q"), "abc");
  EXPECT_EQ(runtime::FormatPicture("abc", "no picture"), "abc");
}

TEST(RuntimePictures, ReadsScientificNumbersBack) {
  // Scientific text becomes plain digits with a point, whichever decimal sign the picture uses:
  // the comma in "1,2e-04" is a decimal sign under "@E10`1". An @N picture leaves its text as it
  // is.
  EXPECT_EQ(runtime::DeformatPicture("    1.23e+03", "@E12.2"), "1230");
  EXPECT_EQ(runtime::DeformatPicture("1,2e-04", "@E10`1"), "0.00012");
  EXPECT_EQ(runtime::DeformatPicture("1 234.5", "@E12_.1"), "1234.5");
  EXPECT_EQ(runtime::DeformatPicture("1,234", "@N9"), "1,234");
}

}  // namespace
