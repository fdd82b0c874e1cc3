// Writing a picture text back from the fields of StringPicture.
#include <string>
#include <utility>

#include "platform/runtime/number_text.h"
#include "text/picture/picture_text.h"
#include "text/picture/string_picture.h"

using namespace picture_detail;

namespace {

// Writes a currency as ParseNumberFields reads it: "$" stands bare, other text needs tildes around
// it, and no currency writes nothing.
std::string Currency(std::string_view text) {
  if (text.empty() || text == "$") return std::string(text);
  return "~" + std::string(text) + "~";
}

std::string_view Letter(bool set, std::string_view letter) { return set ? letter : ""; }

}  // namespace

// Rebuilds the text for the kind in `pType`, or for the parsed kind when that is blank. Only
// upper-case letters match; for others Pic is returned unchanged. The Create methods also store
// their result in Pic.
std::string StringPicture::CreatePicture(std::string_view pType, int pFlag) {
  const char kind = Clipped(pType).empty() ? PicType.First() : pType[0];
  switch (kind) {
    case 'N':
      return CreateNumericPicture(pFlag);
    case 'D':
      return CreateDatePicture(pFlag);
    case 'T':
      return CreateTimePicture(pFlag);
    case 'H':
      return CreateTimeHoursPicture(pFlag);
    case 'E':
      return CreateScientificPicture(pFlag);
    case 'S':
      return CreateStringPicture(pFlag);
    case 'P':
      return CreatePatternPicture(pFlag);
    case 'K':
      return CreateKeyInPicture(pFlag);
    case 'U':
      return CreateUnixTimestampPicture(pFlag);
    case 'X':
      return CreateHexPicture(pFlag);
    default:
      return Pic;
  }
}

// Appends the fields in the order ParseNumberFields reads them, which has to stay the same in
// both: the parser knows a field by its place.
std::string StringPicture::CreateNumericPicture(int) {
  std::string text = "@N" + Currency(CurrencyBefore.Text());
  text.append(SignBefore.Text()).append(Fill.Text()).append(Size.Text()).append(Grouping.Text());
  // Places need the separator in front. Without one, size "10" and places "2" would run together
  // and read back as size "102".
  if (!Separator.Blank()) text.append(Separator.Text()).append(Places.Text());
  text.append(SignAfter.Text()).append(Currency(CurrencyAfter.Text()));
  text.append(Letter(!B.Blank(), "B"));
  return Pic = std::move(text);
}

// Hours pictures have the same fields as numbers, so only the letter differs. Pic begins with "@N"
// at this point, which makes index 1 valid.
std::string StringPicture::CreateTimeHoursPicture(int) {
  CreateNumericPicture(0);
  Pic[1] = 'H';
  return Pic;
}

// Turns the separator and grouping back into the one token that ParseScientificPicture split: "."
// with "," is ".", "." with "." is "..", "." with another grouping is "_.", and a decimal comma is
// "`".
std::string StringPicture::CreateScientificPicture(int) {
  const std::string_view decimal = Separator.Text(), grouping = Grouping.Text();
  std::string_view token = ".";
  if (decimal == ".") token = grouping == "," ? "." : grouping == "." ? ".." : "_.";
  if (decimal == ",") token = "`";
  std::string text = "@E";
  text.append(Size.Text()).append(token).append(N.Text()).append(Letter(!B.Blank(), "B"));
  return Pic = std::move(text);
}

// With flag bit 0 set, the length is held between 1 and 255: the -1 of a bare "@S" gives "@S1",
// and 300 gives "@S255".
std::string StringPicture::CreateStringPicture(int pFlag) {
  const double length = runtime::TextToNumber(Length.Text());
  std::string text = "@S";
  if ((pFlag & 1) != 0)
    text.append(length <= 1 ? "1" : length > 255 ? "255" : Length.Text());
  else if (length > 1)
    text.append(Length.Text());
  return Pic = std::move(text);
}

std::string StringPicture::CreatePatternFields(char lower, char upper) {
  // The parser ends a pattern at the first repeat of its opening letter, compared by exact case,
  // so the delimiter must not occur inside. Pattern "P##" is therefore written "@pP##p". A parsed
  // pattern lacks its own delimiter, so one of the two cases is free.
  const char delimiter = Pattern.Text().find(upper) != std::string_view::npos ? lower : upper;
  std::string text = "@";
  text.push_back(delimiter);
  text.append(Pattern.Text());
  text.push_back(delimiter);
  text.append(Letter(!B.Blank(), "B"));
  return Pic = std::move(text);
}

std::string StringPicture::CreatePatternPicture(int) { return CreatePatternFields('p', 'P'); }

std::string StringPicture::CreateKeyInPicture(int) { return CreatePatternFields('k', 'K'); }

// Flag bit 0 asks for the short form, without the U, Z, L and T letters and the number picture.
std::string StringPicture::CreateTimePicture(int pFlag) {
  const bool runtimeForm = (pFlag & 1) != 0;
  std::string text = "@T";
  text.append(Letter(!Fill.Blank(), "0"));
  const double format = DigitsValue(N.Text());
  // The short form knows formats 1 to 8 only; another one, such as 91, is written as 1.
  text.append(!runtimeForm || (format >= 1 && format <= 8) ? N.Text() : "1");
  text.append(S.Text()).append(Letter(!B.Blank(), "B"));
  if (!runtimeForm) {
    text.append(Letter(!U.Blank(), "U")).append(Letter(!Z.Blank(), "Z"));
    text.append(!Local.Blank() ? "L" : Letter(!Utc.Blank(), "T"));
    text.append(NumberPart);
  }
  return Pic = std::move(text);
}

std::string StringPicture::CreateDatePicture(int pFlag) {
  const bool runtimeForm = (pFlag & 1) != 0;
  std::string text = "@D";
  text.append(Letter(!Fill.Blank(), "0")).append(N.Text());
  // With flag bit 0 clear, "!" is left out. FormatDate counts on this and removes the slashes from
  // the result itself.
  if (S != "!" || runtimeForm) text.append(S.Text());
  text.append(Direction.Text()).append(Letter(!B.Blank(), "B"));
  if (!runtimeForm) {
    text.append(Letter(!U.Blank(), "U")).append(Letter(!Local.Blank(), "L"));
    text.append(Letter(!Utc.Blank(), "T"));
  }
  return Pic = std::move(text);
}

std::string StringPicture::CreateUnixTimestampPicture(int) {
  std::string text = "@U";
  text.append(N.Text());
  // The token as written, so that the rebuilt picture parses to the same separator; without
  // one, milliseconds are written as "@m".
  if (S.Blank()) {
    text.append(Letter(!Milli.Blank(), "@m"));
  } else {
    text.append(S.Text()).append(Letter(!Milli.Blank(), "M"));
    text.append(Letter(!PlexaDate.Blank(), "D")).append(Letter(!PlexaTime.Blank(), "T"));
  }
  // Both parts begin with their own "@", so nothing goes between them. With N "1", S "@" and the
  // default parts the text is "@U1@@d010@t04", where the doubled "@" reads back as the separator.
  text.append(DatePart).append(TimePart);
  return Pic = std::move(text);
}

std::string StringPicture::CreateHexPicture(int) {
  std::string text = "@X";
  // S is the token as written, so "_" is kept although Separator is empty for it.
  text.append(N.Text()).append(S.Text());
  return Pic = std::move(text);
}
