/*
 * Checks the command line object of the CEF C interface: how it parses arguments, how it writes
 * them back as text and how it looks up switches. Objects from the create and get_global calls are
 * counted, and each test releases what it was given.
 */
#include <gtest/gtest.h>

#include "tests/support/cef_test_util.h"

namespace {

using cef_test::Release;
using cef_test::S;
using cef_test::Take;

TEST(CefCommandLine, ParsesSwitchesAndArgumentsAndWritesThemBack) {
  struct Row {
    std::vector<const char*> argv;
    std::u16string text;
  };
  // Switch names become lower case and a single dash becomes two. A repeated switch keeps its
  // first position but takes the last value, so de gives way to fr ahead of --single. Text with
  // spaces is quoted, around the value alone for a switch, and after a bare "--" everything is an
  // argument.
  const Row rows[] = {
      {{"/bin/orvalt"}, u"/bin/orvalt"},
      {{"orvalt", "--Disable-GPU", "page.html"}, u"orvalt --disable-gpu page.html"},
      {{"orvalt", "--lang=de", "-single", "--lang=fr"}, u"orvalt --lang=fr --single"},
      {{"orvalt", "--title=a b", "my file"}, u"orvalt --title=\"a b\" \"my file\""},
      {{"orvalt", "--", "--not-a-switch"}, u"orvalt -- --not-a-switch"},
  };
  for (const Row& row : rows) {
    cef_command_line_t* line = cef_command_line_create();
    line->init_from_argv(line, static_cast<int>(row.argv.size()), row.argv.data());
    EXPECT_EQ(Take(line->get_command_line_string(line)), row.text) << row.argv.size();

    // Reading the text back gives the same line.
    cef_command_line_t* again = cef_command_line_create();
    cef_string_t text = S(row.text);
    again->init_from_string(again, &text);
    EXPECT_EQ(Take(again->get_command_line_string(again)), row.text);
    Release(again);
    Release(line);
  }
}

TEST(CefCommandLine, SwitchLookupsIgnoreCaseAndEmptyValuesAreNull) {
  cef_command_line_t* line = cef_command_line_create();
  const char* argv[] = {"orvalt", "--Lang=de", "--kiosk"};
  line->init_from_argv(line, 3, argv);
  std::u16string lang = u"LANG", kiosk = u"kiosk", gpu = u"disable-gpu";
  cef_string_t l = S(lang), k = S(kiosk), g = S(gpu);
  EXPECT_EQ(line->has_switch(line, &l), 1);
  EXPECT_EQ(Take(line->get_switch_value(line, &l)), u"de");
  EXPECT_EQ(line->has_switch(line, &k), 1);
  // A switch without a value is present, yet its value is a null string, which Take shows as
  // "<null>".
  EXPECT_EQ(Take(line->get_switch_value(line, &k)), u"<null>");
  EXPECT_EQ(line->has_switch(line, &g), 0);
  line->append_switch(line, &g);
  EXPECT_EQ(line->has_switch(line, &g), 1);
  cef_string_multimap_t map = cef_string_multimap_alloc();
  line->get_switches(line, map);
  // Two switches came from the arguments and one was appended.
  EXPECT_EQ(cef_string_multimap_size(map), 3u);
  cef_string_multimap_free(map);
  Release(line);
}

TEST(CefCommandLine, GlobalLineIsTheProcessOwnAndShared) {
  cef_command_line_t* a = cef_command_line_get_global();
  cef_command_line_t* b = cef_command_line_get_global();
  EXPECT_EQ(a, b);
  std::u16string program = Take(a->get_program(a));
  EXPECT_NE(program.find(u"platform_cef_tests"), std::u16string::npos);
  // Both calls returned the same object, but each handed out a reference of its own.
  Release(a);
  Release(b);
}

}  // namespace
