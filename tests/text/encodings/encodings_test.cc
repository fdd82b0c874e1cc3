#include <gtest/gtest.h>

#include <string>

#include "platform/win32/debug_output.h"
#include "platform/win32/normalization.h"
#include "text/core/allocator.h"
#include "text/corvex.h"

namespace {

std::string Utf16(const std::u16string& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size());
}

std::string Value(Corvex& s) { return s.GetValue(); }

// One text in each form: UTF-8, UTF-16 little-endian, and its bytes in an ANSI code page.
struct Form {
  const char* utf8;
  std::u16string utf16;
  int code_page;
  std::string ansi;
};

const Form kForms[] = {
    {"plain", u"plain", 1252, "plain"},
    {"caf\xC3\xA9 \xE2\x82\xAC"
     "5",
     u"caf\u00E9 \u20AC5", 1252,
     "caf\xE9 \x80"
     "5"},
    {"x\xC2\xB2 \xC2\xB5m", u"x\u00B2 \u00B5m", 1252, "x\xB2 \xB5m"},
    {"\xD0\x96\xD0\xB8\xD0\xB2", u"\u0416\u0438\u0432", 1251, "\xC6\xE8\xE2"},
    {"\xC5\xA0\xC4\x8D", u"\u0160\u010D", 1250, "\x8A\xE8"},
    {"\xF0\x9F\x98\x80", u"\U0001F600", 65001, "\xF0\x9F\x98\x80"},
};

TEST(CorvexEncodings, EveryFormConvertsToEveryOther) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.utf8);
    Corvex s(form.ansi);
    ASSERT_EQ(s.ToUnicode(Corvex::kUtf8, form.code_page), 1);
    EXPECT_EQ(Value(s), form.utf8);
    EXPECT_EQ(s.Encoding, Corvex::kUtf8);
    ASSERT_EQ(s.ToUnicode(Corvex::kUtf16), 1);
    EXPECT_EQ(Value(s), Utf16(form.utf16));
    ASSERT_EQ(s.ToUnicode(Corvex::kUtf8), 1);
    EXPECT_EQ(Value(s), form.utf8);
    ASSERT_EQ(s.ToAnsi(0, form.code_page), 1);
    EXPECT_EQ(Value(s), form.ansi);
    EXPECT_EQ(s.Encoding, Corvex::kAnsi);

    s.SetValue(form.ansi);
    ASSERT_EQ(s.ToUnicode(Corvex::kUtf16, form.code_page), 1);
    EXPECT_EQ(Value(s), Utf16(form.utf16));
    ASSERT_EQ(s.ToAnsi(0, form.code_page), 1);
    EXPECT_EQ(Value(s), form.ansi);
  }
}

TEST(CorvexEncodings, TagsAndMarksDecideTheSource) {
  Corvex s;
  EXPECT_EQ(s.ToUnicode(Corvex::kUtf16), 1);  // empty: nothing to do
  EXPECT_EQ(s.Encoding, Corvex::kAnsi);

  DebugOutputCapture capture;
  s.SetValue("abc");
  EXPECT_EQ(s.ToUnicode(0), 0);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0], "[zq][1] ToUnicode: invalid encoding");
  EXPECT_EQ(s.ToAnsi(0), 0);  // already ANSI

  s.SetValue("\xFF\xFE" + Utf16(u"\u00E9t\u00E9"));
  EXPECT_EQ(s.ToAnsi(2, 1252), 1);  // the mark is read and removed
  EXPECT_EQ(Value(s), "\xE9t\xE9");

  s.SetValue(std::string("\x00\xE9\x00t", 4));
  s.Encoding = Corvex::kUtf16;
  s.Endian = 1;
  EXPECT_EQ(s.ToUnicode(Corvex::kUtf8), 1);
  EXPECT_EQ(Value(s), "\xC3\xA9t");
}

TEST(CorvexEncodings, MendedConversionFaults) {
  Corvex s;
  // Without the mend a failed conversion answered 1 with the value still in its old encoding.
  s.SetValue("abc");
  EXPECT_EQ(s.ToUnicode(Corvex::kUtf16, 12345), 0);
  EXPECT_EQ(s.Encoding, Corvex::kAnsi);
  EXPECT_EQ(Value(s), "abc");

  // Without the mend the compatibility form turned ² into 2 and µ into μ before the code page.
  s.SetValue("\xC2\xB2\xC2\xB5\xEF\xAC\x81");
  s.Encoding = Corvex::kUtf8;
  EXPECT_EQ(s.ToAnsi(0, 1252), 1);
  EXPECT_EQ(Value(s), "\xB2\xB5?");

  // Without the mend an empty text converted the object's own value instead.
  s.SetValue(Utf16(u"full"));
  int length = -1;
  EXPECT_EQ(s.Utf16ToAnsi(std::string_view(), length), nullptr);
  EXPECT_EQ(length, 0);

  // Without the mend the conversion stopped at the first U+0000.
  s.SetValue(Utf16(std::u16string(u"a\0b", 3)));
  s.Encoding = Corvex::kUtf16;
  EXPECT_EQ(s.ToUnicode(Corvex::kUtf8), 1);
  EXPECT_EQ(Value(s), std::string("a\0b", 3));

  // Without the mend an ANSI value was read as US-ASCII and lost its accents.
  s.SetValue("e\xCC\x81");
  s.CodePage = 65001;
  EXPECT_EQ(s.Normalize(NormalizationC, 0), 0);
  EXPECT_EQ(Value(s), Utf16(u"\u00E9"));
  s.SetValue("\xE9");
  s.Encoding = Corvex::kAnsi;
  s.CodePage = 1252;
  EXPECT_EQ(s.Normalize(NormalizationD, 0), 0);
  EXPECT_EQ(Value(s), Utf16(u"e\u0301"));
}

TEST(CorvexEncodings, NormalizeKeepsOrChangesTheEncoding) {
  Corvex s("\xEF\xAC\x81");
  s.Encoding = Corvex::kUtf8;
  EXPECT_EQ(s.Normalize(NormalizationKC, 1), 0);
  EXPECT_EQ(Value(s), "fi");
  EXPECT_EQ(s.Encoding, Corvex::kUtf8);
  s.SetValue("abc");
  s.Encoding = Corvex::kAnsi;
  EXPECT_EQ(s.Normalize(NormalizationKC, 1), 0);  // ANSI kept as it is
  EXPECT_EQ(Value(s), "abc");
  // Without the mend a value with an unknown tag, which counts as ANSI, became UTF-16.
  s.Encoding = 7;
  EXPECT_EQ(s.Normalize(NormalizationKC, 1), 0);
  EXPECT_EQ(Value(s), "abc");
  EXPECT_EQ(s.Encoding, 7);
  EXPECT_EQ(s.LoadNormalize(), 0);
}

TEST(CorvexEncodings, MissingNormalizationLibrary) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing loaded yet
  EXPECT_EXIT(
      {
        SetNormalizationLibraryFileForTests("/nonexistent/libicuuc.so");
        DebugOutputCapture capture;
        Corvex s("\xEF\xAC\x81");
        s.Encoding = Corvex::kUtf8;
        bool unavailable = s.Normalize(NormalizationKC, 0) == -99;
        bool traced = !capture.Lines().empty() &&
                      capture.Lines()[0] == "[zq][1] LoadNormalize: Failed to load Normaliz.dll";
        bool converted = s.ToAnsi(0, 1252) == 1 && s.GetValue() == "?";
        std::exit(unavailable && traced && converted && s.LoadNormalize() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(CorvexEncodings, BlockConversionWritesApartFromTheValue) {
  // 1.2 million two-byte characters: two blocks, the cut falls inside a character.
  std::string text;
  for (int i = 0; i < 1'200'000; ++i) text += "\xC3\xA9";
  text += "end";
  Corvex s(text);
  s.Encoding = Corvex::kUtf8;
  EXPECT_EQ(s.ToAnsi(1, 1252, 1), 1);
  EXPECT_EQ(s.Len(), 1'200'003);
  EXPECT_EQ(s.GetValue().substr(1'199'998),
            "\xE9\xE9"
            "end");
  EXPECT_EQ(s.Encoding, Corvex::kAnsi);

  // Without the mend the output ran over input not yet read when ANSI is UTF-8: the normal
  // form of U+0958 is two characters, six bytes for three.
  std::string text3, expanded;
  for (int i = 0; i < 1'000'000; ++i) {
    text3 += "\xE0\xA5\x98";
    expanded += "\xE0\xA4\x95\xE0\xA4\xBC";
  }
  Corvex big(text3);
  big.Encoding = Corvex::kUtf8;
  ASSERT_EQ(big.ToAnsi(1, 65001, 2), 1);
  EXPECT_EQ(big.GetValue(), expanded);
}

TEST(CorvexEncodings, TextConversionsAnswerBuffers) {
  Corvex s;
  int n = 0;
  char* wide = s.AnsiToUtf16("\xC6", n, 1251);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::string(wide, 2 * n), Utf16(u"\u0416"));
  CorvexFree(wide);
  EXPECT_EQ(s.Utf8To16("", n), nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(s.LastError, "There is no data to convert, the string length is zero");
  char* ascii = s.ApiUtf8ToAnsi("a\xC3\xA9", n);
  ASSERT_NE(ascii, nullptr);
  EXPECT_EQ(std::string(ascii, n), "a?");
  CorvexFree(ascii);
  char* utf8 = s.AnsiToUtf8("\xE9", n, 1252);
  EXPECT_EQ(std::string(utf8, n), "\xC3\xA9");
  CorvexFree(utf8);
}

TEST(CorvexEncodings, CountsValidityAndNames) {
  Corvex s("h\xC3\xA9llo");
  EXPECT_EQ(s.Chars(1), 5);
  EXPECT_EQ(s.Chars(2, "abcde"), 2);
  EXPECT_EQ(s.Chars(-1, ""), 6);  // the value, tagged ANSI
  EXPECT_EQ(s.IsValidUtf8(), 1);
  s.SetValue("\xC3");
  EXPECT_EQ(s.IsValidUtf8(), 0);
  s.Free();
  EXPECT_EQ(s.IsValidUtf8(), 1);

  EXPECT_EQ(s.GetCodePageFromCharset(), 65001);
  EXPECT_EQ(s.GetCodePageFromCharset(0), 1252);
  EXPECT_EQ(s.GetCodePageFromCharset(204), 1251);
  struct Row {
    const char* name;
    int code_page;
  };
  const Row names[] = {
      {"iso-8859-15", 28605}, {"ISO_8859-13", 28603}, {"latin1", 0},       {"utf-8", 65001},
      {"Utf 8", 65001},       {"windows-1251", 1251}, {"us-ascii", 20127}, {"--", 0}};
  for (const Row& row : names) EXPECT_EQ(s._IanaNameToNumber(row.name), row.code_page) << row.name;

  s.SetValue("caf\xC3\xA9");
  s.ConvertAnsiToOem();
  EXPECT_EQ(Value(s), "caf\x82");
  s.ConvertOemToAnsi();
  EXPECT_EQ(Value(s), "caf\xC3\xA9");
}

TEST(CorvexEncodings, EscapesAndSingleCharacters) {
  struct Row {
    const char* text;
    int encoding;
    int code_page;
    std::string decoded;
  };
  const Row rows[] = {
      {"A\\x41\\u00e9", 0, 1252, "AA\xE9"},
      {"A\\x41\\u00e9", 1, 0, "AA\xC3\xA9"},
      {"\\u0416", 0, 1251, "\xC6"},
      // Without the mend a decoded backslash started a new escape with the text after it.
      {"\\x5cx41", 0, 1252, "\\x41"},
      // Without the mend an escape with too few hex digits was decoded from the digits it had.
      {"\\x4g \\x4", 0, 1252, "\\x4g \\x4"},
      {"\\ud83d\\ude00", 1, 0, "\xF0\x9F\x98\x80"},
  };
  for (const Row& row : rows) {
    Corvex s(row.text);
    s.Encoding = static_cast<std::uint8_t>(row.encoding);
    s.DecodeHexInline(row.code_page, -1);
    EXPECT_EQ(Value(s), row.decoded) << row.text;
  }
  Corvex s("\\u00e9");
  s.DecodeHexInline(0, 2);  // UTF-16: \u escapes stay
  EXPECT_EQ(Value(s), "\\u00e9");

  int length = 0;
  EXPECT_EQ(s.Utf16ToUtf8Char(Utf16(u"\u00E9"), length), "\xC3\xA9");
  EXPECT_EQ(length, 2);
  EXPECT_EQ(s.Utf16ToUtf8Char("A", length), "A");
  // Without the mend a surrogate pair became two 3-byte halves, which is not UTF-8.
  EXPECT_EQ(s.Utf16ToUtf8Char(Utf16(u"\U0001F600"), length), "\xF0\x9F\x98\x80");
  EXPECT_EQ(length, 4);
  EXPECT_EQ(s.Utf16ToUtf8Char(Utf16(std::u16string(1, u'\xD83D')), length), "\xED\xA0\xBD");
}

}  // namespace
