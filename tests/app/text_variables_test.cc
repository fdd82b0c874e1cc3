#include "app/text_variables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
  std::string text;
  std::string stored;  // in a variable of 6 bytes
};

TEST(TextVariables, TextsAreCutOnACharacterBoundaryAndPadded) {
  const Row rows[] = {
      {"abc", "abc   "},
      {"abcdef", "abcdef"},
      {"abcdefgh", "abcdef"},
      // A cut inside a character would leave a broken sequence that GTK refuses to show.
      {"abcd\xC3\xA9", "abcd\xC3\xA9"},                // é ends at the cut
      {"abcde\xC3\xA9", "abcde "},                     // é would be split
      {"abcd\xE2\x82\xAC", "abcd  "},                  // € needs three bytes
      {"ab\xF0\x9F\x98\x80!", "ab\xF0\x9F\x98\x80"},   // a four-byte character fits
      {"abc\xF0\x9F\x98\x80", "abc   "},
      {"abcd\x80\x80\x80", "abcd\x80\x80"},  // not UTF-8: cut where asked
      {"", "      "},
  };
  for (const Row& row : rows) {
    char variable[6];
    orvalt::SetText(variable, row.text);
    EXPECT_EQ(std::string(variable, sizeof variable), row.stored) << row.text;
  }
}

TEST(TextVariables, AStringVariableKeepsAsMuchAsFitsWholeCharacters) {
  EXPECT_EQ(orvalt::CutText("abc", 255), "abc");
  EXPECT_EQ(orvalt::CutText("ab\xE2\x82\xAC" "d", 4), "ab");
  EXPECT_EQ(orvalt::CutText(std::string(16'000, 'x') + "\xC3\xA9", 16'001),
            std::string(16'000, 'x'));
}

}  // namespace
