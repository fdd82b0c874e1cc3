/*
 * Checks how numbers and text move as raw bytes between typed variables, caller buffers and the
 * value a Corvex object holds. ToBytes and FromBytes work between a variable and a given buffer or
 * text, while SetBytes and GetBytes go through the object's own value. Missing source bytes become
 * spaces for integers and fixed text. The expected byte strings assume a little-endian machine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/corvex.h"

namespace {

TEST(CorvexTypedBytes, NumbersToAndFromBuffers) {
  Corvex s;
  char buffer[8];
  std::memset(buffer, '.', sizeof buffer);
  // Offsets count from 1, so a four-byte number at 5 fills bytes 5 to 8, the last place it fits;
  // at 6 it would need a ninth byte.
  s.ToBytes(std::int32_t{0x01020304}, buffer, 5);
  EXPECT_EQ(std::string(buffer, 8), "....\x04\x03\x02\x01");
  s.ToBytes(std::int32_t{0x41414141}, buffer, 6);  // does not fit: nothing written
  EXPECT_EQ(std::string(buffer, 8), "....\x04\x03\x02\x01");
  s.ToBytes(std::uint16_t{0x4241}, buffer, 0);
  EXPECT_EQ(std::string(buffer, 2), "AB");

  std::int32_t number = 0;
  s.FromBytes("AB", number);
  std::memcpy(buffer, &number, 4);
  EXPECT_EQ(std::string(buffer, 4), "AB  ");
  // Without the mend an offset past the source's end copied from a null address (undefined).
  s.FromBytes("AB", number, 5);
  EXPECT_EQ(number, 0x20202020);
  double real = 0;
  s.ToBytes(2.5, buffer);
  s.FromBytes(std::string_view(buffer, 8), real);
  EXPECT_EQ(real, 2.5);

  std::uint8_t decimal[4] = {9, 9, 9, 9};
  // A decimal is not padded with spaces: three bytes for a four-byte decimal leave it all zeros,
  // not a partial copy.
  s.FromBytes("abc", runtime::DecimalRef{decimal});
  EXPECT_EQ(std::string(reinterpret_cast<char*>(decimal), 4), std::string(4, '\0'));
  s.FromBytes("wxyz", runtime::DecimalRef{decimal});
  s.SetBytes(runtime::DecimalRef{decimal});
  EXPECT_EQ(s.GetValue(), "wxyz");
}

TEST(CorvexTypedBytes, TextKinds) {
  Corvex s;
  char source[] = "ABCDEF";
  char fixed[4];
  // With a text source the offset counts in the source, not in the destination as it does for
  // numbers: 3 skips "AB" and copies "CDEF".
  s.ToBytes(runtime::StringRef{std::span(source, 6)}, fixed, 3);
  EXPECT_EQ(std::string(fixed, 4), "CDEF");
  s.ToBytes(runtime::StringRef{std::span(source, 6)}, fixed, 5);
  EXPECT_EQ(std::string(fixed, 4), "EF  ");
  s.ToBytes(runtime::StringRef{std::span(source, 6)}, fixed, 7);  // the null copy as above
  EXPECT_EQ(std::string(fixed, 4), "    ");
  char counted[8] = {3, 'x', 'y', 'z'};
  s.ToBytes(runtime::PStringRef{counted}, fixed, 2);
  EXPECT_EQ(std::string(fixed, 4), "yz  ");
  char zero[5];
  // Offset 7 starts at "world", and the five-byte buffer keeps four characters so that the
  // terminator fits.
  s.FromBytes("hello world", runtime::CStringRef{zero}, 7);
  EXPECT_STREQ(zero, "worl");
  s.SetBytes(runtime::CStringRef{zero});
  EXPECT_EQ(s.GetValue(), "worl");
}

TEST(CorvexTypedBytes, ValueReads) {
  Corvex s;
  std::int32_t untouched = 77;
  // The value is still empty here, so the variable keeps its 77 and is not filled with spaces.
  s.GetBytes(untouched);
  EXPECT_EQ(untouched, 77);
  s.SetBytes(std::int32_t{-2});
  EXPECT_EQ(s.GetValue(), "\xFE\xFF\xFF\xFF");
  s.SetValue("\x01\x02\x03\x04\x05");
  std::int32_t tail = 0;
  s.GetBytes(tail, 3);  // the last three bytes, then a space
  EXPECT_EQ(tail, 0x20050403);
}

TEST(CorvexTypedBytes, ByTypeName) {
  struct Row {
    runtime::AnyValue value;
    const char* type;
    std::string bytes;
  };
  // Integers keep their low bytes: 300 is 0x12C, so BYTE stores 2C, and 70000 is 0x11170, so
  // USHORT stores 70 11. Fractions are cut toward zero, so -2.9 becomes -2.
  const Row rows[] = {
      {300, "BYTE", "\x2C"},
      {-1, "ulong", "\xFF\xFF\xFF\xFF"},
      {-2.9, "short", "\xFE\xFF"},
      {70000, "USHORT", std::string("\x70\x11", 2)},
      // Without the mend an out-of-range number gave whatever the conversion made of it.
      {1e300, "LONG", "\xFF\xFF\xFF\xFF"},
      {-1e300, "LONG", std::string("\x00\x00\x00\x00", 4)},
      {1.5, "SREAL", std::string("\x00\x00\xC0\x3F", 4)},
      {"text", "CSTRING", "text"},
  };
  for (const Row& row : rows) {
    Corvex s;
    EXPECT_EQ(s.SetBytes(row.value, row.type), 1) << row.type;
    EXPECT_EQ(s.GetValue(), row.bytes) << row.type << " " << row.value.AsText();
  }
  Corvex s;
  EXPECT_EQ(s.SetBytes(runtime::AnyValue(1), "DATE"), 0);
  EXPECT_EQ(s.LastError,
            "Cannot store the passed value, it is not of a valid type (DATE is not supported)");
  EXPECT_EQ(s.SetBytes(runtime::AnyValue(""), "STRING"), 0);
  EXPECT_EQ(s.LastError, "Cannot store the passed string, the length is zero");

  s.SetValue("\xFE\xFF");
  runtime::AnyValue integer(0);
  // Unlike the typed GetBytes, a read by type name fails when the value is shorter than the type,
  // here two bytes for four.
  EXPECT_EQ(s.GetBytes(integer, "long"), 0);
  EXPECT_EQ(s.GetBytes(integer, "SHORT"), 1);
  EXPECT_EQ(integer.AsInteger(), -2);
  EXPECT_EQ(s.GetBytes(integer, "USHORT"), 1);
  EXPECT_EQ(integer.AsInteger(), 65534);
  runtime::AnyValue text("");
  // The receiving variable stays text, so the number arrives as its digits.
  EXPECT_EQ(s.GetBytes(text, "USHORT"), 1);
  EXPECT_EQ(text.AsText(), "65534");
  EXPECT_EQ(s.GetBytes(text, "NOPE"), 0);
}

TEST(CorvexTypedBytes, StrCpy) {
  Corvex s;
  char out[3];
  EXPECT_EQ(s.StrCpy("XYZ  ", out, 1), 0);
  // The answer 5 counts the trailing spaces of the source, though the buffer holds only three
  // bytes.
  EXPECT_EQ(s.StrCpy("XYZ  ", out, 0), 5);
  EXPECT_EQ(std::string(out, 3), "XYZ");
  EXPECT_EQ(s.StrCpy("", out), 0);
  EXPECT_EQ(std::string(out, 3), "   ");
  EXPECT_EQ(s.StrCpy("a", std::span<char>()), -1);
}

}  // namespace
