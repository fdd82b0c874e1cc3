// Formatting times, Unix timestamps and hex dumps.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/runtime/dates.h"
#include "platform/runtime/picture_format.h"
#include "text/corvex.h"
#include "text/picture/parsed_pictures.h"
#include "text/picture/picture_text.h"
#include "text/picture/string_format.h"

using namespace picture_detail;

namespace {

constexpr double kMillisPerDay = 86400000;

double MillisOfDay(double value) {
  return value - std::floor(value / kMillisPerDay) * kMillisPerDay;
}

// The time format that a picture's format number names as written: one digit, or 9 and a
// digit; 0 for any other text.
int TimeFormatOf(std::string_view number) {
  if (number.size() == 1 && IsDigit(number[0])) return number[0] - '0';
  if (number.size() == 2 && number[0] == '9' && IsDigit(number[1])) return 90 + (number[1] - '0');
  return 0;
}

// The fields of each time format: h the hours by the hours picture or H the 12-hour hour, then
// ':' the separator, m minutes, s seconds, c hundredths, f milliseconds, a " am" or " pm";
// other characters as they stand. Formats 7 and 8 are the runtime's.
std::string_view TimeLayoutOf(int format) {
  struct Layout {
    int format;
    std::string_view fields;
  };
  static constexpr Layout kLayouts[] = {
      {1, "h:m"},    {2, "hm"},       {3, "H:ma"},      {4, "h:m:s"},    {5, "hms"},
      {6, "H:m:sa"}, {91, "h:m:s:c"}, {92, "H:m:s:ca"}, {93, "h:m:s.f"}, {94, "H:m:s.fa"},
  };
  for (const Layout& layout : kLayouts)
    if (layout.format == format) return layout.fields;
  return {};
}

// Digits of an unreadable hour ("#") mask the whole text; spaces around go and the sign of a
// negative time goes in front.
void FinishTime(std::string& text, bool negative) {
  if (std::find(text.begin(), text.end(), '#') != text.end())
    for (char& c : text)
      if (IsDigit(c)) c = '#';
  TrimInPlace(text);
  // Hours, minutes and seconds are counted from the magnitude; the sign goes in front.
  if (negative && !text.empty()) text.insert(0, 1, '-');
}

// What laying out a time reads of its picture, copied out of it first: the layout calls out
// (to FormatNumber and the runtime), and a picture kept by ParsedPicture may not outlive that.
struct TimeFields {
  StringPicture::Field<6> number;  // N as written
  StringPicture::Field<2> token;   // S
  StringPicture::Field<1> blank;   // B
  char separator;
  bool fromZero, milli, local, utc;
  char hours[20];  // the hours picture: the first 20 characters of NumberPart, as they are
  size_t hoursSize;
};

TimeFields TimeFieldsOf(const StringPicture& pic) {
  TimeFields fields;
  fields.number = pic.N;
  fields.token = pic.S;
  fields.blank = pic.B;
  fields.separator = pic.Separator.First();
  fields.fromZero = !pic.Z.Blank();
  fields.milli = !pic.Milli.Blank();
  fields.local = !pic.Local.Blank();
  fields.utc = !pic.Utc.Blank();
  fields.hoursSize = pic.NumberPart.copy(fields.hours, sizeof fields.hours);
  return fields;
}

// The text of time number `value` (with milli, the milliseconds since midnight from 0) by the
// picture's fields. A zero value stands for the local or UTC time now when the picture says so,
// and is never milliseconds.
std::string LaidOutTime(StringFormat& format, double value, const TimeFields& pic, int flag) {
  bool milli = pic.milli;
  if (value == 0) {
    milli = false;
    if (pic.local)
      value = runtime::ClockTime();
    else if (pic.utc)
      value = format.UtcTime();
  }
  const double base = value == 0 || pic.fromZero || milli ? 0 : 1;
  const bool negative = value < 0;
  // Far beyond any day, and within what whole numbers below can count.
  double magnitude = std::min(std::fabs(value), 1e15);
  long long ms = 0;
  if (milli) {
    ms = static_cast<long long>(std::max(magnitude - base, 0.0)) % 1000;
    magnitude /= 10;
  }
  // Whole hundredths: the parts below are whole numbers of each unit either way.
  const long long counted = static_cast<long long>(std::max(magnitude - base, 0.0));
  const long long h = counted / 360000;
  const long long m = counted % 360000 / 6000;
  const long long s = counted % 6000 / 100;
  const long long cs = counted % 100;
  if (!milli) ms = cs * 10;
  if (!pic.blank.Blank() && h == 0 && m == 0 && s == 0 && cs == 0 && ms == 0) return "";

  const std::string_view hoursPicture(pic.hours, pic.hoursSize);
  const int number = TimeFormatOf(pic.number.Text());
  if (number == 7 || number == 8) {
    std::string picture = "@t";
    picture.append(pic.number.Text()).append(pic.token.Text()).push_back(pic.blank.First());
    std::string text = runtime::Pictures().Format(magnitude + (base == 0 ? 1 : 0), picture);
    FinishTime(text, negative);
    return text;
  }
  const std::string_view layout = TimeLayoutOf(number);
  if (layout.empty()) return "";
  // Every layout begins with the hours; the fields after them are written on the stack.
  const long long twelve = h == 0 || h == 12 ? 12 : h % 12;
  std::string text = layout[0] == 'h'
                         ? format.FormatNumber(static_cast<double>(h), hoursPicture, flag)
                         : runtime::Pictures().Format(static_cast<double>(twelve), hoursPicture);
  char fields[32];
  char* end = fields;
  for (char field : layout.substr(1)) {
    switch (field) {
      case ':':
        *end++ = pic.separator;
        break;
      case 'm':
        end = WriteZeroPadded(end, m, 2);
        break;
      case 's':
        end = WriteZeroPadded(end, s, 2);
        break;
      case 'c':
        end = WriteZeroPadded(end, cs, 2);
        break;
      case 'f':
        end = WriteZeroPadded(end, ms, 3);
        break;
      case 'a':
        end = std::copy_n(h < 12 ? " am" : " pm", 3, end);
        break;
      default:
        *end++ = field;
    }
  }
  text.append(fields, static_cast<size_t>(end - fields));
  FinishTime(text, negative);
  return text;
}

}  // namespace

double StringFormat::TimeOfDay(double pValue, const StringPicture& pPic) {
  if (pValue == 0) return 0;
  if (!pPic.Milli.Blank()) return MillisOfDay(pValue);
  if (!pPic.U.Blank()) return UnixToPlexaTime(pValue, -1);
  return pValue;
}

std::string StringFormat::FormatTime(double pValue, std::string_view pPicture, int pFlag) {
  const StringPicture& parsed = ParsedPicture(pPicture);
  if (typeid(*this) == typeid(StringFormat)) {
    // Our own FormatTime(double, StringPicture&) below only reads the picture besides clearing
    // U and Milli of a zero value, which the layout does by itself: no copy is needed.
    const TimeFields fields = TimeFieldsOf(parsed);
    return LaidOutTime(*this, TimeOfDay(pValue, parsed), fields, pFlag);
  }
  StringPicture pic = parsed;
  return FormatTime(TimeOfDay(pValue, pic), pic, pFlag);
}

std::string StringFormat::FormatTime(double pValue, StringPicture& pPic, int pFlag) {
  if (pValue == 0) {
    pPic.U = "";
    pPic.Milli = "";
  }
  return LaidOutTime(*this, pValue, TimeFieldsOf(pPic), pFlag);
}

std::string StringFormat::FormatUnixTimestamp(double pValue, StringPicture& pPic, int pFlag) {
  const std::string sep(1, pPic.Separator.First());
  const double joiner = DigitsValue(pPic.N.Text());
  const std::string join = joiner == 1 ? " " + sep + " " : joiner == 2 ? sep : "";
  std::string date, time;
  if (!pPic.PlexaDate.Blank()) {
    date = FormatDate(pValue, pPic.DatePart, 0);
    time = FormatTime(0, pPic.TimePart, pFlag);
  } else if (!pPic.PlexaTime.Blank()) {
    date = FormatDate(0, pPic.DatePart, 0);
    time = FormatTime(pValue, pPic.TimePart, pFlag);
  } else {
    // Unix time: converted here once, so the sub-pictures get a day number and a time of day.
    const bool milli = !pPic.Milli.Blank();
    const bool zero = pValue == 0;  // no timestamp: a zero date and a zero time
    StringPicture datePic = ParsedPicture(pPic.DatePart);
    datePic.U = "";
    datePic.Milli = "";
    date = FormatDate(zero ? 0 : UnixToPlexaDate(pValue, milli ? 1 : -1), datePic, 0);
    StringPicture timePic = ParsedPicture(pPic.TimePart);
    timePic.U = milli ? "U" : "";
    timePic.Milli = milli ? "M" : "";
    const double timeValue = zero ? 0 : milli ? MillisOfDay(pValue) : UnixToPlexaTime(pValue, -1);
    time = FormatTime(timeValue, timePic, pFlag);
  }
  return date + join + time;
}

std::string StringFormat::FormatHex(std::string_view pValue, StringPicture& pPic, int) {
  const int width = HexDigitsPerByte(pPic.Base);
  const bool lower = pPic.Upper == "x";
  const double perLine = DigitsValue(pPic.N.Text());
  const std::string between = pPic.S.Blank()   ? ""
                              : pPic.S == "_" ? " "
                                              : std::string(1, pPic.Separator.First());
  Corvex digits;
  std::string text;
  int count = 0;
  for (size_t i = 0; i < pValue.size(); ++i) {
    std::string byte = digits.DecToBase(static_cast<unsigned char>(pValue[i]), pPic.Base, lower);
    if (static_cast<int>(byte.size()) < width)
      byte.insert(0, static_cast<size_t>(width) - byte.size(), '0');
    text.append(byte);
    ++count;
    if (!pPic.N.Blank() && count == perLine) {
      text.append("\r\n");
      count = 0;
    } else if (i + 1 < pValue.size()) {
      text.append(between);
    }
  }
  return text;
}
