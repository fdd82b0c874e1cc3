#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "text/corvex.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

TEST(CorvexAsn, EncodeNumberWritesMinimalTwosComplement) {
  struct Row {
    std::int32_t number;
    std::string element;
  };
  const Row rows[] = {
      {5, Bytes({2, 1, 5})},
      {0, Bytes({2, 1, 0})},
      {-1, Bytes({2, 1, 0xFF})},
      {127, Bytes({2, 1, 0x7F})},
      // Without the mend 128 and 200 came out as one byte, which reads back as a negative number.
      {128, Bytes({2, 2, 0, 0x80})},
      {200, Bytes({2, 2, 0, 0xC8})},
      // Without the mend 300 took four bytes and -129 came out as 0x7F.
      {300, Bytes({2, 2, 1, 0x2C})},
      {-128, Bytes({2, 1, 0x80})},
      {-129, Bytes({2, 2, 0xFF, 0x7F})},
      {65535, Bytes({2, 3, 0, 0xFF, 0xFF})},
      {INT_MAX, Bytes({2, 4, 0x7F, 0xFF, 0xFF, 0xFF})},
      {INT_MIN, Bytes({2, 4, 0x80, 0, 0, 0})},
  };
  for (const Row& row : rows) {
    Corvex s("old value");
    s.AsnEncodeNumber(Bytes({2}), row.number);
    EXPECT_EQ(s.GetValue(), row.element) << row.number;
  }
}

TEST(CorvexAsn, EncodeWrapsTheValueOrTheGivenText) {
  Corvex s(std::string(200, 'x'));
  s.AsnEncode(Bytes({4}));
  EXPECT_EQ(s.GetValue(), Bytes({4, 0x84, 0, 0, 0, 0xC8}) + std::string(200, 'x'));

  s.AsnEncode(Bytes({4}), "abc");
  EXPECT_EQ(s.GetValue(), Bytes({4, 3}) + "abc");

  s.AsnEncode(Bytes({0x30}), s.GetValuePtr());  // its own value as the content
  EXPECT_EQ(s.GetValue(), Bytes({0x30, 5, 4, 3}) + "abc");

  s.AsnEncode(Bytes({5}), "");
  EXPECT_EQ(s.GetValue(), Bytes({5, 0}));
}

TEST(CorvexAsn, DecodeReadsOneElement) {
  struct Row {
    const char* name;
    std::string value;
    int position;
    int answer;
    std::string content;
    int positionAfter;
  };
  const Row rows[] = {
      {"short form", Bytes({2, 1, 5, 0x30, 0}), 1, 0, Bytes({5}), 4},
      {"position 0 counts as 1", Bytes({2, 1, 5}), 0, 0, Bytes({5}), 4},
      {"empty content", Bytes({2, 1, 5, 0x30, 0}), 4, 0, "", 6},
      {"long form, 1 byte", Bytes({4, 0x81, 3}) + "abc", 1, 0, "abc", 7},
      {"long form, 2 bytes", Bytes({4, 0x82, 0, 2}) + "ab", 1, 0, "ab", 7},
      {"long form, 4 bytes", Bytes({4, 0x84, 0, 0, 0, 1}) + "a", 1, 0, "a", 8},
      // Without the mend a 3-byte length was read as an element without content.
      {"long form, 3 bytes", Bytes({4, 0x83, 0, 0, 2}) + "ab", 1, 0, "ab", 8},
      {"indefinite", Bytes({0x24, 0x80}) + "ab" + Bytes({0, 0}), 1, 0, "ab", 7},
      {"indefinite without end", Bytes({0x24, 0x80}) + "ab", 1, 1, "", 1},
      {"content past the end", Bytes({4, 5}) + "ab", 1, 1, "", 3},
      // Without the mend a length of 5 or more bytes answered success with no content.
      {"five length bytes", Bytes({4, 0x85, 0, 0, 0, 0, 1}) + "a", 1, 1, "", 1},
      {"length byte 0xFF", Bytes({4, 0xFF}) + "a", 1, 1, "", 1},
      // Without the mend a huge length wrapped round and the copy read outside the value.
      {"length near 4 GiB", Bytes({4, 0x84, 0xFF, 0xFF, 0xFF, 0xFE}) + "abc", 1, 1, "", 7},
      {"length past INT_MAX", Bytes({4, 0x84, 0x80, 0, 0, 0}) + "abc", 1, 1, "", 7},
      {"length bytes cut off", Bytes({4, 0x82, 0}), 1, 1, "", 1},
      {"no length byte", Bytes({4}), 1, 1, "", 1},
      {"position past the end", Bytes({2, 1, 5}), 4, 1, "", 4},
  };
  for (const Row& row : rows) {
    Corvex s(row.value);
    Corvex content("stale");
    int position = row.position;
    EXPECT_EQ(s.AsnDecode(position, content), row.answer) << row.name;
    EXPECT_EQ(content.GetValue(), row.content) << row.name;
    EXPECT_EQ(position, row.positionAfter) << row.name;
  }
}

TEST(CorvexAsn, DecodeGivesTheTagAndReadsNestedContent) {
  Corvex s;
  s.AsnEncodeNumber(Bytes({2}), 300);
  s.AsnEncode(Bytes({0x30}));
  int position = 1;
  Corvex content;
  std::string type(4, 'z');
  ASSERT_EQ(s.AsnDecode(position, content, &type), 0);
  EXPECT_EQ(type, Bytes({0x30}) + "   ");
  int inner = 1;
  ASSERT_EQ(content.AsnDecode(inner, content, &type), 0);  // reading into itself
  EXPECT_EQ(content.GetValue(), Bytes({1, 0x2C}));
  EXPECT_EQ(type[0], 2);
}

}  // namespace
