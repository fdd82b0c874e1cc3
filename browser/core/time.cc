/*
 * Converts CEF times to and from epoch seconds through CEF's own functions, and splits or joins
 * 64-bit values.
 */
#include "browser/core/time.h"

std::uint8_t CEF_TimeClass::ToEpoch(double& seconds) {
  return cef_time_to_doublet(&Time_T, &seconds) != 0 ? 1 : 0;
}

std::uint8_t CEF_TimeClass::FromEpoch(double seconds) {
  return cef_time_from_doublet(seconds, &Time_T) != 0 ? 1 : 0;
}

void CEF_LargeUIntegerClass::SetValue(const Words& value) {
  LowPart = value.LowPart;
  HighPart = value.HighPart;
}

void CEF_LargeUIntegerClass::SetValue(std::uint32_t value) {
  LowPart = value;
  HighPart = 0;
}

void CEF_LargeUIntegerClass::GetValue(Words& value) const {
  value.LowPart = LowPart;
  value.HighPart = HighPart;
}

void CEF_LargeUIntegerClass::GetValue(std::uint64_t& value) const {
  // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 5
  // give 4294967301.
  value = (static_cast<std::uint64_t>(HighPart) << 32) | LowPart;
}
