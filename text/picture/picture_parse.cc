// Splitting a picture text into the fields of StringPicture.
#include <string>

#include "text/corvex.h"
#include "text/picture/picture_text.h"
#include "text/picture/string_picture.h"

using namespace picture_detail;

namespace {

// Characters beyond this are ignored by parsing. PictureCache cuts its keys at the same length, so
// both must change together.
constexpr size_t kWorkingLength = 255;
// Pic keeps a little less than is parsed, so fields near the end of a very long text may come from
// characters that Pic no longer holds.
constexpr size_t kStoredLength = 251;

// The separator a date or time token stands for; `none` when there is no token.
std::string_view SeparatorOfToken(std::string_view token, std::string_view none) {
  if (token == ".") return ".";
  if (token == "-") return "-";
  if (token == "_") return " ";
  if (token == "`") return ",";
  // "!" asks for no separator at all, unlike a missing token, which gives `none`. Only the date
  // parser accepts it.
  if (token == "!") return "";
  return none;
}

// The sub-picture that starts with "@" at `pos` and runs to the next "@" (or the end).
std::string SubPicture(std::string_view text, int pos) {
  size_t start = static_cast<size_t>(pos) - 1;
  // The search starts after the opening "@", which would otherwise be found again.
  size_t next = text.find('@', start + 1);
  return std::string(Clipped(text.substr(start, next == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : next - start)));
}

}  // namespace

std::string StringPicture::_Block(const Corvex& pPic, std::string_view pAlphabet, int& pPos,
                                  int pMaxLen) {
  // A view of the bytes up to _DataEnd: nothing is copied, and the text needs no closing zero.
  return _Block(std::string_view(pPic.Value.Address, static_cast<size_t>(pPic._DataEnd)),
                pAlphabet, pPos, pMaxLen);
}

// Reads the run of characters from `pAlphabet` that starts at `pPos`, counted from 1, and moves
// `pPos` past it. When nothing matches, `pPos` stays and "" is returned, which lets the parsers
// try optional fields one after another. In "@N10.2", digits read from position 3 give "10" and
// leave `pPos` at 5.
std::string StringPicture::_Block(std::string_view pPic, std::string_view pAlphabet, int& pPos,
                                  int pMaxLen) {
  const int length = static_cast<int>(Clipped(pPic).size());
  if (pPos > length || pPos < 1 || pMaxLen < 0) return "";
  // A `pMaxLen` of 0 means no limit; otherwise `last` is the final position that may be read, held
  // to the end of the text.
  const int last = pMaxLen == 0 ? length : std::min(pPos + pMaxLen - 1, length);
  const int start = pPos;
  while (pPos <= last && InSet(pAlphabet, pPic[static_cast<size_t>(pPos) - 1])) ++pPos;
  return std::string(pPic.substr(static_cast<size_t>(start) - 1,
                                 static_cast<size_t>(pPos - start)));
}

std::string StringPicture::_BlockBound(const Corvex& pPic, std::string_view pBoundary,
                                       int& pPos) {
  return _BlockBound(std::string_view(pPic.Value.Address, static_cast<size_t>(pPic._DataEnd)),
                     pBoundary, pPos);
}

// Reads the text between two equal boundary characters and moves `pPos` past the second: "~USD~10"
// from position 1 gives "USD" and position 6. Without an opening boundary `pPos` stays where it
// is.
std::string StringPicture::_BlockBound(std::string_view pPic, std::string_view pBoundary,
                                       int& pPos) {
  const std::string_view text = Clipped(pPic);
  const int length = static_cast<int>(text.size());
  if (pPos < 1 || pPos > length || pBoundary.empty()) return "";
  if (text[static_cast<size_t>(pPos) - 1] != pBoundary[0]) return "";
  const size_t close = text.find(pBoundary[0], static_cast<size_t>(pPos));
  if (close == std::string_view::npos) {
    // Without a closing boundary the rest of the text is used up, so the fields that follow are
    // read as empty.
    pPos = length + 1;
    return "";
  }
  std::string between(text.substr(static_cast<size_t>(pPos), close - static_cast<size_t>(pPos)));
  // `close` counts from 0 and `pPos` from 1, so adding 2 lands just after the closing boundary.
  pPos = static_cast<int>(close) + 2;
  return between;
}

void StringPicture::Trace(std::string_view pMsg) { TraceLine(pMsg); }

// Gives the clipped text if it is a picture of this kind, or an empty view, which the kind parsers
// answer with 1. An empty `pPic` means Pic, so those parsers can also be called without a text.
// `letter` must be upper case; the picture may use either case.
std::string_view StringPicture::KindText(std::string_view pPic, char letter) const {
  std::string_view text = pPic.data() == nullptr || Clipped(pPic).empty() ? Pic : pPic;
  text = Clipped(text.substr(0, kWorkingLength));
  if (text.size() < 2 || text[0] != '@' || UpperChar(text[1]) != letter) return {};
  return text;
}

// Returns 0 when a kind parser accepted the text and 1 otherwise; Pic is replaced in both cases.
// Fields are not cleared first, and a kind parser writes only its own, so parse into a fresh
// StringPicture when leftovers matter, as PictureCache does.
int StringPicture::ParsePicture(std::string_view pPic) {
  const std::string_view source =
      pPic.data() == nullptr ? std::string_view(Pic) : pPic.substr(0, kWorkingLength);
  // The kind parsers read a copy (no further than kWorkingLength): the text may lie in Pic or
  // another field, which parsing reassigns.
  char buffer[kWorkingLength];
  const std::string_view text(buffer, source.copy(buffer, kWorkingLength));
  Pic.assign(Clipped(source).substr(0, kStoredLength));
  if (Pic.size() < 2 || Pic[0] != '@') return 1;
  switch (UpperChar(Pic[1])) {
    case 'N':
      return ParseNumericPicture(text);
    case 'E':
      return ParseScientificPicture(text);
    case 'S':
      return ParseStringPicture(text);
    case 'D':
      return ParseDatePicture(text);
    case 'T':
      return ParseTimePicture(text);
    case 'H':
      return ParseTimeHoursPicture(text);
    case 'P':
      return ParsePatternPicture(text);
    case 'K':
      return ParseKeyInPicture(text);
    case 'U':
      return ParseUnixTimestampPicture(text);
    case 'X':
      return ParseHexPicture(text);
    default:
      return 1;
  }
}

// Each step takes its field if present and moves `pos`, so the order of the steps is the grammar.
// "@N$-12_.2~EUR~B" gives currency "$", sign "-", size "12", grouping "_", separator ".", places
// "2", currency after "EUR" and B.
void StringPicture::ParseNumberFields(std::string_view text) {
  int pos = 3;
  auto currency = [&] {
    if (At(text, pos) == '$') return _Block(text, "$", pos, 1);
    return _BlockBound(text, "~", pos);
  };
  CurrencyBefore = currency();
  SignBefore = _Block(text, "-(", pos, 1);
  // Read before Size, so a leading zero is the fill: "@N010" has Fill "0" and Size "10".
  Fill = _Block(text, "0_*", pos, 1);
  Size = _Block(text, kDigitChars, pos, 0);
  Grouping = _Block(text, "._", pos, 1);
  Separator = _Block(text, ".`vV", pos, 1);
  // Grouping is tried first and also accepts ".", so in "@N10.2" it takes the decimal point, which
  // is moved over here. In "@N10..2" both fields find their own point and stay.
  if (Separator.Blank() && Grouping == ".") {
    Separator = ".";
    Grouping = "";
  }
  Places = _Block(text, kDigitChars, pos, 0);
  SignAfter = _Block(text, "-)", pos, 1);
  CurrencyAfter = currency();
  B = _Block(text, "Bb", pos, 1);
}

int StringPicture::ParseNumericPicture(std::string_view pPic) {
  std::string_view text = KindText(pPic, 'N');
  if (text.empty()) return 1;
  PicType = "N";
  ParseNumberFields(text);
  return 0;
}

// Fills the same fields as a number picture, which lets CreateTimeHoursPicture rebuild the text
// through the numeric writer. Only PicType tells the two apart.
int StringPicture::ParseTimeHoursPicture(std::string_view pPic) {
  std::string_view text = KindText(pPic, 'H');
  if (text.empty()) return 1;
  std::string asNumber(text);
  asNumber[1] = 'N';
  ParseNumberFields(asNumber);
  PicType = "H";
  return 0;
}

int StringPicture::ParseScientificPicture(std::string_view pPic) {
  std::string_view text = KindText(pPic, 'E');
  if (text.empty()) return 1;
  PicType = "E";
  int pos = 3;
  Size = _Block(text, kDigitChars, pos, 0);
  // One or two characters decide both separators: "." means decimal point and comma grouping, ".."
  // point and point, "_." point and space, "`" comma and point. Another combination leaves both
  // empty.
  S = _Block(text, ".`_", pos, 2);
  const std::string_view token = S.Text();
  Separator = token == "." || token == ".." || token == "_." ? "." : token == "`" ? "," : "";
  Grouping = token == "." ? "," : token == ".." || token == "`" ? "." : token == "_." ? " " : "";
  N = _Block(text, kDigitChars, pos, 0);
  B = _Block(text, "Bb", pos, 1);
  return 0;
}

int StringPicture::ParseStringPicture(std::string_view pPic) {
  std::string_view text = KindText(pPic, 'S');
  if (text.empty()) return 1;
  PicType = "S";
  int pos = 3;
  // The text is clipped, so two characters mean a bare "@S". Its -1 sets it apart from "@S0":
  // FormatString keeps the whole value for the first and returns "" for the second.
  Length = text.size() <= 2 ? std::string("-1") : _Block(text, kDigitChars, pos, 0);
  return 0;
}

// The letters after the format are read in the fixed order B, U, M, L, T; one out of turn is not
// read. "@D010-B" gives Fill "0", N "10", separator "-" and B.
int StringPicture::ParseDatePicture(std::string_view pPic) {
  std::string_view text = KindText(pPic, 'D');
  if (text.empty()) return 1;
  PicType = "D";
  int pos = 3;
  Fill = _Block(text, "0", pos, 1);
  N = _Block(text, kDigitChars, pos, 0);
  S = _Block(text, ".`-_!", pos, 1);
  Separator = SeparatorOfToken(S.Text(), "/");
  Direction = _Block(text, "<>", pos, 1);
  Range = _Block(text, kDigitChars, pos, 2);
  B = _Block(text, "Bb", pos, 1);
  U = _Block(text, "Uu", pos, 1);
  Milli = _Block(text, "Mm", pos, 1);
  Local = _Block(text, "Ll", pos, 1);
  Utc = _Block(text, "Tt", pos, 1);
  // Milliseconds imply Unix time: FormatDate divides by 1000 for Milli but converts only when U is
  // set.
  if (!Milli.Blank()) U = "U";
  return 0;
}

int StringPicture::ParseTimePicture(std::string_view pPic) {
  std::string_view text = KindText(pPic, 'T');
  if (text.empty()) return 1;
  PicType = "T";
  int pos = 3;
  Fill = _Block(text, "0", pos, 1);
  N = _Block(text, kDigitChars, pos, 0);
  S = _Block(text, ".`-_", pos, 1);
  Separator = SeparatorOfToken(S.Text(), ":");
  char window[5];
  // The letters are looked up in this window instead of read in turn, so their order and case do
  // not matter.
  for (int i = 0; i < 5; ++i) window[i] = UpperChar(At(text, pos + i));
  auto has = [&](char letter) { return InSet(std::string_view(window, 5), letter); };
  if (has('B')) B = "B";
  if (has('U')) U = "U", Milli = "";
  // Comes after the test for U, which clears Milli, so a picture with both letters ends up in
  // milliseconds.
  if (has('M')) Milli = "M", U = "U";
  if (has('Z')) Z = "Z";
  if (has('L')) Local = "L";
  if (has('T')) Utc = "T";
  // Without a number picture of its own, the fill decides: "@N02" is two digits filled with zeros,
  // "@N10" has no fill.
  if (At(text, pos) == '@')
    NumberPart = SubPicture(text, pos);
  else
    NumberPart = Fill == "0" ? "@N02" : "@N10";
  return 0;
}

int StringPicture::ParsePatternFields(std::string_view pPic, char letter) {
  std::string_view text = KindText(pPic, letter);
  if (text.empty()) return 1;
  PicType = std::string_view(&letter, 1);
  Upper = text.substr(1, 1);
  // Starts on the kind letter, not after it, because that letter is also the opening delimiter:
  // "@P###-##P" gives the pattern "###-##". The closing letter must have the same case.
  int pos = 2;
  Pattern = _BlockBound(text, text.substr(1, 1), pos);
  B = _Block(text, "Bb", pos, 1);
  return 0;
}

int StringPicture::ParsePatternPicture(std::string_view pPic) {
  return ParsePatternFields(pPic, 'P');
}

int StringPicture::ParseKeyInPicture(std::string_view pPic) {
  return ParsePatternFields(pPic, 'K');
}

int StringPicture::ParseUnixTimestampPicture(std::string_view pPic) {
  std::string_view kind = KindText(pPic, 'U');
  if (kind.empty()) return 1;
  PicType = "U";
  const std::string text = std::string(kind) + "@";  // a sub-picture at the end is closed
  int pos = 3;
  N = _Block(text, kDigitChars, pos, 0);
  // A missing format, or one of zero, counts as 1.
  if (DigitsValue(N.Text()) == 0) N = "1";
  // An "@" here has three readings: "@m" for milliseconds, "@@" for "@" as the separator, or the
  // start of a sub-picture.
  if (At(text, pos) == '@') {
    const char next = At(text, pos + 1);
    if (next == 'm' || next == 'M') {
      // "@m": milliseconds; the "@" after it opens the next sub-picture.
      Milli = "m";
      pos += 2;
      S = "";
      Separator = "T";
    } else if (next == '@') {
      S = "@";
      Separator = "@";
      // Steps over the separator only; the second "@" opens the sub-picture.
      pos += 1;
    } else {
      S = "";
      Separator = "T";
    }
  } else {
    const char separator = At(text, pos);
    S = std::string_view(&separator, 1);
    Separator = separator == '_' ? std::string_view(" ") : S.Text();
    ++pos;
    PlexaDate = "";
    PlexaTime = "";
    // The letters may come in any order and repeat. The "@" added at the end stops the loop at the
    // latest.
    for (char c = LowerChar(At(text, pos)); c == 'm' || c == 'd' || c == 't';
         c = LowerChar(At(text, ++pos))) {
      if (c == 'm') Milli = "m";
      if (c == 'd') PlexaDate = "d";
      if (c == 't') PlexaTime = "t";
    }
  }
  // Takes the sub-picture at `pos` if it is of the wanted kind; otherwise `pos` stays and the
  // fallback is used. So "@U1@T4" gets the default date "@d010" and still finds its time "@T4".
  auto subPicture = [&](char letter, const char* fallback) {
    if (pos < 255 && At(text, pos) == '@' && UpperChar(At(text, pos + 1)) == letter) {
      std::string part = SubPicture(text, pos).substr(0, kStoredLength);
      // `pos` counts from 1, so as an index it points just past the opening "@". The "@" added at
      // the end makes sure that another one is found.
      pos = static_cast<int>(text.find('@', static_cast<size_t>(pos))) + 1;
      return part;
    }
    return std::string(fallback);
  };
  DatePart = subPicture('D', "@d010");
  TimePart = subPicture('T', "@t04");
  return 0;
}

int StringPicture::ParseHexPicture(std::string_view pPic) {
  std::string_view text = KindText(pPic, 'X');
  if (text.empty()) return 1;
  PicType = "X";
  Upper = text.substr(1, 1);
  int pos = 3;
  N = _Block(text, kDigitChars, pos, 0);
  // Whatever follows the digits is taken as the separator, so a base needs a separator before it:
  // "@X16_B2" has base 2, while in "@X16B2" the "B" is the separator and the base stays 16.
  if (pos <= static_cast<int>(text.size())) {
    S = text.substr(static_cast<size_t>(pos) - 1, 1);
    Separator = S == "_" ? std::string_view() : S.Text();
    ++pos;
  } else {
    S = "";
    Separator = "";
  }
  Base = 16;
  const char b = At(text, pos);
  if (b == 'B' || b == 'b') {
    ++pos;
    // At most two digits count: a longer run, no digits, or a base outside 2 to 36 keeps 16.
    const std::string digits = _Block(text, kDigitChars, pos, 0);
    // The length is tested first, which also keeps the conversion to int within range.
    const int base = digits.size() <= 2 ? static_cast<int>(DigitsValue(digits)) : 0;
    if (base >= 2 && base <= 36) Base = base;
  }
  return 0;
}
