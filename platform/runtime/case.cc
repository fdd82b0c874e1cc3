/*
 * Changes letter case by the fixed distance of 32 between the two ASCII alphabets. The string
 * versions copy their input and run the in-place byte versions over the copy, so the caller's text
 * stays as it was.
 */
#include "platform/runtime/case.h"

namespace runtime {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

void UpperBytes(char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[i] = Upper(bytes[i]);
}

void LowerBytes(char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[i] = Lower(bytes[i]);
}

std::string Upper(std::string_view text) {
  std::string out(text);
  UpperBytes(out.data(), out.size());
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  LowerBytes(out.data(), out.size());
  return out;
}

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace runtime
