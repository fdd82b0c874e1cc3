// HTML entities: named entities to numeric references, bytes to references and back.
#include <cstring>
#include <string>

#include "text/codecs/byte_rewrite.h"
#include "text/codecs/entity_tables.h"
#include "text/corvex.h"

namespace {

using corvex_codecs::ByteSet;
using corvex_codecs::Substitute;

}  // namespace

// One pass: at each "&" the name up to its ";" is looked up; other names stay as they are.
void Corvex::HtmlEntityToDec() {
  if (_DataEnd == 0) return;
  if (std::memchr(Value.Address, '&', static_cast<std::size_t>(_DataEnd)) == nullptr) return;
  static const ByteSet kAmpersand = ByteSet().Add('&');
  corvex_codecs::RewriteValue(
      *this, "HtmlEntityToDec", kAmpersand, [](std::string_view in, std::size_t at) {
        std::string_view window = in.substr(at, corvex_codecs::kLongestNamedEntity);
        std::size_t end = window.find(';', 1);
        if (end == std::string_view::npos) return Substitute{};
        std::string_view reference = corvex_codecs::NamedEntityReference(window.substr(0, end + 1));
        return reference.empty() ? Substitute{} : Substitute{end + 1, reference};
      });
}

void Corvex::CharToDecEntity(int pFrom, int pTo) {
  if (pFrom < 0) pFrom = 128;
  if (pTo > 255) pTo = 255;
  if (pFrom > pTo || _DataEnd == 0) return;
  const ByteSet range = ByteSet().AddRange(pFrom, pTo);
  corvex_codecs::RewriteValue(
      *this, "CharToDecEntity", range, [](std::string_view in, std::size_t at) {
        return Substitute{1, corvex_codecs::DecimalReference(static_cast<unsigned char>(in[at]))};
      });
}
