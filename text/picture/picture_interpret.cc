// Describing a parsed picture in words.
#include <string>

#include "text/picture/picture_text.h"
#include "text/picture/string_picture.h"

using namespace picture_detail;

// Describes `pPic`, or the stored Pic when that text is empty, and leaves the object holding the
// described picture. Text that does not begin with "@" is returned without parsing.
std::string StringPicture::InterpretPicture(std::string_view pPic) {
  const std::string_view text = pPic.data() == nullptr || Clipped(pPic).empty() ? Pic : pPic;
  // Goes through a new string, because `text` may be a view of Pic itself.
  Pic = std::string(Clipped(text));
  if (Pic.empty() || Pic[0] != '@') return Pic;
  ParsePicture();
  switch (PicType.First()) {
    case 'N':
      return InterpretNumericPicture();
    case 'D':
      return InterpretDatePicture();
    case 'T':
      return InterpretTimePicture();
    case 'H':
      return InterpretTimeHoursPicture();
    case 'E':
      return InterpretScientificPicture();
    case 'S':
      return InterpretStringPicture();
    case 'P':
      return InterpretPatternPicture();
    case 'K':
      return InterpretKeyInPicture();
    case 'U':
      return InterpretUnixTimestampPicture();
    case 'X':
      return InterpretHexPicture();
    default:
      return Pic;
  }
}

// Names the kind only; size, places and signs do not show.
std::string StringPicture::InterpretNumericPicture() { return "Number"; }

std::string StringPicture::InterpretScientificPicture() { return "Scientific Number"; }

std::string StringPicture::InterpretTimeHoursPicture() { return "Decimal hours"; }

// "@S20" gives "String from 0 to 20 characters".
std::string StringPicture::InterpretStringPicture() {
  return "String from 0 to " + std::string(Trimmed(Length.Text())) + " characters";
}

// The picture text shows its layout by itself, so it serves as the description, here and for
// key-in pictures.
std::string StringPicture::InterpretPatternPicture() { return Pic; }

std::string StringPicture::InterpretKeyInPicture() { return Pic; }

// "@X16-B2" gives "Number representation of a string. Base 2, 16 chars per line, separated by -".
std::string StringPicture::InterpretHexPicture() {
  return "Number representation of a string. Base " + std::to_string(Base) + ", " +
         std::string(N.Text()) + " chars per line, separated by " + Separator.First();
}

// Describes the two sub-pictures through objects of their own, so the fields here keep their
// values. N "1" with "@d010" and "@t04" gives "yyyy/mm/dd T hh:mm:ss"; N "2" joins them with a
// bare "T", other formats with nothing.
std::string StringPicture::InterpretUnixTimestampPicture() {
  StringPicture part;
  std::string text = part.InterpretPicture(DatePart);
  const std::string_view joiner = N == "1" ? " T " : N == "2" ? "T" : "";
  text.append(joiner);
  StringPicture timePart;
  return text + timePart.InterpretPicture(TimePart);
}

std::string StringPicture::InterpretDatePicture() {
  // The "!" token joins the fields with nothing, while an empty Separator under another token is
  // shown as a space.
  const std::string sep(S == "!" ? std::string_view() : Separator.Text().empty() ? " " : Separator.Text());
  auto join = [&](std::initializer_list<const char*> fields) {
    std::string text;
    // The separator goes before each field but the first, which is known by `text` still being
    // empty: with "-", the fields of format 1 give "mm-dd-yy".
    for (const char* field : fields) text.append(text.empty() ? "" : sep).append(field);
    return text;
  };
  // Parsing has moved one leading zero into Fill, so "@D010" is compared here as "10".
  const std::string_view format = N.Text();
  if (format == "1") return join({"mm", "dd", "yy"});
  if (format == "2") return join({"mm", "dd", "yyyy"});
  // The layouts written as plain text, here and below, are fixed and ignore the picture's
  // separator.
  if (format == "3") return "mmm dd,yyyy";
  if (format == "4") return "mmmmmmmm dd,yyyy";
  if (format == "5") return join({"dd", "mm", "yy"});
  if (format == "6") return join({"dd", "mm", "yyyy"});
  if (format == "7") return "dd mmm yy";
  if (format == "8") return "dd mmm yyyy";
  if (format == "9") return join({"yy", "mm", "dd"});
  if (format == "10") return join({"yyyy", "mm", "dd"});
  if (format == "11") return "yymmdd";
  if (format == "12") return "yyyymmdd";
  if (format == "13") return join({"mm", "yy"});
  if (format == "14") return join({"mm", "yyyy"});
  if (format == "15") return join({"yy", "mm"});
  if (format == "16") return join({"yyyy", "mm"});
  if (format == "91") return join({"yyyy", "Www"});
  if (format == "92") return join({"Www", "yyyy"});
  if (format == "93") return join({"yyyy", "Www", "d"});
  // A format without words here is shown by its picture text, so the caller still gets something
  // to display.
  return "Date " + Pic;
}

std::string StringPicture::InterpretTimePicture() {
  const std::string sep(1, Separator.First());
  const std::string_view format = N.Text();
  if (format == "1") return "hh" + sep + "mm";
  if (format == "2") return "hhmm";
  if (format == "3") return "hh" + sep + "mm am";
  if (format == "4") return "hh" + sep + "mm" + sep + "ss";
  if (format == "5") return "hhmmss";
  if (format == "6") return "hh" + sep + "mm" + sep + "ss am";
  if (format == "91") return "hh" + sep + "mm" + sep + "ss" + sep + "cc";
  if (format == "92") return "hh" + sep + "mm" + sep + "ss" + sep + "cc am";
  // The point before the milliseconds is fixed, whatever separator the picture has.
  if (format == "93") return "hh" + sep + "mm" + sep + "ss.mmm";
  if (format == "94") return "hh" + sep + "mm" + sep + "ss.mmm am";
  // Formats not listed above, 7 and 8 among them, fall back to the picture text.
  return "Time " + Pic;
}
