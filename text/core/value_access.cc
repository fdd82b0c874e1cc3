// Reading the value: copies, views into the buffer, clipped lengths and C strings.
#include <cstring>

#include "platform/runtime/message_box.h"
#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/no_memory.h"
#include "text/support/text_range.h"

// Hands out the value without changing it. The short forms forward to the fullest overload, so
// limits and empty checks stay in one place. A GetValue copy outlives later changes, while a
// GetValuePtr view points into Value.Address and holds only while that buffer is unchanged.
// ToCString takes its size from ClipLength.
std::string Corvex::GetValue() { return GetValue(_DataEnd); }

std::string Corvex::GetValue(int maxLen) {
  if (maxLen < 1 || _DataEnd == 0) return {};
  return std::string(Value.Address, static_cast<size_t>(maxLen < _DataEnd ? maxLen : _DataEnd));
}

std::string Corvex::GetVal() { return GetValue(); }

std::string_view Corvex::GetValuePtr() { return GetValuePtr(1, 0); }

std::string_view Corvex::GetValuePtr(int pStart) { return GetValuePtr(pStart, 0); }

// The end may reach into the spare capacity, never past it.
std::string_view Corvex::GetValuePtr(int pStart, int pEnd) {
  if (_DataEnd == 0 || pStart > _DataEnd) return {};
  if (pStart < 1) pStart = 1;
  if (pEnd <= 0) pEnd = _DataEnd;
  if (pEnd > Value.Size) pEnd = Value.Size;
  // Positions 5 to 3 stop here; otherwise the negative length would become a huge size_t.
  if (pEnd < pStart) return {};
  // Both ends are inclusive: 2 to 4 gives three bytes from Address + 1.
  return std::string_view(Value.Address + pStart - 1, static_cast<size_t>(pEnd - pStart + 1));
}

std::uintptr_t Corvex::GetAddress() { return reinterpret_cast<std::uintptr_t>(Value.Address); }

int Corvex::ClipLength() { return ClipLength(UsedBytes()); }

int Corvex::ClipLength(std::string_view pStr) { return static_cast<int>(Clipped(pStr).size()); }

int Corvex::ClipLen() { return ClipLength(); }

int Corvex::ClipLen(std::string_view pStr) { return ClipLength(pStr); }

char* Corvex::ToCString() {
  if (_DataEnd == 0) return nullptr;
  // A value of only spaces clips to 0 and still yields a buffer, so nullptr means an empty value
  // or a failed allocation.
  int clipped = ClipLength();
  // Two extra bytes let the zeros also end UTF-16 text.
  char* out = static_cast<char*>(CorvexMalloc(static_cast<size_t>(clipped) + 2));
  if (out == nullptr) {
    corvex_detail::ReportNoMemory(*this, "ToCString", static_cast<size_t>(clipped) + 2);
    return nullptr;
  }
  std::memset(out, 0, static_cast<size_t>(clipped) + 2);
  std::memcpy(out, Value.Address, static_cast<size_t>(clipped));
  return out;
}

void Corvex::ReportOutOfMemory(const std::string& message) {
  runtime::Message({.text = message,
                    .caption = "Out of Memory?",
                    .icon = runtime::MessageIcon::Exclamation,
                    .buttons = runtime::kButtonOk,
                    .default_button = runtime::kButtonOk});
}
