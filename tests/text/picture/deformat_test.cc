/*
 * Turns formatted text back into the raw value by picture: numbers, time numbers, patterns,
 * colours, hex dumps and Unix timestamps. Table rows go through DeformatValue, which picks the
 * reader from the picture's letter and hands the text back unchanged when there is no usable
 * picture. Other tests call single readers directly, replace one by a derived class, or format a
 * value first and read it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/dates.h"
#include "platform/runtime/number_text.h"
#include "tests/support/picture_test_support.h"
#include "text/corvex.h"
#include "text/picture/string_deformat.h"
#include "text/picture/string_format.h"

namespace {

using picture_test::FixedClock;
using picture_test::RecordingPictures;

struct Row {
  std::string text;
  const char* picture;  // nullptr: omitted
  std::string expected;
};

void ExpectRows(std::initializer_list<Row> rows) {
  FixedClock clock;
  for (const Row& r : rows) {
    // A new reader for each row, so no row can lean on what an earlier picture left behind.
    StringDeformat deformat;
    // A string_view must not be built from a null pointer, so an omitted picture is passed as an
    // empty view.
    const std::string_view picture = r.picture != nullptr ? r.picture : std::string_view();
    EXPECT_EQ(deformat.DeformatValue(r.text, picture), r.expected)
        << "'" << r.text << "' by " << (r.picture != nullptr ? r.picture : "(omitted)");
  }
}

TEST(DeformatPicture, NumbersHoursPatternsAndPlainKinds) {
  // With both marks in a number the later one is the decimal mark, and a mark that repeats is
  // grouping. A single comma depends on the picture: "1,5" is 1.5 by @n10.2 but 15 by @n10, which
  // has no decimal places. In base 36 each byte takes two digits, so "011T" splits into 01 = 1 and
  // 1T = 36 + 29 = 65, the letter A.
  ExpectRows({
      {"(1,234.50)", "@n10.2", "-1234.50"},
      {"1.234,50", "@n10.2", "1234.50"},
      {"1.234.567", "@n10", "1234567"},
      {"1,5", "@n10.2", "1.5"},
      {"1,5", "@n10", "15"},
      {"$1,234.50", "@N$10.2", "1234.50"},
      {"abc", "@n10", ""},
      // A trailing minus is the number's sign: "12-" stayed "12-" and read as 12.
      {"12-", "@n10-", "-12"},
      {"1,234.50-", "@n10.2-", "-1234.50"},
      // Decimal hours read back as the time number that formats as the same text.
      {"1.5", "@h6.2", "540001"},
      {"1.50", "@h6.2", "540001"},
      {"(012) 345-6789", "@P(###) ###-####P", "0123456789"},
      {"12-34-56", "@P##-##P", "1234"},
      // ">" is two digit positions, as it formats.
      {"1234", "@P>#P", "123"},
      {"1.23e+03", "@E12.2", "1230"},
      {"1,23e+03", "@E12`2", "1230"},
      {"xyz", "@s20", "xyz"},
      {"xyz", "@", "xyz"},
      {"xyz", nullptr, "xyz"},
      {"xyz", "@q", "xyz"},
      {"red", "@L2", "#ff0000             "},
      {"red", "@L1", "255"},
      {"red", "@L", "red"},
      {"48 65 6C", "@x", "Hel"},
      {"48656C", "@x", "Hel"},
      {"0a-0b\r\n0c", "@x2-", "\x0a\x0b\x0c"},
      {"01000001", "@X B2", "A"},
      {"011T", "@X B36", "\x01\x41"},
      {"", "@x", ""},
  });
  StringDeformat deformat;
  // Pattern input is cut at 99 characters: 120 digits go in and 99 come out.
  EXPECT_EQ(deformat.DeformatPattern(std::string(120, '7')), std::string(99, '7'));
  EXPECT_EQ(deformat.DeformatHex("4142"), "");  // no hex picture, no base
}

TEST(DeformatPicture, Times) {
  // A time number is hundredths of a second since midnight plus one, so that midnight is 1 and 0
  // can mean no time. "10:30" is 10 * 360000 + 30 * 6000 + 1 = 3780001. The "z" pictures leave the
  // one out, "u" gives plain seconds and "m" milliseconds. A negative time mirrors the positive
  // one: "-1:00" is -360001. With "b" in the picture, "0:00" reads as 0 instead of 1.
  ExpectRows({
      {"10:30", "@t1", "3780001"},
      {"10:30 pm", "@t1", "8100001"},
      {"12:30 am", "@t1", "180001"},
      {"12:00 am", "@t1", "1"},
      {"12:30 PM", "@t1", "4500001"},
      {"-1:00", "@t1", "-360001"},
      {"+1:00", "@t1", "360001"},
      {"10:30:15", "@t4z", "3781500"},
      {"10:30:15", "@t4u", "37815"},
      {"10:30:15", "@t4m", "37815000"},
      {"10:30:15:25", "@t91", "3781526"},
      {"2024-01-15T10:30:00", "@t4", "3780001"},
      {"1030", "@t1", "3780001"},
      {"103015", "@t4", "3781501"},
      {"10301525", "@t4", "3781526"},
      {"0:00", "@t1b", "0"},
      {"0:00", "@t1bz", "0"},
      {"10.30", "@t1.", "3780001"},
      {"nonsense", "@t1", "0"},
      // Pieces other than plain digits are read as numbers too.
      {"09:05", "@t1", "3270001"},
      {":30", "@t1", "180001"},
      {"1.5:30", "@t1", "720001"},
      {"10:30.5:00", "@t4", "3783001"},
  });
  Corvex time;
  EXPECT_EQ(time.DeformatTime("1030"), "3780001");
  EXPECT_EQ(time.DeformatTime("103015"), "3781501");
  // Without a picture the separator is ":": the space separator read "10:30:5" as 1:03:05.
  EXPECT_EQ(time.DeformatTime("10:30:5"), "3780501");
  // Without arguments DeformatTime reads the stored value and writes the result over it: 9 pm is
  // 21 * 360000 + 1.
  time.SetValue("9 pm");
  time.DeformatTime();
  EXPECT_EQ(time.GetValue(), "7560001");
}

// Counts the numbers it reads.
class CountingDeformat : public StringDeformat {
 public:
  std::string DeformatNumber(std::string_view pValue, std::string_view pPicture) override {
    ++calls;
    return StringDeformat::DeformatNumber(pValue, pPicture);
  }
  int calls = 0;
};

// The time reader reads the hours through DeformatNumber: a class that replaces it is asked even
// for hours of plain digits, which the engine's own reader reads by itself.
TEST(DeformatPicture, ReplacedNumberReaderReadsTheHours) {
  CountingDeformat deformat;
  EXPECT_EQ(deformat.DeformatTime("10:30", "@t1"), 3780001);
  EXPECT_EQ(deformat.DeformatTime("10:30:15", "@t4"), 3781501);
  // One call for each time, also when there are seconds: the minutes and seconds of these texts
  // are not read through DeformatNumber.
  EXPECT_EQ(deformat.calls, 2);
}

TEST(DeformatPicture, UnixTimestamps) {
  ExpectRows({
      {"2024-01-15T10:30:00", "@u", "1705314600"},
      {"2023/11/14 T 22:13:20", "@U", "1700000000"},
      {"2023/11/14 T 22:13:20", "@U@m", "1700000000000"},
      // The date is split off at the joiner the formatter wrote, not at the first "-".
      {"2023-11-14 - 22:13:20", "@U1-@D10-", "1700000000"},
      {"2023-11-14-22:13:20", "@U2-@D10-", "1700000000"},
      {"2023/11/1422:13:20", "@U3", "1700000000"},
      {"2023-11-14   22:13:20.123", "@U1_m@D10-@T93", "1700000000123"},
      {"1969/12/31 T 00:00:00", "@U", "-86400"},
      {"", "@U", "0"},
  });
}

TEST(DeformatPicture, UnixTimestampsReadBackWhatTheyFormat) {
  for (const char* picture : {"@U", "@U2", "@U3", "@U1-@D10-", "@U2-@D10-", "@U1_@D8@T6",
                              "@U2.@D6.@T4.", "@U1-m@D10-@T93", "@U@m@D12@T94"}) {
    // 951782400 is 29 February 2000, a leap day, and -86400 is the day before 1970.
    for (double value : {1700000000.0, 1700000000123.0, 951782400.0, -86400.0}) {
      StringPicture pic;
      pic.ParsePicture(picture);
      const bool milli = !pic.Milli.Blank();
      // A picture without the millisecond letter reads back seconds, so a value with 123
      // milliseconds could not return whole.
      if (!milli && value == 1700000000123.0) continue;
      StringFormat format;
      StringDeformat deformat;
      // Millisecond pictures need the values given in seconds scaled up: 951782400 becomes
      // 951782400000. The value that already counts milliseconds stays as it is.
      const double unix = milli && value != 1700000000123.0 ? value * 1000 : value;
      const std::string text = format.FormatValue(runtime::NumberToText(unix), picture);
      // The comparison can be exact, since all these values are whole numbers well within what a
      // double holds exactly.
      EXPECT_EQ(deformat.DeformatUnixTimestamp(text, picture), unix)
          << picture << " wrote '" << text << "'";
    }
  }
}

TEST(DeformatPicture, ScientificTextGoesToTheRuntime) {
  // Has to exist before the value is read, because it records the calls made to the runtime.
  // Comparing the whole list also shows that there was just one.
  RecordingPictures pictures;
  StringDeformat deformat;
  EXPECT_EQ(deformat.DeformatValue("2.5e+02", "@E9.1"), "250");
  EXPECT_EQ(pictures.calls, std::vector<std::string>{"read '2.5e+02' by @E9.1"});
}

TEST(DeformatPicture, CorvexEntryPoints) {
  Corvex value("(1,234.50)");
  EXPECT_EQ(value.DeformatValue("@n10.2"), "-1234.50");
  // The text given here is read without being stored: the SetDeformatValue below still finds
  // "(1,234.50)" and not this time.
  EXPECT_EQ(value.DeformatValue("12:30", "@t1"), "4500001");
  value.SetDeformatValue("@n10.2");
  EXPECT_EQ(value.GetValue(), "-1234.50");
  value.SetDeformatValue("14/11/2023", "@d6");
  EXPECT_EQ(value.GetValue(), "81405");
}

}  // namespace
