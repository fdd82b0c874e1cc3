// CEF_TimeClass: CEF's broken-down UTC time and its epoch seconds.
#pragma once

#include <cstdint>

#include "browser/core/base_class.h"
#include "platform/cef/include/cef_time.h"

class CEF_TimeClass : public CEF_BaseClass {
 public:
  cef_time_t* GetReference() { return &Time_T; }
  // Seconds since 1970-01-01 00:00 UTC, with fraction; 1 when CEF converted, else 0.
  std::uint8_t ToEpoch(double& seconds);
  std::uint8_t FromEpoch(double seconds);

  cef_time_t Time_T{};
};

// CEF_LargeUIntegerClass: an unsigned 64-bit value kept as two 32-bit words, low first.
class CEF_LargeUIntegerClass : public CEF_BaseClass {
 public:
  struct Words {
    std::uint32_t LowPart = 0;
    std::uint32_t HighPart = 0;
  };
  void SetValue(const Words& value);
  void SetValue(std::uint32_t value);
  void GetValue(Words& value) const;
  void GetValue(std::uint64_t& value) const;

  std::uint32_t LowPart = 0;
  std::uint32_t HighPart = 0;
};
