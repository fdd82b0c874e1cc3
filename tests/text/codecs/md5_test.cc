/*
 * Checks the MD5 method of Corvex: the RFC 1321 test values, the output formats, and the rules
 * that decide whether the object's own value or a passed text is digested. The digest is returned
 * and the value stays as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(CorvexMd5, MatchesTheRfc1321Vectors) {
  struct Row {
    const char* input;
    const char* digest;
  };
  // Padding needs at least nine bytes, so the inputs of 62 and 80 characters take a second 64-byte
  // block.
  const Row rows[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    EXPECT_EQ(s.MD5(1), row.digest) << '"' << row.input << '"';
    EXPECT_EQ(s.GetValue(), row.input);
  }
}

// Format 1 gives hex and 2 gives base64; 0 and the unknown 7 both give the 16 raw bytes.
TEST(CorvexMd5, Formats) {
  Corvex s("abc");
  EXPECT_EQ(s.MD5(2), "kAFQmDzST7DWlj99KOF/cg==");
  EXPECT_EQ(s.MD5(0),
            std::string("\x90\x01\x50\x98\x3c\xd2\x4f\xb0\xd6\x96\x3f\x7d\x28\xe1\x7f\x72", 16));
  EXPECT_EQ(s.MD5(7), s.MD5(0));
}

TEST(CorvexMd5, ChoosesItsInput) {
  const std::string abc = "900150983cd24fb0d6963f7d28e17f72";
  struct Row {
    const char* name;
    std::string_view text;
    // Zero or less means the text without its trailing spaces. A positive length takes that many
    // bytes, spaces included, but stops at the end of the text. With 0 and a blank text, the
    // object's value is digested instead.
    int length;
    std::string digest;
  };
  Corvex value("value");
  const std::string ofValue = Corvex("value").MD5(1);
  const Row rows[] = {
      {"trailing spaces dropped", "abc  ", 0, abc},
      {"given length", "abc  ", 5, Corvex("abc  ").MD5(1)},
      {"negative length counts as the clipped one", "abc  ", -1, abc},
      {"prefix", "abcdef", 3, abc},
      {"blank text digests the value", "   ", 0, ofValue},
      {"empty text digests the value", "", 0, ofValue},
      {"null text digests the value", {}, 0, ofValue},
      {"blank text with a length", "   ", 3, Corvex("   ").MD5(1)},
      {"length past the text stays inside it", "abc", 1000, abc},
  };
  // All rows share one object, so a call that changed its value would break the later rows that
  // digest it.
  for (const Row& row : rows) EXPECT_EQ(value.MD5(1, row.text, row.length), row.digest) << row.name;
}

}  // namespace
