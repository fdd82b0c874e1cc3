// CEF_ValueClass: wraps one generic CEF value, and names CEF's value types for every container.
#pragma once

#include <cstdint>
#include <string>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_api_values.h"

class CEF_ValueClass : public CEF_WrappedTableClass<cef_value_t, "CEF_ValueClass"> {
 public:
  std::uint8_t Init(void* address) override;
  // A new null value; on a wrapper that held one, the new value replaces it.
  virtual std::uint8_t CreateValue();

  CEF_WRAPPED_CALL(is_valid, is_valid)
  CEF_WRAPPED_CALL(get_type, get_type)
  CEF_WRAPPED_CALL(get_bool, get_bool)
  CEF_WRAPPED_CALL(get_int, get_int)
  CEF_WRAPPED_CALL(get_double, get_double)
  // The string as ANSI text in the default code page; false (value unchanged) when none.
  std::uint8_t get_string(Corvex& value);

  // "INVALID", "NULL", "BOOL", "INT", "DOUBLE", "STRING", "BINARY", "DICTIONARY", "LIST".
  std::string TypeToString(int type) const;

 protected:
  void LogSizeMismatch(std::size_t size) override;
};
