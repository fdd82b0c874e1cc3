// CEF string records and the helpers of the in-process objects for them.
#include "platform/cef/strings.h"

#include "platform/win32/utf_transcode.h"

#include <cstring>

namespace {

// Must stay paired with the new[] in cef_string_utf16_set, which installs it as the destructor.
void FreeCopy(char16_t* str) { delete[] str; }

}  // namespace

extern "C" {

int cef_string_utf16_set(const char16_t* src, size_t src_len, cef_string_utf16_t* output,
                         int copy) {
  if (output == nullptr) return 0;
  // The old text is released before src is read, so src must not point into text that output owns.
  cef_string_utf16_clear(output);
  if (src == nullptr || src_len == 0) return 1;
  // Borrowed text: the clear above left dtor null, so a later clear will not free it, and src has
  // to outlive the record.
  if (copy == 0) {
    output->str = const_cast<char16_t*>(src);
    output->length = src_len;
    return 1;
  }
  // One extra unit holds the terminator, which length leaves out: three characters take four units
  // and report a length of 3.
  char16_t* buffer = new char16_t[src_len + 1];
  std::memcpy(buffer, src, src_len * sizeof(char16_t));
  buffer[src_len] = u'\0';
  output->str = buffer;
  output->length = src_len;
  output->dtor = &FreeCopy;
  return 1;
}

// Frees through the record's own dtor, since the text may come from another allocator. Resetting
// the record afterwards makes a second clear harmless.
void cef_string_utf16_clear(cef_string_utf16_t* str) {
  if (str == nullptr) return;
  if (str->dtor != nullptr && str->str != nullptr) str->dtor(str->str);
  *str = cef_string_utf16_t{};
}

cef_string_userfree_utf16_t cef_string_userfree_utf16_alloc(void) {
  return new cef_string_utf16_t{};
}

void cef_string_userfree_utf16_free(cef_string_userfree_utf16_t str) {
  if (str == nullptr) return;
  // The text and the record are separate allocations, so the text must go first.
  cef_string_utf16_clear(str);
  delete str;
}

}  // extern "C"

namespace cef_impl {

cef_string_userfree_t NewUserFree(std::u16string_view text) {
  if (text.empty()) return nullptr;
  cef_string_userfree_t out = cef_string_userfree_utf16_alloc();
  cef_string_utf16_set(text.data(), text.size(), out, 1);
  return out;
}

void SetOwned(std::u16string_view text, cef_string_t* output) {
  cef_string_utf16_set(text.data(), text.size(), output, 1);
}

std::u16string FromUtf8(std::string_view text) {
  // The first pass, with no output buffer, only measures; the second fills a string of exactly
  // that size. Both must get the same input and flag. An é is two bytes in and one unit out.
  win32::TranscodeResult size = win32::Utf8ToUtf16(text.data(), text.size(), nullptr, false);
  std::u16string out(size.units, u'\0');
  win32::Utf8ToUtf16(text.data(), text.size(), out.data(), false);
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  win32::TranscodeResult size = win32::Utf16ToUtf8(text.data(), text.size(), nullptr, false);
  std::string out(size.units, '\0');
  win32::Utf16ToUtf8(text.data(), text.size(), out.data(), false);
  return out;
}

}  // namespace cef_impl
