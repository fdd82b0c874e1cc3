// The inside of a JSON string (RFC 8259): backslash sequences out, and back in.
#include <string>

#include "text/codecs/byte_rewrite.h"
#include "text/corvex.h"

namespace {

using corvex_codecs::ByteSet;
using corvex_codecs::Substitute;

// The sequence of each byte below 32; "\\" and the double quote are handled beside them.
constexpr std::string_view kControl[32] = {
    "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
    "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
    "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
    "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};

}  // namespace

// One pass: each byte is looked up once; "</" is written "<\/" so the text cannot close a
// script element.
void Corvex::JsonEncode(int pOptions) {
  const bool escapeLess = (pOptions & 4) != 0;
  static const ByteSet kSpecial = ByteSet().AddRange(0, 31).Add("\\\"<");
  corvex_codecs::RewriteValue(*this, "JsonEncode", kSpecial,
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
