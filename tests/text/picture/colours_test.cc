#include <gtest/gtest.h>

#include <string>

#include "platform/win32/system_colors.h"
#include "text/corvex.h"

namespace {

const std::int32_t kButtonFace = static_cast<std::int32_t>(GetSysColor(COLOR_BTNFACE));

TEST(Colours, ToLong) {
  struct Row {
    const char* text;
    std::int32_t expected;
  };
  const Row rows[] = {
      {"#ff0000", 255}, {"#f00", 255}, {"ff0000", 255}, {"red", 255}, {"RED", 255}, {"255", 255},
      {"0", 0}, {"Alice Blue", 16775408}, {"rgb(255, 128, 0)", 33023}, {"255,128,0", 33023},
      {"(1,2,3)", 197121}, {"seagreen", 5737262}, {"", -1}, {"dimgray", -1}, {"dimgrey", 6908265},
      {"notacolor", -1}, {"-2147483633", kButtonFace}, {"#ff00", -1},
      // "-1" is no colour; it gave 0 (black), as did other numbers that name nothing.
      {"-1", -1}, {"-2147483000", -1}, {"16777216", -1}, {"1.5", -1}, {"1-2", -1},
      {"#ggg", -1},
      // Pieces are clamped to 0 to 255; hue and percentage forms are not colour lists.
      {"rgb(300,-5,20)", 255 + 20 * 65536}, {"hsl(0,100%,50%)", -1}, {"50%,20%,10%", -1},
  };
  Corvex colours;
  for (const Row& r : rows) {
    EXPECT_EQ(colours.ColorToLong(r.text), r.expected) << r.text;
    EXPECT_EQ(colours.ColorFromHex(r.text), r.expected) << r.text;
  }
}

TEST(Colours, ToHex) {
  struct Row {
    const char* text;
    int hash;
    const char* expected;
  };
  const Row rows[] = {
      {"red", 1, "#ff0000"},  {"RED", 0, "ff0000"},
      {"#F8A", 1, "#FF88AA"}, {"f8a", 0, "ff88aa"},
      {"255", 1, "#ff0000"},  {"rgb(0,128,255)", 1, "#0080ff"},
      {"#1234567", 1, "#123456"}, {"", 1, ""},
      {"notacolor", 1, "#notaco"}, {"ff8800h", 1, "#ff8800"},
      {"light gray", 0, "d3d3d3"},
      // A system colour is resolved first; it was written as "#-21474".
      {"-2147483633", 1, "#d4d0c8"}, {"-1", 1, ""}, {"hsl(0,100%,50%)", 1, ""},
  };
  Corvex colours;
  for (const Row& r : rows) EXPECT_EQ(colours.ColorToHex(r.text, r.hash), r.expected) << r.text;
}

TEST(Colours, HelpersAndValueForm) {
  Corvex colours;
  EXPECT_EQ(colours._ColorFromHex("#ff00"), -1);
  EXPECT_EQ(colours._ColorFromHex("#ff000000"), -1);
  EXPECT_EQ(colours._ColorFromHex("f80"), 35071);
  // Each piece is clamped; the low byte made 256 black and 300 dark.
  EXPECT_EQ(colours._ColorFromCsl("256,0,300"), 255 + 255 * 65536);
  EXPECT_EQ(colours._ColorFromCsl("()"), -1);

  struct Row {
    const char* value;
    const char* expected;
  };
  for (const Row& r : {Row{"255", "#ff0000"}, {"-1", ""}, {"-2147483633", "#d4d0c8"},
                       {"16777216", ""}}) {
    Corvex value(r.value);
    value._ColorToHex(1);
    EXPECT_EQ(value.GetValue(), r.expected) << r.value;
  }
}

}  // namespace
