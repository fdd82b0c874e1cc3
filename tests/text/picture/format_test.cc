#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/dates.h"
#include "platform/runtime/number_text.h"
#include "tests/support/picture_test_support.h"
#include "text/corvex.h"
#include "text/picture/string_format.h"

namespace {

using picture_test::FixedClock;
using picture_test::RecordingPictures;

struct Row {
  std::string value;
  const char* picture;
  std::string expected;
  int flag = 0;
};

void ExpectRows(const std::vector<Row>& rows) {
  FixedClock clock;
  for (const Row& r : rows) {
    StringFormat format;
    EXPECT_EQ(format.FormatValue(r.value, r.picture, r.flag), r.expected)
        << "'" << r.value << "' by " << r.picture << " flag " << r.flag;
  }
}

TEST(FormatPicture, Numbers) {
  ExpectRows({
      {"1234.5", "@N10.2", "1,234.50"},
      {"-1234.5", "@N-10.2", "-1,234.50"},
      {"-1234.5", "@N10.2", "-1,234.50"},
      {"-1234.5", "@N(12.2)", "(1,234.50)"},
      {"-12", "@N10-", "12-"},
      {"1234.5", "@N$10.2", "$1,234.50"},
      {"1234.5", "@N~EUR ~12.2", "EUR 1,234.50"},
      {"1234.5", "@N10_.2", "1 234.50"},
      {"1234.5", "@N12.`2", "1.234,50"},
      {"1234.567", "@N_10.2", "1234.57"},
      {"42", "@N05", "00042"},
      {"42", "@N*6", "****42"},
      {"0", "@N10.2B", ""},
      {"12", "@N", "12"},
      {"abc", "@N6", "0"},
      {"123456", "@N4", "####"},
      {"123456", "@N4", "123456", 1},  // a result without digits gives the value back
      {"540001", "@H6.2", "1.50"},
      {"540001", "@h6.2", "1.50"},
      {"1234.5", "@E12.2", "1.23e+03"},
      {"1234.5", "@E12`2", "1,23e+03"},
  });
}

TEST(FormatPicture, StringsPatternsAndFallback) {
  ExpectRows({
      {"abcdef", "@S3", "abc"},
      {"abcdef", "@S3", "abcdef", 1},
      {"abc  ", "@S", "abc  "},
      {"abcdef", "@S0", ""},
      // An unreadable length keeps the value: "" would be stored over it.
      {"abcdef", "@Sx", "abcdef"},
      {"abc  ", "", "abc"},
      {"abc  ", "   ", "abc"},
      {"0123456789", "@P(###) ###-####P", "(012) 345-6789"},
      {"42", "@P<<#P", " 42"},
      {"5", "@P>#P", "  5"},
      {"123", "@P##P", "##"},
      {"0", "@P##PB", ""},
      {"7", "@K#-#K", "0-7"},
      {"abc", "@Q", "abc"},
      {"abc", "@Q", "abc", 1},
      {"12.5", "abc", "12.5"},
  });
}

TEST(FormatPicture, Dates) {
  const std::string today = "14/02/2024";
  ExpectRows({
      {"81405", "@D6", "14/11/2023"},
      {"81405", "@D1", "11/14/23"},
      {"81405", "@D2", "11/14/2023"},
      {"81405", "@D3", "Nov 14,2023"},
      {"81405", "@D4", "November 14,2023"},
      {"81405", "@D5-", "14-11-23"},
      {"81405", "@D7", "14 Nov 23"},
      {"81405", "@D8", "14 Nov 2023"},
      {"81405", "@D9.", "23.11.14"},
      {"81405", "@D10-", "2023-11-14"},
      {"81405", "@D11", "231114"},
      {"81405", "@D12", "20231114"},
      {"81405", "@D14_", "11 2023"},
      {"81405", "@D16", "2023/11"},
      {"81405", "@D17", "2023-11-14"},
      {"81405", "@D18", "14 November 2023"},
      {"81405", "@D6`", "14,11,2023"},
      {"81405", "@D6!", "14112023"},
      {"81405", "@D6<20", "14/11/2023"},
      {"0", "@D6", "  /  /"},
      {"0", "@D06", "00/00/0000"},
      {"0", "@D6B", ""},
      {"0", "@D3", ""},
      {"0", "@D4", "   ,"},
      {"0", "@D6L", today},
      {"0", "@D6U", "  /  /"},  // zero is no date, not 1970-01-01
      // Today substituted for zero is a day number: it was divided by 1000 as milliseconds.
      {"0", "@D6LM", today},
      {"1700000000", "@D6U", "14/11/2023"},
      {"1700000000000", "@D6M", "14/11/2023"},
      {"1700000000000", "@D6U", "14/11/2023"},
      // Unix times before 1970 count backwards; they all fell on 1970-01-01.
      {"-5", "@D6U", "31/12/1969"},
      {"-86401", "@D6U", "30/12/1969"},
      // From 2038-01-19 on, seconds were read as milliseconds (1970-01-25).
      {"2147483648", "@D6U", "19/01/2038"},
      {"81405", "@D91-", "2023-W46"},
      {"81405", "@D92", "W46/2023"},
      {"81405", "@D93!", "2023W462"},
      {"0", "@D91B", ""},  // B blanks a zero date in the week forms too
      {"0", "@D91-L", "2024-W07"},
  });
}

const std::vector<Row> kTimeRows = {
    {"4500001", "@T4", "12:30:00"},
    {"360001", "@T04", "01:00:00"},
    {"360001", "@T4", "1:00:00"},
    {"4500001", "@T1", "12:30"},
    {"4500001", "@T2", "1230"},
    {"4500001", "@T5", "123000"},
    {"4500001", "@T6", "12:30:00 pm"},
    {"1", "@T3", "12:00 am"},
    {"4320001", "@T3", "12:00 pm"},
    {"4500001", "@T3", "12:30 pm"},
    {"4140001", "@T3", "11:30 am"},
    {"360001", "@T03", "01:00 am"},
    {"1", "@T4B", ""},
    {"0", "@T4", "0:00:00"},
    {"0", "@T4L", "10:30:00"},
    {"360001", "@T93", "1:00:00.000"},
    {"360012", "@T91.", "1.00.00.11"},
    {"4500056", "@T94_", "12 30 00.550 pm"},
    {"360000", "@T4Z", "1:00:00"},
    {"36000001", "@T4@N2", "##:##:##"},
    {"4500001", "@T7", "12:30"},
    {"4500001", "@T8-", "12-30-00"},
    {"4500001", "@T9", ""},
    {"1700000000", "@T4U", "22:13:20"},
    // Milliseconds of a Unix time: converted once, to the milliseconds of the day.
    {"1700000000123", "@T93M", "22:13:20.123"},
    {"1700000000000", "@T4M", "22:13:20"},
    // A negative time under an hour lost its sign.
    {"-180001", "@T4", "-0:30:00"},
    {"-360001", "@T4", "-1:00:00"},
    {"1e300", "@T1", "##########:##"},
};

TEST(FormatPicture, Times) { ExpectRows(kTimeRows); }

// A picture text is parsed once and kept; formatting by the text must give what formatting by
// the parsed picture gives.
TEST(FormatPicture, TimesByPictureTextAsByParsedPicture) {
  FixedClock clock;
  for (const Row& r : kTimeRows) {
    StringFormat format;
    EXPECT_EQ(format.FormatTime(runtime::TextToNumber(r.value), r.picture), r.expected)
        << "'" << r.value << "' by " << r.picture;
  }
}

// More picture texts than are kept, twice over, and texts that differ only past what parsing
// reads: each formats as when parsed afresh.
TEST(FormatPicture, KeptPicturesFormatAsFreshOnes) {
  const std::string longDate = "@D6" + std::string(300, ' ');
  const std::string longDate1 = longDate + "1", longDate2 = longDate + "2";
  for (int pass = 0; pass < 2; ++pass)
    ExpectRows({
        {"81405", "@D6", "14/11/2023"},
        {"81405", "@D2-", "11-14-2023"},
        {"4500001", "@T4", "12:30:00"},
        {"4500001", "@T1", "12:30"},
        {"1234.5", "@N10.2", "1,234.50"},
        {"81405", "@D10-", "2023-11-14"},
        {"81405", longDate1.c_str(), "14/11/2023"},
        {"81405", longDate2.c_str(), "14/11/2023"},
    });
}

// Replaces the slots that get a parsed picture, and scribbles on the picture afterwards.
class ScribblingFormat : public StringFormat {
 public:
  using StringFormat::FormatDate;
  using StringFormat::FormatTime;
  std::string FormatTime(double pValue, StringPicture& pPic, int pFlag) override {
    ++calls;
    std::string text = StringFormat::FormatTime(pValue, pPic, pFlag);
    pPic.N = "1";
    return text;
  }
  std::string FormatDate(double pValue, StringPicture& pPic, int pFlag) override {
    ++calls;
    std::string text = StringFormat::FormatDate(pValue, pPic, pFlag);
    pPic.N = "2";
    return text;
  }
  int calls = 0;
};

// A replaced slot serves picture texts too, and what it does to its picture stays with the
// call: the kept picture is not its to change.
TEST(FormatPicture, ReplacedSlotsServePictureTexts) {
  ScribblingFormat format;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(format.FormatTime(4500001, "@T4"), "12:30:00");
    EXPECT_EQ(format.FormatDate(81405, "@D6"), "14/11/2023");
  }
  EXPECT_EQ(format.calls, 4);
}

TEST(FormatPicture, UnixTimestamps) {
  ExpectRows({
      {"1700000000", "@U", "2023/11/14 T 22:13:20"},
      {"1700000000", "@U2", "2023/11/14T22:13:20"},
      {"1700000000", "@U3", "2023/11/1422:13:20"},
      {"1700000000", "@U1-@D10-", "2023-11-14 - 22:13:20"},
      {"1700000000123", "@U1_m", "2023/11/14   22:13:20"},
      {"1700000000123", "@U1_m@D10-@T93", "2023-11-14   22:13:20.123"},
      // The millisecond branch counted from 1 and showed an exact second one second early.
      {"1700000000000", "@U1_m", "2023/11/14   22:13:20"},
      {"1700000000000", "@U", "2023/11/14 T 22:13:20"},
      {"2147483648", "@U", "2038/01/19 T 03:14:08"},
      {"-86400", "@U", "1969/12/31 T 00:00:00"},
      {"81405", "@U2_d@D6", "14/11/2023 00:00:00"},
      {"4500001", "@U2_t@D6L@T4", "14/02/2024 12:30:00"},
      {"0", "@U@D6B@T4B", " T "},
  });
}

TEST(FormatPicture, HexDumps) {
  ExpectRows({
      {"AB", "@X", "4142"},
      {"\x0a\x0b\x0c", "@x2-", "0a-0b\r\n0c"},
      {"ABCD", "@X4", "41424344\r\n"},
      {"A", "@X B2", "01000001"},
      {"AB", "@X8_", "41 42"},
      {"", "@X", ""},
      {"\xff", "@x B8", "377"},
      // No base digits or a base outside 2 to 36 wrote "0" for every byte.
      {"A", "@X B", "41"},
      {"A", "@X B99", "41"},
      // Bases past 16 pad each byte to two digits, so the dump can be read back.
      {"\x01\x41", "@X B36", "011T"},
  });
}

TEST(FormatPicture, BothTimeEntryPointsAgreeForUnixPictures) {
  Corvex value("1700000000");
  EXPECT_EQ(value.FormatTime("1700000000", "@T4U"), "22:13:20");
  value.FormatTime("@T4U");
  EXPECT_EQ(value.GetValue(), "22:13:20");
  EXPECT_EQ(value.FormatTime("1700000000123", "@T93M"), "22:13:20.123");
  Corvex empty;
  empty.FormatTime("@T4");
  EXPECT_EQ(empty.GetValue(), "");
}

TEST(FormatPicture, CorvexEntryPoints) {
  Corvex value("1234.5");
  EXPECT_EQ(value.FormatValue("@N10.2"), "1,234.50");
  EXPECT_EQ(value.FormatValue("81405", "@D6"), "14/11/2023");
  value.SetFormatValue("@N10.2");
  EXPECT_EQ(value.GetValue(), "1,234.50");
  value.SetFormatValue("abc", "@S2");
  EXPECT_EQ(value.GetValue(), "ab");
  value.SetValue("abcdef");
  value.SetFormatValue("@Sx");
  EXPECT_EQ(value.GetValue(), "abcdef");
}

TEST(FormatPicture, IsTime) {
  struct TimeRow {
    const char* text;
    int expected;
  };
  for (const TimeRow& r : {TimeRow{"12:30", 1}, {"9 pm", 1}, {"24:00", 1}, {"25:00", 0},
                           {"12.30", 0}, {"", 0}, {"   ", 0}, {"noon", 0}, {"1230", 0}}) {
    Corvex text;
    EXPECT_EQ(text.IsTime(r.text), r.expected) << r.text;
  }
}

TEST(FormatPicture, HandsTheRuntimeOnlyWhatItDoesNotWriteItself) {
  RecordingPictures pictures;
  StringFormat format;
  EXPECT_EQ(format.FormatValue("1700000000", "@D6U"), "14/11/2023");
  EXPECT_EQ(format.FormatValue("4500001", "@T3"), "12:30 pm");
  EXPECT_EQ(format.FormatValue("4500001", "@T7."), "12.30");
  EXPECT_EQ(format.FormatValue("1", "@E9.2"), "1.00e+00");
  EXPECT_EQ(format.FormatValue("12", "@P##P"), "12");
  EXPECT_EQ(format.FormatValue("AB", "@X"), "4142");
  EXPECT_EQ(format.FormatValue("1700000000", "@D91U"), "2023/W46");
  const std::vector<std::string> expected = {
      "81405 by @D6U",       // a date picture with its U letter, and the day number
      "12 by @N10",          // the 12-hour hour as a number picture
      "4500001 by @t7. ",    // the time picture with its token and B field
      "'1' by @E9.2",        // scientific pictures as written
  };
  EXPECT_EQ(pictures.calls, expected);
}

TEST(UnixDateWeek, IsoWeeks) {
  struct WeekRow {
    int year, month, day;
    int isoYear, week, weekday;
  };
  for (const WeekRow& r : {WeekRow{2021, 1, 3, 2020, 53, 7}, {2024, 12, 30, 2025, 1, 1},
                           {2026, 1, 1, 2026, 1, 4}, {2023, 11, 14, 2023, 46, 2}}) {
    StringFormat format;
    int y = 0, w = 0, d = 0;
    format.Week(runtime::DateNumber(r.month, r.day, r.year), y, w, d);
    EXPECT_EQ(y, r.isoYear) << r.year << "-" << r.month << "-" << r.day;
    EXPECT_EQ(w, r.week) << r.year << "-" << r.month << "-" << r.day;
    EXPECT_EQ(d, r.weekday) << r.year << "-" << r.month << "-" << r.day;
  }
}

}  // namespace
