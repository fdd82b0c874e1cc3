// RFC 2047 encoded words: "=?" charset "?" B or Q "?" text "?=" inside mail headers.
#include <string>

#include "platform/runtime/case.h"
#include "text/corvex.h"
#include "text/support/argument_text.h"

namespace {

// The RFC's limit for one encoded word, delimiters and charset included.
constexpr std::size_t kLongestWord = 75;
constexpr std::size_t kNone = std::string_view::npos;

// Whether the text holds "=?", then later "?", with something other than spaces between.
bool HoldsWordStart(std::string_view text) {
  std::size_t open = text.find("=?");
  if (open == kNone) return false;
  std::size_t mark = text.find('?', open + 2);
  if (mark == kNone) return false;
  return text.substr(open + 2, mark - open - 2).find_first_not_of(' ') != kNone;
}

// The byte count of the next B word's text: whole groups of three that fit, never ending
// inside a UTF-8 character when the charset is UTF-8.
std::size_t NextChunk(std::string_view rest, std::size_t room, bool utf8) {
  std::size_t take = rest.size() < room ? rest.size() : room;
  if (utf8 && take < rest.size()) {
    // `rest[back]` is the first byte left out. If it continues a character, the cut moves back to
    // that character's lead byte: "ab" and a two-byte character with room for 3 gives 2.
    std::size_t back = take;
    while (back > 0 && (static_cast<unsigned char>(rest[back]) & 0xC0) == 0x80) --back;
    // With no lead byte after the start the full `take` stands, so the caller's loop always moves
    // on.
    if (back > 0) take = back;
  }
  return take;
}

}  // namespace

void Corvex::EncodedWordEncode(std::string_view pCharset, int pEncoding) {
  if (_DataEnd == 0) return;
  std::string_view value = UsedBytes();
  std::size_t first = value.find_first_not_of(' ');
  std::string_view trimmed =
      Clipped(value.substr(first == kNone ? value.size() : first));
  // A value that already looks like an encoded word is decoded first, so that it isn't encoded
  // twice. This can replace the value, which is why its bytes are fetched again further down.
  if (trimmed.starts_with("=?") && trimmed.ends_with("?=")) EncodedWordDecode();
  const std::string charset(corvex_detail::IsBlank(pCharset)
                                ? std::string_view("iso-8859-1")
                                : Clipped(pCharset));
  const std::string head = "=?" + charset + "?";
  // Any value but 1 means Q, which makes a single word of the whole text without splitting it.
  if (pEncoding != 1) {
    UrlEncode(0, "=", "_");
    Prepend(head + "Q?");
    Append("?=");
    return;
  }
  // Each word is encoded on its own and gets a folded line of its own.
  const std::size_t room = kLongestWord - head.size() - 4;
  // For "iso-8859-1" the head takes 13 characters and the marks 4, leaving 58: 14 groups, or 42
  // bytes, and a word of 73 characters. The minimum of 3 keeps the loop moving when fewer than
  // four characters are left.
  const std::size_t bytesPerWord = room / 4 * 3 < 3 ? 3 : room / 4 * 3;
  const bool utf8 = runtime::Lower(charset) == "utf-8";
  std::string_view rest = UsedBytes();
  std::string words;
  while (!rest.empty()) {
    std::size_t take = NextChunk(rest, bytesPerWord, utf8);
    Corvex word(rest.substr(0, take));
    word.Base64Encode(1);
    if (!words.empty()) words.append("\r\n ");
    words.append(head).append("B?").append(word.GetValuePtr()).append("?=");
    rest.remove_prefix(take);
  }
  // `rest` views the bytes of this value, so it may be replaced only after the loop.
  SetValue(words);
}

void Corvex::EncodedWordDecode() {
  {
    std::string_view value = UsedBytes();
    bool words = runtime::Lower(value).find("=?utf-8?") != kNone || HoldsWordStart(value);
    // ANSI text is read in its own code page, not as plain ASCII.
    if (words && Encoding != kUtf8) ToUnicode(kUtf8, CodePage);
  }
  // The fold between two adjacent words is not part of the text, so it is removed before the scan
  // would copy it.
  Replace("?=\r\n =?", "?==?");
  const std::string_view value = UsedBytes();
  std::string result;
  result.reserve(value.size());
  std::size_t scan = 0;
  for (;;) {
    std::size_t open = value.find("=?", scan);
    std::size_t charsetEnd = open == kNone ? kNone : value.find('?', open + 2);
    std::size_t letterEnd = charsetEnd == kNone ? kNone : value.find('?', charsetEnd + 1);
    // The search starts after the third "?", so a Q text that begins with "=", as in "?Q?=41?=",
    // is not taken for the end of the word. A missing mark makes all later ones missing too, and
    // the remaining text is copied as it is.
    std::size_t close = letterEnd == kNone ? kNone : value.find("?=", letterEnd + 1);
    if (close == kNone) break;
    result.append(value.substr(scan, open - scan));
    const std::string charset = runtime::Lower(value.substr(open + 2, charsetEnd - open - 2));
    const std::string_view letter = value.substr(charsetEnd + 1, letterEnd - charsetEnd - 1);
    Corvex segment(value.substr(letterEnd + 1, close - letterEnd - 1));
    segment.Encoding = charset == "utf-8" ? kUtf8 : charset == "utf-16" ? kUtf16 : kAnsi;
    const int codePage = segment.Encoding == kAnsi ? _IanaNameToNumber(charset) : 0;
    segment.CodePage = codePage;
    if (letter == "Q" || letter == "q") {
      segment.UrlDecode("=", "_");
    } else if (letter == "B" || letter == "b") {
      segment.Base64Decode();
    } else {
      // Under an unknown letter the word loses only its outer "=?" and "?=".
      segment.SetValue(value.substr(open + 2, close - open - 2));
    }
    // Segments are converted only if this value is UTF-8 or UTF-16; otherwise their bytes are
    // appended as decoded.
    if (segment.Encoding != Encoding && (Encoding == kUtf8 || Encoding == kUtf16)) {
      segment.ToUnicode(Encoding, codePage);
    }
    result.append(segment.GetValuePtr());
    scan = close + 2;
  }
  result.append(value.substr(scan));
  Corvex work(result);
  work.Encoding = Encoding;
  _StealValue(work);
}
