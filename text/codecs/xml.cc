// XML character data and attribute values: the five predefined entities and character
// references, written in one pass.
#include <string>

#include "text/codecs/byte_rewrite.h"
#include "text/codecs/entity_tables.h"
#include "text/corvex.h"
#include "text/support/hex_digits.h"

namespace {

using corvex_detail::ByteSet;
using corvex_detail::HexDigitValue;
using corvex_detail::Substitute;

constexpr std::string_view kPredefined[] = {"&lt;", "&gt;", "&amp;", "&apos;", "&quot;"};
constexpr char kPredefinedChar[] = {'<', '>', '&', '\'', '"'};

// XML 1.0 allows TAB, LF, CR and everything from the space on, up to U+10FFFF without the
// surrogates and U+FFFE/U+FFFF.
bool AllowedInXml(std::uint32_t cp) {
  if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  return cp != 0xFFFE && cp != 0xFFFF && cp <= 0x10FFFF;
}

// The length of the character reference ("&#65;", "&#x41;") at `at`, 0 when there is none or
// it names a character XML forbids.
std::size_t CharacterReferenceAt(std::string_view in, std::size_t at) {
  std::size_t i = at + 2;
  if (i > in.size() || in[at + 1] != '#') return 0;
  const bool hex = i < in.size() && in[i] == 'x';
  if (hex) ++i;
  const std::size_t digitsFrom = i;
  std::uint64_t cp = 0;
  for (; i < in.size(); ++i) {
    int d = HexDigitValue(static_cast<unsigned char>(in[i]));
    if (d < 0 || (!hex && d > 9)) break;
    cp = cp > 0x10FFFF ? cp : cp * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
  }
  if (i == digitsFrom || i >= in.size() || in[i] != ';') return 0;
  return AllowedInXml(static_cast<std::uint32_t>(cp > 0x10FFFF ? 0x110000 : cp)) ? i - at + 1 : 0;
}

std::size_t PredefinedEntityAt(std::string_view in, std::size_t at) {
  for (std::string_view entity : kPredefined) {
    if (at + 1 < in.size() && in[at + 1] == entity[1] && in.substr(at, entity.size()) == entity) {
      return entity.size();
    }
  }
  return 0;
}

}  // namespace

void Corvex::XmlEncode(int pOptions) {
  const bool keepEntities = (pOptions & 1) != 0;
  const bool keepReferences = (pOptions & 3) != 0;
  const bool percent = (pOptions & 4) != 0;
  const bool high = (pOptions & 8) != 0;
  ByteSet special = ByteSet().Add("&<>\"'").AddRange(0, 8).AddRange(11, 12).AddRange(14, 31);
  if (percent) special.Add('%');
  if (high) special.AddRange(128, 255);
  corvex_detail::RewriteValue(
      *this, "XmlEncode", special, [=](std::string_view in, std::size_t at) {
        const auto c = static_cast<unsigned char>(in[at]);
        switch (c) {
          case '&': {
            std::size_t kept = keepEntities ? PredefinedEntityAt(in, at) : 0;
            if (kept == 0 && keepReferences) kept = CharacterReferenceAt(in, at);
            return kept > 0 ? Substitute{kept, in.substr(at, kept)} : Substitute{1, "&amp;"};
          }
          case '<':
            return Substitute{1, "&lt;"};
          case '>':
            return Substitute{1, "&gt;"};
          case '"':
            return Substitute{1, "&quot;"};
          case '\'':
            return Substitute{1, "&apos;"};
          case '%':
            return percent ? Substitute{1, "&#37;"} : Substitute{};
          default:
            break;
        }
        // A control character XML forbids (NUL included) has no written form at all: it is dropped.
        if (!AllowedInXml(c)) return Substitute{1, {}};
        if (high && c >= 128) return Substitute{1, corvex_detail::DecimalReference(c)};
        return Substitute{};
      });
}

// "&amp;" is read like the others in the same pass, so "&amp;lt;" gives "&lt;", not "<".
void Corvex::XmlDecode() {
  static const ByteSet kAmpersand = ByteSet().Add('&');
  corvex_detail::RewriteValue(
      *this, "XmlDecode", kAmpersand, [](std::string_view in, std::size_t at) {
        for (std::size_t k = 0; k < std::size(kPredefined); ++k) {
          if (at + 1 < in.size() && in[at + 1] == kPredefined[k][1] &&
              in.substr(at, kPredefined[k].size()) == kPredefined[k]) {
            return Substitute{kPredefined[k].size(), std::string_view(&kPredefinedChar[k], 1)};
          }
        }
        return Substitute{};
      });
}
