#include "text/support/text_range.h"

#include <algorithm>
#include <string>

#include "platform/runtime/case.h"

namespace corvex_detail {

std::size_t FindUpper(std::string_view haystack, std::string_view needleUpper) {
  const std::size_t n = needleUpper.size();
  if (n == 0 || n > haystack.size()) return std::string_view::npos;
  std::string window;
  // Windows overlap by n - 1 bytes, so no match is cut in two; they start small and double, so
  // a near match costs little and a far one stays linear.
  std::size_t chunk = 256;
  for (std::size_t from = 0; from + n <= haystack.size();
       from += chunk, chunk = std::min<std::size_t>(chunk * 2, 1 << 16)) {
    window.assign(haystack.substr(from, chunk + n - 1));
    runtime::UpperBytes(window.data(), window.size());
    std::size_t hit = FindIn(window, needleUpper);
    if (hit != std::string_view::npos) return from + hit;
  }
  return std::string_view::npos;
}

}  // namespace corvex_detail
