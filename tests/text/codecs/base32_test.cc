/*
 * Checks Base32 encoding and decoding of a Corvex value under several alphabets and option bits.
 * Both methods replace the value and answer 0, or answer 1, empty the value and put the reason in
 * LastError. An alphabet has 32 digits, with an optional 33rd character that replaces "=" as
 * padding.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(Base32, EncodeByOptions) {
  struct Row {
    std::string input;
    int options;
    std::string alphabet;
    std::string expected;
  };
  // Five bytes fill eight digits, and padding completes the last group unless option 2 leaves it
  // out. "f" is 01100110, which splits into 01100 and 11000, or 12 and 24: "M" and "Y" in the
  // default alphabet, "C" and "O" in the extended hex one.
  const Row rows[] = {
      {"f", 0, "", "MY======"},
      {"fo", 0, "", "MZXQ===="},
      {"foo", 0, "", "MZXW6==="},
      {"foob", 0, "", "MZXW6YQ="},
      {"fooba", 0, "", "MZXW6YTB"},
      {"foobar", 0, "", "MZXW6YTBOI======"},
      {"foobar", 2, "", "MZXW6YTBOI"},
      {"foobar", 0, "0123456789ABCDEFGHIJKLMNOPQRSTUV", "CPNMUOJ1E8======"},
      {"f", 0, "0123456789ABCDEFGHIJKLMNOPQRSTUV*", "CO******"},
      {std::string(50, 'a'), 0, "", std::string()},  // 80 digits: one break after 75
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    ASSERT_EQ(s.Base32Encode(row.options, row.alphabet), 0) << row.input;
    // An empty expected text marks the long row, which is checked by its shape: 50 bytes give 80
    // digits, and one CR LF makes 82 characters.
    if (row.expected.empty()) {
      std::string got = s.GetValue();
      EXPECT_EQ(got.size(), 82u);
      EXPECT_EQ(got.substr(75, 2), "\r\n");
      EXPECT_EQ(got.find('\r', 77), std::string::npos);
    } else {
      EXPECT_EQ(s.GetValue(), row.expected) << row.input << " options " << row.options;
    }
  }
}

TEST(Base32, DecodeCasesAndErrors) {
  struct Row {
    std::string input;
    int options;
    std::string alphabet;
    int answer;
    std::string expected;  // the value afterwards
    std::string error;     // the last error, when the answer is 1
  };
  // Option 1 detects the alphabet and takes lower case, and option 16 skips foreign characters and
  // accepts missing padding. Without 16 only formatting characters such as CR LF are skipped.
  // "MZXW6Y==" fails because six digits fit no whole number of bytes: three bytes need five digits
  // and four need seven.
  const Row rows[] = {
      {"MZXW6YTBOI======", 0, "", 0, "foobar", ""},
      {"MZXW6YTB\r\nOI======", 0, "", 0, "foobar", ""},
      {"mzxw6ytboi======", 1, "", 0, "foobar", ""},
      {"cpnmuoj1e8======", 1, "", 0, "foobar", ""},  // detected as extended hex
      {"MZXW6YTBOI", 16, "", 0, "foobar", ""},
      {"MZ-XW6!YTBOI", 16, "", 0, "foobar", ""},
      {"MY======", 0, "", 0, "f", ""},
      {"MZXQ====", 0, "", 0, "fo", ""},
      {"MZXW6===", 0, "", 0, "foo", ""},
      {"MZXW6YQ=", 0, "", 0, "foob", ""},
      {"", 0, "", 0, "", ""},
      {"MZXW6YT", 0, "", 1, "", "Cleaned input is not a multiple of 8 characters"},
      {"MZXW6Y!B", 0, "", 1, "", "Invalid character found"},
      {"M=XW6YTB", 0, "", 1, "", "Invalid padding character \"=\" found"},
      {"MZXW6Y==", 0, "", 1, "", "Invalid number of padding characters found"},
      {"@@@@@@@@", 1, "", 1, "", "Unable to detect base32 encoding"},
      {"MY======", 0, std::string(31, 'A'), 1, "", "Provided alphabet is incorrect length"},
      {"MY======", 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567A", 1, "",
       "Pad character \"A\" was included in alphabet"},
      {"MY======", 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ23456!x", 1, "", "Invalid Pad character \"x\""},
      {"MY======", 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ23456 ", 1, "",
       "Alphabet contains a formatting character (CR LF space tab)"},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    EXPECT_EQ(s.Base32Decode(row.options, row.alphabet), row.answer) << row.input;
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
    if (row.answer == 1) {
      EXPECT_EQ(s.LastError, row.error) << row.input;
    }
  }
}

TEST(Base32, RoundTripsWithEachAlphabet) {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes.push_back(static_cast<char>(c));
  // The last alphabet has 33 characters, so its "*" is the padding.
  for (const char* alphabet :
       {"", "0123456789ABCDEFGHIJKLMNOPQRSTUV", "abcdefghijklmnopqrstuvwxyz!@#$%^*"}) {
    for (std::size_t n = 1; n <= 40; ++n) {
      for (int options : {0, 1, 3}) {
        Corvex s(bytes.substr(n, n));
        ASSERT_EQ(s.Base32Encode(options, alphabet), 0);
        // Option 2 wrote no padding, so decoding needs 16 to accept a digit count that is not a
        // multiple of 8.
        ASSERT_EQ(s.Base32Decode((options & 2) != 0 ? 16 : 0, alphabet), 0) << n << " " << alphabet;
        EXPECT_EQ(s.GetValue(), bytes.substr(n, n)) << n << " bytes, alphabet " << alphabet;
      }
    }
  }
}

TEST(Base32, EncodeWithAlphabetOfWrongLengthEmptiesTheValue) {
  Corvex s("abc");
  EXPECT_EQ(s.Base32Encode(0, "ABC"), 1);
  EXPECT_EQ(s.Len(), 0);
  EXPECT_EQ(s.LastError, "Provided alphabet is incorrect length");
}

}  // namespace
