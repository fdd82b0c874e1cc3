// Formatting times, Unix timestamps and hex dumps.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/runtime/picture_format.h"
#include "text/corvex.h"
#include "text/picture/picture_text.h"
#include "text/picture/string_format.h"

using namespace picture_detail;

namespace {

constexpr double kMillisPerDay = 86400000;

double MillisOfDay(double value) {
  return value - std::floor(value / kMillisPerDay) * kMillisPerDay;
}

}  // namespace

double StringFormat::TimeOfDay(double pValue, const StringPicture& pPic) {
  if (pValue == 0) return 0;
  if (!pPic.Milli.Blank()) return MillisOfDay(pValue);
  if (!pPic.U.Blank()) return UnixToPlexaTime(pValue, -1);
  return pValue;
}

std::string StringFormat::FormatTime(double pValue, std::string_view pPicture, int pFlag) {
  StringPicture pic;
  pic.ParsePicture(pPicture);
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

  const std::string hoursPicture = pPic.NumberPart.substr(0, 20);
  const std::string sep(1, pPic.Separator.First());
  const std::string mm = ZeroPadded(m, 2), ss = ZeroPadded(s, 2), cc = ZeroPadded(cs, 2);
  const std::string mmm = ZeroPadded(ms, 3);
  auto hours = [&] { return FormatNumber(static_cast<double>(h), hoursPicture, pFlag); };
  auto hours12 = [&] {
    const long long twelve = h == 0 || h == 12 ? 12 : h % 12;
    return runtime::Pictures().Format(static_cast<double>(twelve), hoursPicture);
  };
  const std::string suffix = h < 12 ? " am" : " pm";

  const std::string_view format = pPic.N.Text();
  std::string text;
  if (format == "1") text = hours() + sep + mm;
  else if (format == "2") text = hours() + mm;
  else if (format == "3") text = hours12() + sep + mm + suffix;
  else if (format == "4") text = hours() + sep + mm + sep + ss;
  else if (format == "5") text = hours() + mm + ss;
  else if (format == "6") text = hours12() + sep + mm + sep + ss + suffix;
  else if (format == "7" || format == "8")
    text = runtime::Pictures().Format(magnitude + (base == 0 ? 1 : 0),
                                      "@t" + std::string(format) + std::string(pPic.S.Text()) +
                                          pPic.B.First());
  else if (format == "91") text = hours() + sep + mm + sep + ss + sep + cc;
  else if (format == "92") text = hours12() + sep + mm + sep + ss + sep + cc + suffix;
  else if (format == "93") text = hours() + sep + mm + sep + ss + "." + mmm;
  else if (format == "94") text = hours12() + sep + mm + sep + ss + "." + mmm + suffix;

  if (text.find('#') != std::string::npos)
    for (char& c : text)
      if (IsDigit(c)) c = '#';
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) text = std::string(Trimmed(text));
  // Hours, minutes and seconds are counted from the magnitude; the sign goes in front.
  if (negative && !text.empty()) text.insert(0, 1, '-');
  return text;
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
    StringPicture datePic, timePic;
    datePic.ParsePicture(pPic.DatePart);
    datePic.U = "";
    datePic.Milli = "";
    date = FormatDate(zero ? 0 : UnixToPlexaDate(pValue, milli ? 1 : -1), datePic, 0);
    timePic.ParsePicture(pPic.TimePart);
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
