// The report of a failed allocation, one text for every operation that allocates.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/corvex.h"

namespace corvex_detail {

inline std::string NoMemoryText(std::size_t size) {
  return "Memory allocation failed trying to get " + std::to_string(size) + " bytes.";
}

// Logs the failure under the method's name; the caller leaves the value as it was.
inline void ReportNoMemory(Corvex& s, std::string_view method, std::size_t size) {
  s.ErrorTrap(method, NoMemoryText(size), 1);
}

}  // namespace corvex_detail
