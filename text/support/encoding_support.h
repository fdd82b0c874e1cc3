// Shared helpers of the encoding operations.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "platform/win32/types.h"
#include "text/corvex.h"

namespace corvex_detail {

// A code page argument of 0 or −1 means the ANSI code page of the system character set.
inline int ResolveCodePage(Corvex& self, int code_page) {
  return code_page == 0 || code_page == -1 ? self.GetCodePageFromCharset() : code_page;
}

// Replaces a non-empty value in place: the tags stay as they were.
inline void ReplaceKeepingTags(Corvex& self, std::string_view text) {
  if (self._DataEnd == 0) return;
  std::uint8_t base64 = self.Base64;
  self.SetValue(text);
  self.Base64 = base64;
}

// UTF-16 code units of a byte text, copied when the bytes are not aligned for reading as units.
class Utf16Units {
 public:
  Utf16Units(std::string_view bytes, size_t units) : count_(units) {
    if (reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(WCHAR) == 0) {
      data_ = reinterpret_cast<const WCHAR*>(bytes.data());
    } else {
      copy_.resize(units);
      std::memcpy(copy_.data(), bytes.data(), units * sizeof(WCHAR));
      data_ = copy_.data();
    }
  }
  const WCHAR* data() const { return data_; }
  int count() const { return static_cast<int>(count_); }

 private:
  std::u16string copy_;
  const WCHAR* data_ = nullptr;
  size_t count_;
};

}  // namespace corvex_detail
