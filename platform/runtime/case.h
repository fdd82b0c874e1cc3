// The runtime's case conversions and letter test for the system code page, UTF-8: only ASCII
// letters change or count, so the bytes of multi-byte characters stay as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

char Upper(char c);
char Lower(char c);
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);
void UpperBytes(char* bytes, std::size_t count);
void LowerBytes(char* bytes, std::size_t count);
bool IsAlpha(char c);

}  // namespace runtime
