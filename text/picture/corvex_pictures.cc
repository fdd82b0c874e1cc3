// The string class's entry points into the value formatting engine.
#include <algorithm>
#include <string>

#include "platform/runtime/number_text.h"
#include "text/corvex.h"
#include "text/picture/picture_text.h"
#include "text/picture/string_deformat.h"
#include "text/picture/string_format.h"

using namespace picture_detail;

// Both one-argument forms, this one and DeformatValue, read the object's value and leave it
// unchanged; the Set methods store the result.
std::string Corvex::FormatValue(std::string_view pPicture) {
  return FormatValue(GetValuePtr(), pPicture);
}

std::string Corvex::FormatValue(std::string_view pValue, std::string_view pPicture) {
  StringFormat format;
  return format.FormatValue(pValue, pPicture, 0);
}

// FormatValue returns a string of its own, so the old value has been read completely before
// SetValue replaces it.
void Corvex::SetFormatValue(std::string_view pPicture) { SetValue(FormatValue(pPicture)); }

void Corvex::SetFormatValue(std::string_view pValue, std::string_view pPicture) {
  SetValue(FormatValue(pValue, pPicture));
}

std::string Corvex::DeformatValue(std::string_view pPicture) {
  return DeformatValue(GetValuePtr(), pPicture);
}

std::string Corvex::DeformatValue(std::string_view pValue, std::string_view pPicture) {
  StringDeformat deformat;
  return deformat.DeformatValue(pValue, pPicture);
}

void Corvex::SetDeformatValue(std::string_view pPicture) { SetValue(DeformatValue(pPicture)); }

void Corvex::SetDeformatValue(std::string_view pValue, std::string_view pPicture) {
  SetValue(DeformatValue(pValue, pPicture));
}

void Corvex::FormatTime(std::string_view pFormat) {
  // An empty value stays empty instead of being formatted as a number. The work goes through
  // FormatValue, so pFormat has to be a full picture.
  if (_DataEnd != 0) SetValue(FormatValue(pFormat));
}

std::string Corvex::FormatTime(std::string_view pValue, std::string_view pFormat) {
  StringFormat format;
  // The text is turned into a number first, as the formatter's time method takes the time in that
  // form.
  return format.FormatTime(runtime::TextToNumber(pValue), pFormat, 0);
}

void Corvex::DeformatTime() {
  if (_DataEnd != 0) SetValue(DeformatTime(GetValuePtr()));
}

std::string Corvex::DeformatTime(std::string_view pValue) {
  StringDeformat deformat;
  // The reader gives the time as a number, which goes back to text here so that DeformatTime can
  // store it as the value.
  return runtime::NumberToText(deformat.DeformatTime(pValue));
}

// Accepts text made of digits, colons, spaces and the letters of am and pm. Plain digits such as
// "1234" are refused, because a colon, "am" or "pm" must be present, and the number read from the
// text may not exceed 24.
int Corvex::IsTime() {
  const std::string_view text = GetValuePtr();
  if (text.empty() || Trimmed(text).empty()) return 0;
  if (text.find_first_not_of("0123456789: apmAPM") != std::string_view::npos) return 0;
  const std::string lower = LowerText(text);
  if (lower.find(':') == std::string::npos && lower.find("am") == std::string::npos &&
      lower.find("pm") == std::string::npos)
    return 0;
  return runtime::TextToNumber(text) <= 24 ? 1 : 0;
}

int Corvex::IsTime(std::string_view pValue) {
  // The test works on an object's value, so the argument is put in a temporary one and this object
  // is not touched.
  Corvex text(pValue);
  return text.IsTime();
}
