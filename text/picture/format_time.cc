// Formatting times, Unix timestamps and hex dumps.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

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

// The fields of each time format: h hours by the hours picture, H the 12-hour hour, ':' the
// separator, m minutes, s seconds, c hundredths, f milliseconds, a " am" or " pm"; other
// characters as they stand. Formats 7 and 8 are the runtime's.
std::string_view TimeLayoutOf(std::string_view format) {
  struct Layout {
    std::string_view format, fields;
  };
  static constexpr Layout kLayouts[] = {
      {"1", "h:m"},       {"2", "hm"},        {"3", "H:ma"},       {"4", "h:m:s"},
      {"5", "hms"},       {"6", "H:m:sa"},    {"91", "h:m:s:c"},   {"92", "H:m:s:ca"},
      {"93", "h:m:s.f"},  {"94", "H:m:s.fa"},
  };
  for (const Layout& layout : kLayouts)
    if (layout.format == format) return layout.fields;
  return {};
}

// Digits of an unreadable hour ("#") mask the whole text; spaces around go and the sign of a
// negative time goes in front.
std::string FinishedTime(std::string text, bool negative) {
  if (text.find('#') != std::string::npos)
    for (char& c : text)
      if (IsDigit(c)) c = '#';
  TrimInPlace(text);
  // Hours, minutes and seconds are counted from the magnitude; the sign goes in front.
  if (negative && !text.empty()) text.insert(0, 1, '-');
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
  StringPicture pic = ParsedPicture(pPicture);
  return FormatTime(TimeOfDay(pValue, pic), pic, pFlag);
}

std::string StringFormat::FormatTime(double pValue, StringPicture& pPic, int pFlag) {
  if (pValue == 0) {
    pPic.U = "";
    pPic.Milli = "";
    if (!pPic.Local.Blank())
      pValue = runtime::ClockTime();
    else if (!pPic.Utc.Blank())
      pValue = UtcTime();
  }
  const bool milli = !pPic.Milli.Blank();
  const double base = pValue == 0 || !pPic.Z.Blank() || milli ? 0 : 1;
  const bool negative = pValue < 0;
  // Far beyond any day, and within what whole numbers below can count.
  double magnitude = std::min(std::fabs(pValue), 1e15);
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
  if (!pPic.B.Blank() && h == 0 && m == 0 && s == 0 && cs == 0 && ms == 0) return "";

  const std::string_view hoursPicture = std::string_view(pPic.NumberPart).substr(0, 20);
  const std::string_view format = pPic.N.Text();
  if (format == "7" || format == "8") {
    std::string picture = "@t";
    picture.append(format).append(pPic.S.Text()).push_back(pPic.B.First());
    return FinishedTime(runtime::Pictures().Format(magnitude + (base == 0 ? 1 : 0), picture),
                        negative);
  }
  const std::string_view layout = TimeLayoutOf(format);
  std::string text;
  for (char field : layout) {
    switch (field) {
      case 'h':
        text.append(FormatNumber(static_cast<double>(h), hoursPicture, pFlag));
        break;
      case 'H': {
        const long long twelve = h == 0 || h == 12 ? 12 : h % 12;
        text.append(runtime::Pictures().Format(static_cast<double>(twelve), hoursPicture));
        break;
      }
      case ':':
        text.push_back(pPic.Separator.First());
        break;
      case 'm':
        AppendZeroPadded(text, m, 2);
        break;
      case 's':
        AppendZeroPadded(text, s, 2);
        break;
      case 'c':
        AppendZeroPadded(text, cs, 2);
        break;
      case 'f':
        AppendZeroPadded(text, ms, 3);
        break;
      case 'a':
        text.append(h < 12 ? " am" : " pm");
        break;
      default:
        text.push_back(field);
    }
  }
  return FinishedTime(std::move(text), negative);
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
