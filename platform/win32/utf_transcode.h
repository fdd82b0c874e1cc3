// UTF-8 <-> UTF-16 with Windows' rules: an ill-formed UTF-8 sequence becomes one U+FFFD per
// maximal subpart, an unpaired surrogate becomes U+FFFD in UTF-8. Used by the code-page calls.
#pragma once

#include <cstddef>

#include "platform/win32/types.h"

namespace win32 {

struct TranscodeResult {
  std::size_t units = 0;  // output units needed (or written)
  bool invalid = false;   // the input held an ill-formed sequence
};

// With `out` null only counts. Writes at most `capacity` units; the caller gives enough room
// (a count pass first). With `stop_on_invalid` the conversion ends at the first bad sequence.
TranscodeResult Utf8ToUtf16(const char* in, std::size_t length, WCHAR* out, bool stop_on_invalid);
TranscodeResult Utf16ToUtf8(const WCHAR* in, std::size_t length, char* out, bool stop_on_invalid);

}  // namespace win32
