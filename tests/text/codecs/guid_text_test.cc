/*
 * Checks that GuidEncode writes 16 raw bytes as hexadecimal text in a layout chosen by option
 * bits, and that GuidDecode turns each layout back into the same bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

using namespace std::string_literals;

// The s suffix keeps all 16 bytes; a plain literal would end at its leading zero.
const std::string kBytes = "\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA\xBB\xCC\xDD\xEE\xFF"s;

TEST(GuidText, LayoutsAndBack) {
  struct Row {
    int options;
    std::string text;
  };
  // Bit 256 adds braces and bit 8 drops the hyphens, so 264 does both.
  const Row rows[] = {
      {0, "00112233-4455-6677-8899-aabbccddeeff"}, {256, "{00112233-4455-6677-8899-aabbccddeeff}"},
      {264, "{00112233445566778899aabbccddeeff}"}, {8, "00112233445566778899aabbccddeeff"},
      {1, "00112233-4455-6677-8899-aabbccddeeff"},
  };
  const std::string& bytes = kBytes;
  for (const Row& row : rows) {
    Corvex s(bytes);
    s.Encoding = Corvex::kUtf8;
    s.GuidEncode(row.options);
    EXPECT_EQ(s.GetValue(), row.text) << "options " << row.options;
    s.GuidDecode();
    EXPECT_EQ(s.GetValue(), bytes) << "options " << row.options;
    EXPECT_EQ(s.Encoding, Corvex::kUtf8);
  }
}

TEST(GuidText, OnlySixteenBytesAreEncoded) {
  Corvex s(std::string(15, 'a'));
  s.GuidEncode(0);
  EXPECT_EQ(s.GetValue(), std::string(15, 'a'));
  // Decoding accepts fewer than 16 bytes, skips braces and hyphens and takes digits in either
  // case.
  Corvex t("{AB-cd}");
  t.GuidDecode();
  EXPECT_EQ(t.GetValue(), "\xAB\xCD");
}

}  // namespace
