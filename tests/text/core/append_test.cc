/*
 * Small in-memory values exercise appending, prepending, comparing and copying to and from BLOBs.
 * The append and prepend tests cover separators and clipping, and sources that lie in the very
 * buffer being changed. Line records can travel along with the text. The BLOB tests look at both
 * the returned answer and the stored error text, since a failed copy must be visible to the
 * caller.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/blob.h"
#include "platform/win32/debug_output.h"
#include "text/corvex.h"

namespace {

// The separator is written only when the value already holds something. Option 1 clips trailing
// blanks and option 2 skips an empty text, in that order: with 3, three blanks are clipped to
// nothing and then skipped, so a stays a instead of becoming a followed by a comma.
TEST(CorvexAppend, SeparatorRules) {
  struct Row {
    const char* start;
    const char* text;
    int options;
    const char* sep;
    const char* expected;
  };
  const Row rows[] = {
      {"", "a", 0, ",", "a"},    {"a", "b", 0, ",", "a,b"},   {"a", "", 2, ",", "a"},
      {"a", "", 0, ",", "a,"},   {"", "", 0, ",", ""},        {"a", "b  ", 1, ",", "a,b"},
      {"a", "   ", 3, ",", "a"}, {"a", "b  ", 0, "", "ab  "},
  };
  for (const Row& row : rows) {
    Corvex s(row.start);
    s.Append(row.text, row.options, row.sep);
    EXPECT_EQ(s.GetValue(), row.expected)
        << "'" << row.start << "' + '" << row.text << "' opt " << row.options;
  }
}

// A length of -1 or one beyond the text takes the whole text, so 99 adds hello and 2 adds he. A
// null address or a zero length adds nothing.
TEST(CorvexAppend, CatLengthsBytesAndBinary) {
  Corvex s;
  s.Cat("hello", -1);
  s.Cat("hello", 99);
  s.Cat("hello", 2);
  s.Cat(static_cast<std::uint8_t>('!'));
  s.CatAddr("xyz", 2);
  s.CatAddr(nullptr, 5);
  s.CatAddr("xyz", 0);
  EXPECT_EQ(s.GetValue(), "hellohellohe!xy");
  Corvex b;
  b.AppendBinary(65, 1);
  b.AppendBinary(65, 9);
  // Bytes go out lowest first, so two bytes of 0x01020304 are 04 03. A width of 9 wrote four
  // bytes, 41 00 00 00, and a width of 0 writes none, which makes 1 + 4 + 2 + 0 = 7 bytes.
  b.AppendBinary(0x01020304, 2);
  b.AppendBinary(65, 0);
  EXPECT_EQ(b.GetValue(), std::string("AA\0\0\0\x04\x03", 7));
}

TEST(CorvexAppend, ObjectToItselfDoubles) {
  Corvex s("abc");
  s.Append(s);
  EXPECT_EQ(s.GetValue(), "abcabc");
  s.Append(s, "-");
  EXPECT_EQ(s.GetValue(), "abcabc-abcabc");
  // The first allocation is exact, so doubling these 1000 bytes has to grow the buffer that is
  // also the source.
  Corvex big(std::string(1000, 'q'));
  big.Cat(big);
  EXPECT_EQ(big.GetValue(), std::string(2000, 'q'));
}

// A view into the object's own buffer would dangle after the buffer moves without the copy.
TEST(CorvexAppend, TextsFromTheOwnBufferSurviveGrowth) {
  // Positions count from 1, so 5001 is the t of tail.
  Corvex s(std::string(5000, 'a') + "tail");
  s.Append(s.GetValuePtr(5001));
  EXPECT_EQ(s.GetValue().substr(5000), "tailtail");
  // Both arguments point into the buffer: the text is ta and the separator is il, which gives
  // tailtail + il + ta. Keeping a copy of only one of them would not be enough.
  s.Append(s.GetValuePtr(5001, 5002), 0, s.GetValuePtr(5003, 5004));
  EXPECT_EQ(s.GetValue().substr(5000), "tailtaililta");
  Corvex p("abcdef");
  // Without UseBuffer the buffer has no spare room, so the prepend must reallocate while def and
  // the separator a still point into the old block.
  p.UseBuffer = 0;
  p.Prepend(p.GetValuePtr(4), 0, p.GetValuePtr(1, 1));
  EXPECT_EQ(p.GetValue(), "defaabcdef");
}

TEST(CorvexPrepend, TextSeparatorAndObjects) {
  struct Row {
    const char* start;
    const char* text;
    int clip;
    const char* sep;
    const char* expected;
  };
  // Unlike Append, an empty text brings no separator here even without an option: prepending
  // nothing to abc with a dash leaves abc.
  const Row rows[] = {
      {"abc", "x", 0, "-", "x-abc"}, {"", "x", 0, "-", "x"},     {"abc", "x  ", 1, "", "xabc"},
      {"abc", "   ", 2, "-", "abc"}, {"abc", "", 0, "-", "abc"}, {"abc", "x ", 0, "", "x abc"},
  };
  for (const Row& row : rows) {
    Corvex s(row.start);
    s.Append("");  // the start value keeps room so both paths (in place, reset) are taken
    s.Prepend(row.text, row.clip, row.sep);
    EXPECT_EQ(s.GetValue(), row.expected) << "'" << row.text << "' before '" << row.start << "'";
    Corvex roomy(row.start);
    // With 100 bytes reserved the old value can be shifted within its buffer, and the outcome must
    // match that of the first object.
    roomy.ReserveCapacity(100);
    roomy.Prepend(row.text, row.clip, row.sep);
    EXPECT_EQ(roomy.GetValue(), row.expected) << "in place: '" << row.text << "'";
  }
  Corvex s("tail");
  Corvex head("head");
  s.Prepend(head, "/");
  EXPECT_EQ(s.GetValue(), "head/tail");
  Corvex empty;
  s.Prepend(empty, "/");
  EXPECT_EQ(s.GetValue(), "head/tail");
}

TEST(CorvexAppend, LinesTravelWithOptionFour) {
  Corvex a("a");
  Corvex b("b");
  b.FreeLines();
  for (const char* text : {"one", "two"}) {
    // Buffer is the record being filled and Add puts it in the list, so the field has to be set
    // before the call.
    b.Lines->Buffer.Line = text;
    b.Lines->Add();
  }
  a.Append(b, 4, ",");
  EXPECT_EQ(a.GetValue(), "a,b");
  ASSERT_EQ(a.Records(), 2);
  a.Prepend(b, 4, ",");
  ASSERT_EQ(a.Records(), 4);
  // Records count from 1. The prepended block keeps its own order; inserting its records one by
  // one at the front would have left two in position 1.
  EXPECT_EQ(*a.Lines->At(1).Line, "one");
  EXPECT_EQ(*a.Lines->At(2).Line, "two");
  EXPECT_EQ(*a.Lines->At(3).Line, "one");
}

TEST(CorvexEquals, TextAndObjectComparisons) {
  struct Row {
    const char* value;
    const char* other;
    int options;
    bool equal;
  };
  // Option 1 ignores trailing blanks and option 8 ignores case. The codes of [ and { differ by 32,
  // just like those of a letter pair, so folding case by flipping that bit without checking for
  // letters would wrongly match them.
  const Row rows[] = {
      {"abc", "abc ", 1, true},     {"abc ", "abc", 0, false}, {"Hello", "hELLO", 8, true},
      {"Hello", "hELLO", 0, false}, {"", "", 0, true},         {"", "  ", 1, true},
      {"a[", "A{", 8, false},       {"abc", "abd", 0, false},
  };
  for (const Row& row : rows) {
    Corvex s(row.value);
    EXPECT_EQ(s.Equals(row.other, row.options), row.equal)
        << "'" << row.value << "' vs '" << row.other << "' opt " << row.options;
    if ((row.options & 1) == 0) {
      Corvex other(row.other);
      EXPECT_EQ(s.Equals(other, row.options), row.equal) << "object form, '" << row.value << "'";
    }
  }
}

TEST(CorvexBlob, CopiesBothWaysAndReportsAbsentBlobs) {
  runtime::MemoryBlob blob;
  Corvex s(std::string("bin\0ary", 7));
  ASSERT_TRUE(s.ToBlob(&blob));
  EXPECT_EQ(blob.Size(), 7);
  Corvex t("old value that is longer");
  ASSERT_TRUE(t.FromBlob(&blob));
  EXPECT_EQ(t.GetValue(), std::string("bin\0ary", 7));
  t.Append(&blob);
  EXPECT_EQ(t.Len(), 14);

  Corvex empty;
  // An empty value is a valid thing to store: the BLOB is sized to 0 and the answer is true.
  // Reading that BLOB back is a failure, though, and it also clears the 14 bytes t held before.
  ASSERT_TRUE(empty.ToBlob(&blob));
  EXPECT_EQ(blob.Size(), 0);

  DebugOutputCapture capture;
  EXPECT_FALSE(t.FromBlob(&blob));
  EXPECT_EQ(t.Len(), 0);
  EXPECT_EQ(t.LastError, "The passed BLOB pointer was null or the BLOB did not contain any data.");
  EXPECT_FALSE(t.ToBlob(nullptr));
  EXPECT_EQ(t.LastError, "The passed BLOB pointer was null");
  t.Append(static_cast<const runtime::Blob*>(nullptr));
  EXPECT_EQ(t.Len(), 0);
  EXPECT_TRUE(capture.Lines().empty());  // not forced, LogErrors 0
}

// A BLOB that cannot grow, as a full data file would answer.
class FullBlob : public runtime::MemoryBlob {
 public:
  // Size 0 is still accepted, so the BLOB can be emptied although it cannot take a value.
  bool SetSize(std::int32_t size) override { return size == 0 && MemoryBlob::SetSize(0); }
};

// Claiming success here would leave the caller believing the bytes were stored.
TEST(CorvexBlob, ToBlobThatCannotBeSizedAnswersFalse) {
  DebugOutputCapture capture;
  FullBlob blob;
  Corvex s("payload");
  EXPECT_FALSE(s.ToBlob(&blob));
  EXPECT_EQ(blob.Size(), 0);
  EXPECT_EQ(s.LastError, "The BLOB could not be sized to 7 bytes");
}

}  // namespace
