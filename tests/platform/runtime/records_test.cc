/*
 * Checks the record layer: how fields are numbered and read by number, how a queue keeps its
 * buffer and position, and how values convert when stored. Each struct lists its members in
 * Type(), and Group and Queue reach the fields through that list. The value and character-set
 * tests stand apart from the records.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/runtime/any_value.h"
#include "platform/runtime/charset.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/record.h"
#include "platform/runtime/variables.h"

namespace {

struct Inner {
  std::string y;
  double z = 0;
  // The description is built once, on the first call. The order of the Member entries sets the
  // field numbers, so reordering them renumbers the fields.
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&Inner::y>("y"),
                                          runtime::Member<&Inner::z>("z")};
    return type;
  }
};

struct Outer {
  char x[8] = "x";
  Inner inner;
  std::array<int, 3> counts{};
  std::array<Inner, 2> pairs{};
  std::uint8_t w = 0;
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{
        runtime::Member<&Outer::x>("x"), runtime::Member<&Outer::inner>("inner"),
        runtime::Member<&Outer::counts>("counts"), runtime::Member<&Outer::pairs>("pairs"),
        runtime::Member<&Outer::w>("w")};
    return type;
  }
};

// A group takes a number of its own and its members follow directly: inner is 2, y is 3 and z is
// 4. An array counts once, so the two elements of pairs share the members 7 and 8, and w ends the
// list at 9.
TEST(RuntimeRecords, FieldsNumberNestedMembersAfterTheirGroup) {
  Outer record;
  record.inner = {"why", 2.5};
  record.counts = {1, -2, 3};
  record.pairs[1].y = "second";
  record.w = 200;
  runtime::Group group(record);
  EXPECT_EQ(Outer::Type().Fields(), 9);
  struct Row {
    int n;
    const char* name;
    int elements;
    bool is_group;
    int members;
  };
  const Row rows[] = {{1, "x", 1, false, 0}, {2, "inner", 1, true, 2},   {3, "y", 1, false, 0},
                      {4, "z", 1, false, 0}, {5, "counts", 3, false, 0}, {6, "pairs", 2, true, 2},
                      {7, "y", 1, false, 0}, {8, "z", 1, false, 0},      {9, "w", 1, false, 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(group.Name(row.n), row.name) << "field " << row.n;
    EXPECT_EQ(group.Elements(row.n), row.elements) << "field " << row.n;
    EXPECT_EQ(group.IsGroup(row.n), row.is_group) << "field " << row.n;
    EXPECT_EQ(group.Members(row.n), row.members) << "field " << row.n;
  }
  EXPECT_FALSE(group.HasField(10));
  EXPECT_EQ(group.Text(1), "x");
  EXPECT_EQ(group.Text(3), "why");
  EXPECT_EQ(group.Text(4), "2.5");
  // Elements count from 1, so element 2 is counts[1]. Element 4 of three gives empty text instead
  // of an error.
  EXPECT_EQ(group.Text(5, 2), "-2");
  EXPECT_EQ(group.Text(5, 4), "");
  // A byte-sized member reads as a number, not as a character.
  EXPECT_EQ(group.Text(9), "200");
  // Numbering starts again at 1 inside a nested group. Asking for the nested group of a plain
  // field gives one without fields.
  EXPECT_EQ(group.Nested(6, 2).Text(1), "second");
  EXPECT_FALSE(group.Nested(1).HasField(1));
}

TEST(RuntimeQueue, SavedStateRestoresBufferAndPosition) {
  runtime::Queue<Inner> queue;
  for (const char* y : {"a", "b", "c"}) {
    queue.Buffer.y = y;
    ASSERT_TRUE(queue.Add());
  }
  ASSERT_TRUE(queue.Get(2));
  // The buffer is changed without a Put, so the restored text must come from the saved state and
  // not from record 2, which still holds "b".
  queue.Buffer.y = "changed";
  {
    runtime::QueueBase& any = queue;
    // The state is restored when kept goes out of scope, so it has to be held in a variable across
    // the Get below.
    auto kept = any.SaveState();
    ASSERT_TRUE(any.Get(3));
    EXPECT_EQ(any.BufferGroup().Text(1), "c");
  }
  EXPECT_EQ(queue.Buffer.y, "changed");
  EXPECT_EQ(queue.Pointer(), 2);
  EXPECT_FALSE(queue.Get(4));
  EXPECT_EQ(runtime::ErrorCode(), runtime::kErrorNoRecord);
}

TEST(RuntimeValues, ConversionsClampAndFollowTheVariable) {
  // Values beyond the 64-bit range stop at its ends, fractions are cut toward zero, and
  // not-a-number becomes 0.
  EXPECT_EQ(runtime::TruncateToInteger(1e300), INT64_MAX);
  EXPECT_EQ(runtime::TruncateToInteger(-1e300), INT64_MIN);
  EXPECT_EQ(runtime::TruncateToInteger(-2.9), -2);
  EXPECT_EQ(runtime::TruncateToInteger(0.0 / 0.0), 0);
  // The type given at construction stays: assigning 3.99 to an integer stores 3, and assigning a
  // number to a text stores its digits.
  runtime::AnyValue integer(0);
  integer.Assign(3.99);
  EXPECT_EQ(integer.AsInteger(), 3);
  runtime::AnyValue text("");
  text.Assign(2.5);
  EXPECT_EQ(text.AsText(), "2.5");
  runtime::AnyValue real(0.0);
  real.Assign(" 12.5xyz");
  EXPECT_EQ(real.AsReal(), 12.5);
}

TEST(RuntimeValues, TextVariablesStoreByTheirRules) {
  // This kind fills the whole array with blanks and adds no terminator, so the comparisons pass
  // the length 4 explicitly.
  char fixed[4];
  runtime::Store(runtime::StringRef{fixed}, "ab");
  EXPECT_EQ(std::string(fixed, 4), "ab  ");
  runtime::Store(runtime::StringRef{fixed}, "abcdef");
  EXPECT_EQ(std::string(fixed, 4), "abcd");
  // The last byte is kept for the terminating zero, which leaves room for three characters.
  char zero[4];
  runtime::Store(runtime::CStringRef{zero}, "abcdef");
  EXPECT_EQ(runtime::Text(runtime::CStringRef{zero}), "abc");
  // The first byte holds the length, so again three characters fit.
  char counted[4];
  runtime::Store(runtime::PStringRef{counted}, "abcdef");
  EXPECT_EQ(counted[0], 3);
  EXPECT_EQ(runtime::Text(runtime::PStringRef{counted}), "abc");
}

TEST(RuntimeCharset, AnsiOemConversion) {
  EXPECT_EQ(runtime::SystemCharset(), runtime::kDefaultCharset);
  // The ANSI side is UTF-8 here: the two bytes C3 A9 become the single byte 82 and back. A
  // character the OEM set lacks turns into a question mark.
  EXPECT_EQ(runtime::ConvertAnsiToOem("caf\xC3\xA9"), "caf\x82");
  EXPECT_EQ(runtime::ConvertOemToAnsi("caf\x82"), "caf\xC3\xA9");
  EXPECT_EQ(runtime::ConvertAnsiToOem("\xE2\x82\xAC"), "?");  // the euro sign is not in 437
}

}  // namespace
