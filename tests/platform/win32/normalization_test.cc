/*
 * Checks Unicode normalization through a function that is looked up at run time in a loaded
 * library. Entry does the loading and the lookup, and Normalized runs the measure, fill and trim
 * steps on top of it. Failures are tested on the function itself, since Normalized turns a failed
 * second call into an empty string.
 */
#include "platform/win32/normalization.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/errors.h"
#include "platform/win32/library.h"

namespace {

// Gives null if the library or its entry point is missing. The module is not freed here, so the
// returned function stays callable.
NormalizeStringFunction Entry() {
  HMODULE module = LoadLibraryA(NormalizationLibraryFile());
  return module != nullptr ? NormalizeStringEntry(module) : nullptr;
}

std::u16string Normalized(NORM_FORM form, const std::u16string& in) {
  NormalizeStringFunction normalize = Entry();
  int estimate = normalize(form, in.data(), static_cast<int>(in.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(estimate), u'\0');
  // The first count is only an estimate and may be too large, so the string is cut to what this
  // call really wrote.
  int n = normalize(form, in.data(), static_cast<int>(in.size()), out.data(), estimate);
  out.resize(static_cast<size_t>(n > 0 ? n : 0));
  return out;
}

TEST(Normalization, FormsOverIcu) {
  ASSERT_NE(Entry(), nullptr);
  EXPECT_EQ(Normalized(NormalizationC, u"e\u0301"), u"\u00E9");
  EXPECT_EQ(Normalized(NormalizationD, u"\u00E9"), u"e\u0301");
  // The compatibility forms replace the ligature U+FB01 by "fi" and the superscript U+00B2 by "2";
  // form C below leaves both as they are.
  EXPECT_EQ(Normalized(NormalizationKC, u"\uFB01\u00B2"), u"fi2");
  EXPECT_EQ(Normalized(NormalizationC, u"\uFB01\u00B2\u00B5"), u"\uFB01\u00B2\u00B5");
  EXPECT_EQ(Normalized(NormalizationKD, u"\u00C5"), u"A\u030A");
}

TEST(Normalization, FailuresAnswerLikeWindows) {
  NormalizeStringFunction normalize = Entry();
  ASSERT_NE(normalize, nullptr);
  std::u16string in = u"\uFB01\uFB01\uFB01";
  WCHAR small[2];
  int r = normalize(NormalizationKC, in.data(), 3, small, 2);
  EXPECT_LT(r, 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // Three ligatures become 6 letters and only 2 fit. The negated result is a size to try next, so
  // it must be at least 6.
  EXPECT_GE(-r, 6);

  std::u16string bad = std::u16string(u"ab") + u'\xDC00';
  WCHAR out[8];
  // A bad unit is reported as its negated index: "ab" takes 0 and 1, so the lone surrogate at 2
  // gives -2.
  EXPECT_EQ(normalize(NormalizationC, bad.data(), 3, out, 8), -2);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(normalize(static_cast<NORM_FORM>(3), in.data(), 3, out, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(Normalization, MissingLibraryFailsToLoad) {
  EXPECT_EQ(LoadLibraryA("/nonexistent/libicuuc.so.0"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  HMODULE self = LoadLibraryA("libc.so.6");  // a library without the entry points
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(NormalizeStringEntry(self), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  FreeLibrary(self);
}

}  // namespace
