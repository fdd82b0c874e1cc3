// The inside of a JSON string (RFC 8259): backslash sequences out, and back in.
#include <cstring>
#include <string>

#include "text/codecs/byte_rewrite.h"
#include "text/corvex.h"
#include "text/support/code_point_text.h"
#include "text/support/hex_digits.h"

namespace {

using corvex_detail::ByteSet;
using corvex_detail::Substitute;

// The sequence of each byte below 32; "\\" and the double quote are handled beside them.
constexpr std::string_view kControl[32] = {
    "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
    "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
    "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
    "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};

// The code unit of the four hex digits at `at`, or -1.
int HexUnit(std::string_view in, std::size_t at) {
  return at + 4 > in.size() ? -1 : corvex_detail::HexValue(in.substr(at, 4));
}

char Unescaped(char letter) {
  switch (letter) {
    case 'r':
      return '\r';
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case '/':
    case '\\':
    case '"':
      return letter;
    default:
      return 0;
  }
}

}  // namespace

// One pass: each byte is looked up once; "</" is written "<\/" so the text cannot close a
// script element.
void Corvex::JsonEncode(int pOptions) {
  const bool escapeLess = (pOptions & 4) != 0;
  static const ByteSet kSpecial = ByteSet().AddRange(0, 31).Add("\\\"<");
  corvex_detail::RewriteValue(*this, "JsonEncode", kSpecial,
                              [escapeLess](std::string_view in, std::size_t at) {
                                const auto c = static_cast<unsigned char>(in[at]);
                                if (c < 32) return Substitute{1, kControl[c]};
                                switch (c) {
                                  case '\\':
                                    return Substitute{1, "\\\\"};
                                  case '"':
                                    return Substitute{1, "\\\""};
                                  case '<':
                                    if (at + 1 < in.size() && in[at + 1] == '/') {
                                      return Substitute{2, escapeLess ? "\\u003C\\/" : "<\\/"};
                                    }
                                    return escapeLess ? Substitute{1, "\\u003C"} : Substitute{};
                                  default:
                                    return Substitute{};
                                }
                              });
}

// In place: every sequence is at least as long as what it stands for.
int Corvex::JsonDecode() {
  if (_DataEnd == 0 || Encoding == kUtf16) return 0;
  if (CodePage == 0 || CodePage == -1) CodePage = GetCodePageFromCharset();
  const std::string_view in = UsedBytes();
  std::size_t w = 0;
  for (std::size_t r = 0; r < in.size();) {
    if (in[r] != '\\' || r + 1 == in.size()) {
      Value.Address[w++] = in[r++];
      continue;
    }
    const int position = static_cast<int>(r) + 1;
    if (in[r + 1] != 'u') {
      char c = Unescaped(in[r + 1]);
      if (c == 0) return position;
      Value.Address[w++] = c;
      r += 2;
      continue;
    }
    int unit = HexUnit(in, r + 2);
    if (unit < 0) return position;
    char32_t cp = static_cast<char32_t>(unit);
    r += 6;
    // A surrogate pair is one character; either half alone is not one.
    if (corvex_detail::IsHighSurrogate(cp) && r + 1 < in.size() && in[r] == '\\' &&
        in[r + 1] == 'u') {
      int low = HexUnit(in, r + 2);
      if (corvex_detail::IsLowSurrogate(low)) {
        cp = corvex_detail::CombineSurrogates(cp, low);
        r += 6;
      }
    }
    if (corvex_detail::IsSurrogate(cp)) cp = 0xFFFD;
    corvex_detail::CodePointBytes bytes =
        corvex_detail::EncodeCodePoint(cp, Encoding, CodePage, Endian);
    std::memcpy(Value.Address + w, bytes.bytes, static_cast<std::size_t>(bytes.count));
    w += static_cast<std::size_t>(bytes.count);
  }
  SetLength(static_cast<int>(w));
  return 0;
}
