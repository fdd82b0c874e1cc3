// The runtime's system character set and its ANSI <-> OEM conversion. The setting is a Windows
// charset number; DEFAULT_CHARSET (the default) means the system's ANSI code page, 65001.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

inline constexpr int kDefaultCharset = 1;

int SystemCharset();
void SetSystemCharset(int charset);

// The system code page (ANSI) to the OEM code page 437 and back. A character the target cannot
// show becomes '?'. With ANSI as UTF-8 the length may change.
std::string ConvertAnsiToOem(std::string_view text);
std::string ConvertOemToAnsi(std::string_view text);

}  // namespace runtime
