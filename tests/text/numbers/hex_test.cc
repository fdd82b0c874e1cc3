/*
 * Converts between text, hexadecimal and other number bases through the methods of Corvex. Some of
 * them take an argument and return the result, so one object can serve many calls. Others rewrite
 * the object's own value, and those tests create a new object for each row. Failure is reported in
 * different ways: the argument forms give 0 or an empty text, while LongDivision and ChangeBase
 * answer 1 and leave the value as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

// LongToHex writes eight digits in two's complement, so -1 becomes "ffffffff". HexToByte ignores
// trailing spaces but gives 0 for more than two digits.
TEST(CorvexHex, BytesAndTexts) {
  Corvex s;
  EXPECT_EQ(s.ByteToHex(255), "ff");
  EXPECT_EQ(s.ByteToHex(10), "0a");
  EXPECT_EQ(s.LongToHex(-1), "ffffffff");
  EXPECT_EQ(s.LongToHex(4096), "00001000");
  EXPECT_EQ(s.LongToHex(255), "000000ff");

  struct HexByte {
    const char* text;
    int expected;
  };
  // The first entry has to name its type, because the loop cannot deduce an element type from bare
  // braces.
  for (const HexByte& r : {HexByte{"7F", 127}, {"f", 15}, {"A ", 10}, {"123", 0}, {"", 0}}) {
    EXPECT_EQ(s.HexToByte(r.text), r.expected) << "'" << r.text << "'";
  }

  // The second argument is the number of bytes to convert. 0 means the text without its trailing
  // spaces, so "a " gives "61" with 0 and "6120" with 2. A 1 in the third argument selects capital
  // letters.
  EXPECT_EQ(s.StringToHex("AB", 0, 1), "4142");
  EXPECT_EQ(s.StringToHex("a ", 0, 0), "61");
  EXPECT_EQ(s.StringToHex("a ", 2, 0), "6120");
  EXPECT_EQ(s.StringToHex("\xde\xad", 0, 1), "DEAD");
  EXPECT_EQ(s.StringToHex("ab", 9, 0), "6162");  // never past the text
  EXPECT_EQ(s.StringToHex("  ", 0, 0), "");
  // Characters that are not hex digits are skipped and the rest is read in pairs. In "41-42 4" the
  // last 4 has no partner and is dropped.
  EXPECT_EQ(s.HexToString("41-42 4"), "AB");
  EXPECT_EQ(s.HexToString("{4 1}"), "A");
  EXPECT_EQ(s.HexToString("zz"), "");
}

TEST(CorvexHex, ValueForms) {
  struct Row {
    const char* name;
    // A std::string, because one row holds a zero byte, at which a plain C string would end.
    std::string value;
    int mode;  // 0 ToHex(0, 1), 1 ToHex(1, 0), 2 FromHex, 3 ZeroXEncode, 4 ZeroXDecode
    std::string expected;
  };
  const Row rows[] = {
      {"ToHex spaced", "AB", 0, "41 42"},
      {"ToHex upper", "\xde\xad", 1, "DEAD"},
      {"ToHex trailing space", "a ", 1, "6120"},
      {"FromHex", "{4142}", 2, "AB"},
      {"FromHex nothing", "xyz", 2, ""},
      {"ZeroXEncode", "AB", 3, "[0x41,0x42]"},
      // An empty value still needs room for both brackets.
      {"ZeroXEncode empty", "", 3, "[]"},
      {"ZeroXEncode zero byte", std::string("\0", 1), 3, "[0x00]"},
      {"ZeroXDecode", "[0x41, 0X42]", 4, "AB"},
      {"ZeroXDecode empty", "[]", 4, ""},
      {"ZeroXDecode no brackets", "0x41", 4, "0x41"},
  };
  for (const Row& r : rows) {
    Corvex s(r.value);
    s.CodePage = 1252;
    switch (r.mode) {
      case 0:
        s.ToHex(0, 1);
        break;
      case 1:
        s.ToHex(1, 0);
        break;
      case 2:
        s.FromHex();
        break;
      case 3:
        s.ZeroXEncode();
        break;
      case 4:
        s.ZeroXDecode();
        break;
    }
    EXPECT_EQ(s.GetValue(), r.expected) << r.name;
    // Encoding always rebuilds the value, decoding only when it starts with a bracket. The mode is
    // tested first so that front() is not called on the empty value of an encoding row.
    bool rebuilt = r.mode >= 3 && (r.mode == 3 || r.value.front() == '[');
    EXPECT_EQ(s.CodePage, rebuilt ? 0 : 1252) << r.name;  // only the list forms start afresh
  }
}

// Bases outside 2 to 36 give 0 in both directions. Spaces before and after the sign are skipped,
// and "1a" in base 10 gives 1 because "a" is no digit there. DecToBase writes a sign and the
// magnitude, which must also work for the lowest int, whose magnitude does not fit an int.
TEST(CorvexBases, BaseToDecAndDecToBase) {
  Corvex s;
  struct ToDec {
    const char* num;
    int base, expected;
  };
  const ToDec toDec[] = {
      {"ff", 16, 255},
      {" -10", 2, -2},
      {"1a", 10, 1},
      {"12", 1, 0},
      {"zz", 36, 1295},
      {"   ", 10, 0},
      {"- 7", 10, -7},
      {"0", 10, 0},
      // Beyond 32 bits the sum wraps around (in unsigned arithmetic, without overflow).
      {"100000000", 16, 0},
      {"ffffffff", 16, -1},
      {"80000000", 16, -2147483647 - 1},
  };
  for (const ToDec& r : toDec) {
    EXPECT_EQ(s.BaseToDec(r.num, r.base), r.expected) << "'" << r.num << "' base " << r.base;
  }
  struct ToBase {
    int num, base, lower;
    const char* expected;
  };
  const ToBase toBase[] = {
      {255, 16, 0, "FF"}, {255, 16, 1, "ff"}, {-5, 2, 0, "-101"},
      {0, 16, 0, "0"},    {5, 37, 0, "0"},    {-2147483647 - 1, 16, 0, "-80000000"},
      {35, 36, 0, "Z"},
  };
  for (const ToBase& r : toBase) {
    EXPECT_EQ(s.DecToBase(r.num, r.base, r.lower), r.expected) << r.num << " base " << r.base;
  }
}

// LongDivision replaces the value with the quotient and hands the remainder back by reference. For
// "100" by 7 the running numbers are 1, 10 and 30: 10 gives digit 1 and leaves 3, 30 gives digit 4
// and leaves 2. Leading zeros are not written, so 5 by 7 has an empty quotient.
TEST(CorvexBases, LongDivisionAndChangeBase) {
  struct Division {
    const char* value;
    int divisor, base;
    int answer;
    const char* quotient;
    int remainder;
  };
  const Division rows[] = {
      {"100", 7, 10, 0, "14", 2},
      {"5", 7, 10, 0, "", 5},
      {"ff", 16, 16, 0, "f", 15},
      // The running number reaches divisor x base; in 32 bits it would wrap and go negative.
      {"99999999999", 2000000000, 10, 0, "49", 1999999999},
      // Divisors below 2 are refused and leave the value alone.
      {"100", 0, 10, 1, "100", 0},
      {"100", 1, 10, 1, "100", 0},
      {"100", -3, 10, 1, "100", 0},
      {"100", 7, 40, 1, "100", -1},
  };
  for (const Division& r : rows) {
    Corvex s(r.value);
    // The start value shows whether the call wrote to it: a refused divisor sets 0, a refused base
    // leaves -1.
    int remainder = -1;
    EXPECT_EQ(s.LongDivision(r.divisor, remainder, r.base), r.answer)
        << r.value << "/" << r.divisor;
    EXPECT_EQ(s.GetValue(), r.quotient) << r.value << "/" << r.divisor;
    EXPECT_EQ(remainder, r.remainder) << r.value << "/" << r.divisor;
  }

  // "0" has to stay "0" although dividing it leaves no quotient digits. The last row is 2 to the
  // 64th, one more than 64 bits can hold, so the conversion has to work on the digits of the text.
  struct Change {
    const char* value;
    int from, to, answer;
    const char* expected;
  };
  const Change changes[] = {
      {"255", 10, 16, 0, "ff"},  {"FF", 16, 2, 0, "11111111"},
      {"1010", 2, 10, 0, "10"},  {"255", 10, 10, 0, "255"},
      {"255", 10, 40, 1, "255"}, {"0", 10, 16, 0, "0"},
      {"", 10, 16, 0, ""},       {"18446744073709551616", 10, 16, 0, "10000000000000000"},
  };
  for (const Change& r : changes) {
    Corvex s(r.value);
    EXPECT_EQ(s.ChangeBase(r.from, r.to), r.answer) << r.value;
    EXPECT_EQ(s.GetValue(), r.expected) << r.value << " " << r.from << "->" << r.to;
  }
}

}  // namespace
