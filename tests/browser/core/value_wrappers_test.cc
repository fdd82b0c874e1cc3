/*
 * Checks the wrappers for dictionaries, lists, generic values and the command line, mostly on real
 * CEF objects made by the wrappers' own creators. Each wrapper is first tried empty, where calls
 * must fail with -1 and leave output arguments alone, and then held, where texts, numbers and keys
 * go in and are read back. Replacing a held object and offering a structure of the wrong size are
 * covered as well, since both decide who owns a reference.
 */
#include <gtest/gtest.h>

#include "browser/core/command_line.h"
#include "browser/core/dictionary_value.h"
#include "browser/core/list_value.h"
#include "platform/win32/debug_output.h"
#include "tests/support/cef_test_util.h"

namespace {

TEST(CefDictionaryValueClass, EmptyWrapperTrapsWithItsMethodAndTouchesNothing) {
  CEF_DictionaryValueClass d;
  DebugOutputCapture capture;
  EXPECT_EQ(d.get_size(), 0);
  EXPECT_EQ(d.Error(),
            "CEF:ERROR: [CEF_DictionaryValueClass.get_size] -1: CEF Object Not Initialized. []");
  EXPECT_EQ(d.get_double("x"), 0.0);
  Corvex value("kept");
  EXPECT_EQ(d.get_string("x", value, 0, -1), 0);
  EXPECT_EQ(value.GetValue(), "kept");
  CEF_StringListClass keys;
  // The entry must survive: the call stops before it touches the list. On a held dictionary the
  // same call empties the list first, as the next test shows.
  keys.Append("mine");
  EXPECT_EQ(d.get_keys(keys), 0);
  EXPECT_EQ(keys.GetCount(), 1);
}

TEST(CefDictionaryValueClass, KeysValuesAndTheirConversions) {
  CEF_DictionaryValueClass d;
  ASSERT_EQ(d.CreateDictionaryValue(), 1);
  CEF_StringListClass keys;
  // A held dictionary replaces the list's content instead of appending, so after reading an empty
  // one this entry is gone and the count is 0.
  keys.Append("stale");
  EXPECT_EQ(d.get_keys(keys), 1);
  EXPECT_EQ(keys.GetCount(), 0);

  d.set_string("plain", "abc   ");
  // Two UTF-8 bytes for one character. Without the encoding mark below they would be taken as two
  // characters.
  Corvex utf8("\xC3\xA9");
  utf8.Encoding = Corvex::kUtf8;
  d.set_string("utf8", utf8);
  d.set_int("n", 7);
  d.set_bool("b", 1);
  Corvex out;
  ASSERT_EQ(d.get_string("plain", out, 0, -1), 1);
  EXPECT_EQ(out.GetValue(), "abc");
  ASSERT_EQ(d.get_string("utf8", out, 2, -1), 1);
  // With 2 as third argument the text comes back as UTF-16, low byte first: \xC3\xA9 went in,
  // \xE9\0 comes out. The explicit length is needed because the text contains a zero byte.
  EXPECT_EQ(out.GetValue(), std::string("\xE9\0", 2));
  EXPECT_EQ(d.TypeToString("n"), "INT");
  EXPECT_EQ(d.TypeToString("b"), "BOOL");
  EXPECT_EQ(d.get_int("n"), 7);
  d.get_keys(keys);
  ASSERT_EQ(keys.GetCount(), 4);
  EXPECT_EQ(keys.GetValue(0), "plain");
  EXPECT_EQ(keys.GetValue(3), "b");
}

// Nested inside Product, to show how FromGroup treats a group within a group.
struct PriceTag {
  int amount;
  std::uint8_t flag;
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&PriceTag::amount>("amount"),
                                          runtime::Member<&PriceTag::flag>("flag")};
    return type;
  }
};

struct Product {
  std::string name;
  double price;
  PriceTag tag;
  std::string note;
  static const runtime::RecordType& Type() {
    // The label is more than the key: for "PRO:Name|@s20" the part up to the colon and everything
    // from the bar on are dropped, leaving "Name". "Note  |x" loses its trailing blanks too and
    // becomes "Note".
    static const runtime::RecordType type{runtime::Member<&Product::name>("PRO:Name|@s20"),
                                          runtime::Member<&Product::price>("Price"),
                                          runtime::Member<&Product::tag>("Tag"),
                                          runtime::Member<&Product::note>("Note  |x")};
    return type;
  }
};

TEST(CefDictionaryValueClass, FromGroupStoresTextsAsStringsAndNumbersAsDoubles) {
  CEF_DictionaryValueClass d;
  ASSERT_EQ(d.CreateDictionaryValue(), 1);
  Product product{"Lamp  ", 12.5, {3, 1}, "x"};
  d.FromGroup(runtime::Group(product));
  // Name, Price, amount, flag and Note make five; Tag itself gets no entry, only its two members
  // do.
  EXPECT_EQ(d.get_size(), 5);
  Corvex text;
  ASSERT_EQ(d.get_string("Name", text, 0, -1), 1);
  EXPECT_EQ(text.GetValue(), "Lamp");
  EXPECT_EQ(d.get_type("Price"), 4);
  EXPECT_EQ(d.get_double("Price"), 12.5);
  EXPECT_EQ(d.get_type("amount"), 4);  // members of a nested group are fields of their own
  // amount is an int holding 3, yet it is stored as a double like all numbers here, so it must be
  // read with get_double.
  EXPECT_EQ(d.get_double("amount"), 3.0);
  EXPECT_EQ(d.get_double("flag"), 1.0);
  EXPECT_EQ(d.get_type("Note"), 5);
}

TEST(CefDictionaryValueClass, CreatingAgainReplacesAndReportsBothCodes) {
  CEF_DictionaryValueClass d;
  d.CreateDictionaryValue();
  d.set_int("n", 1);
  // GetReference adds a reference that this test now owns; without it the first dictionary could
  // be gone before the checks on it below.
  auto* first = static_cast<cef_dictionary_value_t*>(d.GetReference());  // someone else holds it
  DebugOutputCapture capture;
  ASSERT_EQ(d.CreateDictionaryValue(), 1);
  EXPECT_EQ(d.ErrorCode(), -65);
  int traps = 0;
  for (const auto& line : capture.Lines()) traps += line.find("] -91:") != std::string::npos;
  EXPECT_EQ(traps, 2);
  EXPECT_EQ(d.get_size(), 0);
  EXPECT_EQ(cef_test::HasOneRef(first), 1);  // the old one lives on only where it was held
  EXPECT_EQ(first->get_size(first), 1u);
  // Gives back the reference taken above. It is the last one, so first may not be used after this.
  cef_test::Release(first);

  d.SetDebug(1);
  // A list structure has a different size word than a dictionary, so Init refuses it and leaves
  // its reference with the caller.
  cef_test::CountingFake<cef_list_value_t> list;
  EXPECT_EQ(d.Init(&list.table), 0);
  EXPECT_TRUE(capture.Contains("their size: " + std::to_string(sizeof(cef_list_value_t))));
  EXPECT_TRUE(capture.Contains("!! probably wrong, size does not match: " +
                                  std::to_string(sizeof(cef_list_value_t))));
  EXPECT_EQ(list.releases, 0);
}

TEST(CefListValueClass, SizesStringsAndTraces) {
  CEF_ListValueClass list;
  DebugOutputCapture capture;
  EXPECT_EQ(list.get_size(), 0);
  EXPECT_EQ(list.ErrorCode(), -1);
  Corvex value("kept");
  EXPECT_EQ(list.get_string(0, value), 0);
  EXPECT_EQ(list.Error(),
            "CEF:ERROR: [CEF_ListValueClass.get_string] -1: CEF Object Not Initialized. []");

  ASSERT_EQ(list.CreateListValue(), 1);
  list.set_size(8);
  EXPECT_EQ(list.get_size(), 8);
  list.set_string(0, "padded    ");
  ASSERT_EQ(list.get_string(0, value), 1);
  EXPECT_EQ(value.GetValue(), "padded");
  list.SetDebug(1);
  // The largest 32-bit index is far beyond the eight entries: the call answers 0, the earlier text
  // stays, and the index is logged unsigned rather than as -1.
  EXPECT_EQ(list.get_string(4294967295u, value), 0);
  EXPECT_EQ(value.GetValue(), "padded");
  EXPECT_TRUE(capture.Contains("get string failed: index: 4294967295"));

  cef_test::CountingFake<cef_dictionary_value_t> dictionary;
  EXPECT_EQ(list.Init(&dictionary.table), 0);
  // The refused Init didn't disturb the list already held; it still has its eight entries.
  EXPECT_EQ(list.get_size(), 8);
}

TEST(CefValueClass, TypeNames) {
  CEF_ValueClass v;
  // Numbers outside the known types, such as 9 and -1, get the same name as type 0, so the lookup
  // needs no range check by its caller.
  const std::pair<int, const char*> rows[] = {{5, "STRING"}, {0, "INVALID"}, {9, "INVALID"},
                                              {-1, "INVALID"}, {8, "LIST"}, {1, "NULL"}};
  for (auto [type, name] : rows) EXPECT_EQ(v.TypeToString(type), name) << type;
  Corvex kept("kept");
  DebugOutputCapture capture;
  EXPECT_EQ(v.get_string(kept), 0);
  EXPECT_EQ(v.ErrorCode(), -1);
  EXPECT_EQ(kept.GetValue(), "kept");
}

TEST(CefCommandLineClass, GlobalLineTakesSwitchesAndReadsBack) {
  CEF_CommandLineClass line;
  DebugOutputCapture capture;
  EXPECT_EQ(line.SetCommand("x"), 0);
  EXPECT_EQ(line.ErrorCode(), -1);
  ASSERT_EQ(line.GetGlobalCommandLine(), 1);
  // A second fetch on a held wrapper is refused with -114, unlike the creators above, which
  // replace. The line fetched first stays usable, as the next call shows.
  EXPECT_EQ(line.GetGlobalCommandLine(), 0);
  EXPECT_EQ(line.ErrorCode(), -114);
  EXPECT_EQ(line.SetCommand("disable-gpu   "), 1);
  Corvex text;
  ASSERT_EQ(line.get_command_line_string(text), 1);
  EXPECT_NE(text.GetValue().find(" --disable-gpu"), std::string::npos);
  // Together with the check before it this shows that "disable-gpu   " gained its dashes and lost
  // its blanks. It relies on the switch being the last thing on the line.
  EXPECT_EQ(text.GetValue().find("--disable-gpu "), std::string::npos);
}

}  // namespace
