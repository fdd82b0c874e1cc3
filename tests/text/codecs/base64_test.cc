/*
 * Checks Base64 encoding and decoding of a Corvex value, in place and into a caller's buffer. The
 * in-place forms share the Base64 property: a successful encode sets it, a decode clears it, and
 * while it is set another encode is refused. An answer of 0 means success and 1 means failure,
 * including a result cut short to fit the buffer. Round trips over many lengths cover the line
 * breaks and the padding.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/win32/debug_output.h"
#include "text/core/allocator.h"
#include "text/corvex.h"

namespace {

using namespace std::string_literals;

std::string RandomBytes(std::size_t n, unsigned seed) {
  // A fixed seed gives the same bytes in each run, so a failing length can be repeated.
  std::mt19937 engine(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(engine());
  return bytes;
}

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(Base64, EncodeByOptions) {
  struct Row {
    std::string input;
    int options;
    std::string expected;
  };
  // Option 1 writes one line, 3 also drops the padding, and 4 uses "-" and "_" for "+" and "/".
  // The bytes FB FF give the digits 62, 63 and 60, so they reach both characters that differ. A
  // full line is 57 bytes or 76 digits, and a break is written only when more digits follow.
  const Row rows[] = {
      {"abc", 1, "YWJj"},
      {"ab", 1, "YWI="},
      {"a", 1, "YQ=="},
      {"ab", 3, "YWI"},
      {"a", 3, "YQ"},
      {"abc", 3, "YWJj"},
      {"\xFB\xFF", 4, "-_8="},
      {"\xFB\xFF", 0, "+/8="},
      {std::string(57, 'x'), 0, Repeat("eHh4", 19)},  // one full line, no break after it
      {std::string(58, 'x'), 0, Repeat("eHh4", 19) + "\r\n" + "eA=="},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    EXPECT_EQ(s.Base64Encode(row.options), 0)
        << row.input.size() << " bytes, options " << row.options;
    EXPECT_EQ(s.GetValue(), row.expected) << "options " << row.options << " input " << row.input;
    EXPECT_EQ(s.Base64, 1);
  }
}

TEST(Base64, UrlSafeSettingFollowsTheLastEncode) {
  Corvex s("\xFB\xFF");
  s.Base64Encode(4);
  EXPECT_EQ(s.Base64UrlSafe, 1);
  EXPECT_EQ(s.Base64NoWrap, 0);  // the one-line option lasts one call
  // The decode has to come between the two encodes, because it clears the property that would make
  // the second one fail.
  s.Base64Decode();
  s.Base64Encode(0);
  EXPECT_EQ(s.Base64UrlSafe, 0);
  EXPECT_EQ(s.GetValue(), "+/8=");
}

TEST(Base64, DecodeSkipsNoiseAndToleratesMissingPadding) {
  struct Row {
    std::string input;
    std::string expected;
  };
  const Row rows[] = {
      {"YW Jj\r\n", "abc"}, {"QQ", "A"},          {"QQ=", "A"},        {"QQ==", "A"}, {"QUI", "AB"},
      {"-_8=", "\xFB\xFF"}, {"+/8=", "\xFB\xFF"}, {"Y*W!J\tj", "abc"}, {"   ", ""},
  };
  for (const Row& row : rows) {
    Corvex s(row.input);
    // Set by hand because the text was not encoded by this object; the last check then shows that
    // decoding clears it.
    s.Base64 = 1;
    EXPECT_EQ(s.Base64Decode(), 0) << row.input;
    EXPECT_EQ(s.GetValue(), row.expected) << row.input;
    EXPECT_EQ(s.Base64, 0);
  }
}

TEST(Base64, RoundTripsEveryLengthAndAlphabet) {
  for (int options : {0, 1, 3, 4}) {
    for (std::size_t n = 1; n <= 200; ++n) {
      const std::string bytes = RandomBytes(n, static_cast<unsigned>(n));
      Corvex s(bytes);
      ASSERT_EQ(s.Base64Encode(options), 0);
      if ((options & 5) == 0) {
        // The first break is at 76, and the next ones are 78 apart: 76 digits and the two bytes of
        // CR LF.
        for (std::size_t at = 76; at < static_cast<std::size_t>(s.Len()); at += 78) {
          ASSERT_EQ(s.GetValue().substr(at, 2), "\r\n") << n << " bytes";
        }
      }
      ASSERT_EQ(s.Base64Decode(), 0);
      ASSERT_EQ(s.GetValue(), bytes) << n << " bytes, options " << options;
    }
  }
}

TEST(Base64, EmptyValueIsLeftAlone) {
  Corvex s;
  EXPECT_EQ(s.Base64Encode(1), 0);
  // With nothing encoded the property stays 0, so text assigned later can still be encoded.
  EXPECT_EQ(s.Base64, 0);
  EXPECT_EQ(s.Base64Decode(), 0);
  EXPECT_EQ(s.Len(), 0);
}

TEST(Base64, SecondEncodeIsRefusedAndReportedAsFailure) {
  DebugOutputCapture capture;
  Corvex s("abc");
  ASSERT_EQ(s.Base64Encode(1), 0);
  // Answering success here would let a caller believe the text was encoded twice.
  EXPECT_EQ(s.Base64Encode(1), 1);
  EXPECT_EQ(s.GetValue(), "YWJj");
  auto lines = capture.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(
                "Base64Encode: String is Already base 64 encoded : base64 property is true"),
            std::string::npos);
}

TEST(Base64, FailedAllocationAnswersFailureAndKeepsTheValue) {
  Corvex s(std::string(3000, 'x'));
  {
    // 3000 bytes need 4000 digits, well over this limit. The inner block ends the limit before the
    // checks below build their own 3000-byte strings.
    CorvexAllocationLimit limit(1000);
    // Answering success here would hand the caller the unencoded bytes as Base64 text.
    EXPECT_EQ(s.Base64Encode(1), 1);
  }
  EXPECT_EQ(s.GetValue(), std::string(3000, 'x'));
  EXPECT_EQ(s.Base64, 0);
  EXPECT_EQ(s.LastError, "Memory allocation failed trying to get 4000 bytes.");
}

TEST(Base64, BufferFormsTruncateToTheCallersBuffer) {
  Corvex s("abcdef");
  char out[6];
  int len = 0;
  // Six bytes need 8 digits, so only the first 6 are written and the answer is 1, although len and
  // the buffer are filled. Callers must look at the answer and not just at len.
  EXPECT_EQ(s.Base64Encode(CorvexBuffer{out, 6}, len), 1);
  EXPECT_EQ(len, 6);
  EXPECT_EQ(std::string(out, 6), "YWJjZG");
  EXPECT_EQ(s.LastError,
            "The passed string of length 6 was not large enough to hold Base64 encoded data of "
            "length 8. The data has been truncated to 6.");

  len = 0;
  char exact[8];
  EXPECT_EQ(s.Base64Encode(CorvexBuffer{exact, 8}, len), 0);
  EXPECT_EQ(std::string(exact, 8), "YWJjZGVm");
  // A null address answers 1 even though the stated length would be enough.
  EXPECT_EQ(s.Base64Encode(CorvexBuffer{nullptr, 8}, len), 1);

  Corvex encoded("YWJjZGVm");
  char decoded[4];
  len = 0;
  // The text decodes to 6 bytes, of which the first 4 fit, so decoding cuts the result and answers
  // 1 just as encoding does.
  EXPECT_EQ(encoded.Base64Decode(CorvexBuffer{decoded, 4}, len), 1);
  EXPECT_EQ(len, 4);
  EXPECT_EQ(std::string(decoded, 4), "abcd");
  EXPECT_EQ(encoded.GetValue(), "YWJjZGVm");  // the buffer form leaves the value alone
}

}  // namespace
