/*
 * Holds a process-wide charset number and converts text between the ANSI and OEM code pages by way
 * of UTF-16. The stored number does not steer the conversions, which name their code pages
 * themselves.
 */
#include "platform/runtime/charset.h"

#include <atomic>
#include <vector>

#include "platform/win32/code_pages.h"

namespace runtime {
namespace {

std::atomic<int> system_charset{kDefaultCharset};

std::string Convert(std::string_view text, UINT from, UINT to) {
  // MultiByteToWideChar treats a length of zero as an error, so empty text is answered before the
  // call.
  if (text.empty()) return {};
  int length = static_cast<int>(text.size());
  // Each step runs twice, without a buffer to learn the size and then to fill it. If sizing fails,
  // the text comes back unconverted.
  int units = MultiByteToWideChar(from, 0, text.data(), length, nullptr, 0);
  if (units <= 0) return std::string(text);
  std::vector<WCHAR> wide(static_cast<size_t>(units));
  MultiByteToWideChar(from, 0, text.data(), length, wide.data(), units);
  int bytes = WideCharToMultiByte(to, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string(text);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(to, 0, wide.data(), units, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

int SystemCharset() { return system_charset; }

void SetSystemCharset(int charset) { system_charset = charset; }

std::string ConvertAnsiToOem(std::string_view text) { return Convert(text, CP_ACP, CP_OEMCP); }

std::string ConvertOemToAnsi(std::string_view text) { return Convert(text, CP_OEMCP, CP_ACP); }

}  // namespace runtime
