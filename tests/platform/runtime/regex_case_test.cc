/*
 * Checks pattern search and letter case on byte strings. Positions count from 1, and a start of 0
 * means nothing was found.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/case.h"
#include "platform/runtime/regex.h"
#include "platform/win32/char_class.h"

namespace {

TEST(RuntimeRegex, FindsTheWholeLeftmostMatch) {
  runtime::Regex digits("[0-9]+", false);
  ASSERT_TRUE(digits.Valid());
  runtime::RegexMatch m = digits.Find("ab123c45");
  EXPECT_EQ(m.start, 3);
  // The end is the last matched character, so "123" spans 3 to 5. An empty match at 1 therefore
  // ends at 0.
  EXPECT_EQ(m.end, 5);
  EXPECT_EQ(digits.Find("abc").start, 0);
  EXPECT_EQ(runtime::StrPos(std::string("a\0b", 3), "b", false), 3);  // zero bytes are text
  EXPECT_EQ(runtime::StrPos("xABc", "ab", true), 2);
  EXPECT_EQ(runtime::StrPos("xABc", "ab", false), 0);
  runtime::Regex broken("(", false);
  EXPECT_FALSE(broken.Valid());
  EXPECT_EQ(broken.Find("(").start, 0);
  runtime::Regex empty("x*", false);
  m = empty.Find("abc");
  EXPECT_EQ(m.start, 1);
  EXPECT_EQ(m.end, 0);
}

TEST(RuntimeCase, AsciiOnly) {
  // Bytes outside ASCII pass through unchanged, even where they spell an accented letter.
  EXPECT_EQ(runtime::Upper("abz\xc3\xa9{"), "ABZ\xc3\xa9{");
  EXPECT_EQ(runtime::Lower("ABZ\xc3\x89@"), "abz\xc3\x89@");
  EXPECT_TRUE(runtime::IsAlpha('q'));
  EXPECT_FALSE(runtime::IsAlpha('\xc3'));
  EXPECT_TRUE(IsCharAlphaNumericA('7'));
  EXPECT_TRUE(IsCharAlphaNumericA('\xc3'));
  EXPECT_FALSE(IsCharAlphaNumericA('-'));
}

}  // namespace
