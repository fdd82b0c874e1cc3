#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(CorvexEqualsUnicode, ComparesAcrossEncodings) {
  Corvex utf8;
  utf8.SetValue("caf\xC3\xA9");
  utf8.Encoding = Corvex::kUtf8;
  Corvex utf16;
  utf16.SetValue(std::string("c\0a\0f\0\xE9\0", 8));
  utf16.Encoding = Corvex::kUtf16;
  Corvex ansi;
  ansi.SetValue("caf\xE9");
  ansi.CodePage = 1252;

  EXPECT_TRUE(utf8.Equals(utf16, 4));
  EXPECT_TRUE(utf16.Equals(utf8, 4));
  // Without the mend the ANSI value was read as US-ASCII and its é never matched.
  EXPECT_TRUE(ansi.Equals(utf8, 4));
  EXPECT_TRUE(utf16.Equals(ansi, 4));
  EXPECT_FALSE(utf8.Equals(utf16, 0));  // without the option the bytes decide
  EXPECT_FALSE(utf16._EqualsUnicode(utf16));
  EXPECT_TRUE(utf8.Equals("caf\xC3\xA9  ", 5));  // the text is ANSI in the system code page
  EXPECT_FALSE(utf8.Equals("cafe", 4));
  EXPECT_TRUE(utf8.Equals(utf8, 8));  // two UTF-8 values compare exactly
}

}  // namespace
