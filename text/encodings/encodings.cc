// Converting the value between ANSI, UTF-8 and UTF-16, and Unicode normalisation.
#include <algorithm>
#include <atomic>

#include "platform/win32/errors.h"
#include "platform/win32/library.h"
#include "platform/win32/normalization.h"
#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/encoding_support.h"
#include "text/support/text_range.h"

using corvex_detail::ResolveCodePage;

namespace {

// The normalisation library, loaded once for the process; a failed load is tried again.
std::atomic<HMODULE> normalize_module{nullptr};
std::atomic<NormalizeStringFunction> normalize_entry{nullptr};

constexpr int kUnavailable = -99;

// The end (1-based) of a block proposed to end at `end`, moved so that no UTF-8 sequence is split.
int BlockEnd(std::string_view value, int end) {
  int last = static_cast<int>(value.size());
  while (end < last) {
    auto b = static_cast<unsigned char>(value[static_cast<size_t>(end - 1)]);
    if (b < 0x80) break;
    if ((b & 0xE0) == 0xC0) return std::min(end + 1, last);
    if ((b & 0xF0) == 0xE0) return std::min(end + 2, last);
    if ((b & 0xF8) == 0xF0) return std::min(end + 3, last);
    ++end;
  }
  return std::min(end, last);
}

}  // namespace

int Corvex::ToUnicode(int pEncoding, int pCodePage) {
  if (_DataEnd == 0) return 1;
  pCodePage = ResolveCodePage(*this, pCodePage);
  char* converted = nullptr;
  int length = 0;
  if (Encoding == kUtf8) {
    if (pEncoding != kUtf16) return 1;
    int units = 0;
    converted = Utf8To16(UsedBytes(), units);
    length = 2 * units;
  } else if (Encoding == kUtf16) {
    if (pEncoding != kUtf8) return 1;
    LittleEndian();
    converted = Utf16To8(UsedBytes(), length, -1);
  } else if (pEncoding == kUtf8) {
    converted = AnsiToUtf8(UsedBytes(), length, pCodePage);
  } else if (pEncoding == kUtf16) {
    int units = 0;
    converted = AnsiToUtf16(UsedBytes(), units, pCodePage);
    length = 2 * units;
  } else {
    Trace("ToUnicode: invalid encoding");
    return 0;
  }
  // A failed conversion is reported as one: the value is still in its old encoding.
  if (converted == nullptr) return 0;
  _StealValue(converted, length);
  Encoding = static_cast<std::uint8_t>(pEncoding);
  if (pEncoding == kUtf16) Endian = 0;
  return 1;
}

// Unicode is normalised to form C: the compatibility forms would change characters that the
// target code page can show (² becomes 2, µ becomes μ).
int Corvex::ToAnsi(int pEncoding, int pCodePage) {
  if (_DataEnd == 0) return 1;
  pCodePage = ResolveCodePage(*this, pCodePage);
  if (pEncoding != 0) Encoding = static_cast<std::uint8_t>(pEncoding);
  SetEncodingFromBom(1);
  char* converted = nullptr;
  int length = 0;
  if (Encoding == kUtf8) {
    Normalize(NormalizationC, 0);
    converted = Encoding == kUtf16 ? Utf16ToAnsi(UsedBytes(), length, -1, pCodePage)
                                   : Utf8ToAnsi(UsedBytes(), length, pCodePage);
  } else if (Encoding == kUtf16) {
    LittleEndian();
    Normalize(NormalizationC, 1);
    converted = Utf16ToAnsi(UsedBytes(), length, -1, pCodePage);
  } else {
    return 0;
  }
  if (converted == nullptr) return 0;
  _StealValue(converted, length);
  Encoding = kAnsi;
  return 1;
}

// The converted blocks are collected apart from the value, so a block whose ANSI form is longer
// than its UTF-8 form never overwrites bytes not yet read; a block that fails leaves the value.
int Corvex::ToAnsi(int pEncoding, int pCodePage, int pBlockSize) {
  if (pEncoding != kUtf8) return ToAnsi(pEncoding, pCodePage);
  pCodePage = ResolveCodePage(*this, pCodePage);
  if (pBlockSize <= 1) pBlockSize = 10;
  if (pBlockSize > 50) pBlockSize = 50;
  int block = pBlockSize * 1'000'000;
  if (_DataEnd <= block) return ToAnsi(pEncoding, pCodePage);
  Corvex work;
  Corvex output;
  std::string_view value = UsedBytes();
  for (int start = 1; start <= _DataEnd;) {
    int end = BlockEnd(value, std::min(start + block - 1, _DataEnd));
    work.SetValue(
        value.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start + 1)));
    work.Encoding = kUtf8;
    if (work.ToAnsi(kUtf8, pCodePage) == 0) {
      ErrorTrap("ToAnsi", work.LastError, 0);
      return 0;
    }
    output.Append(work);
    start = end + 1;
  }
  std::uint8_t gzipped = Gzipped;
  std::uint8_t base64 = Base64;
  int codePage = CodePage;
  _StealValue(output);  // takes the work object's tags too: ours stay
  Encoding = kAnsi;
  Gzipped = gzipped;
  Base64 = base64;
  CodePage = codePage;
  return 1;
}

int Corvex::LoadNormalize() {
  if (normalize_module.load() != nullptr) return 0;
  HMODULE module = LoadLibraryA(NormalizationLibraryFile());
  if (module == nullptr) {
    ErrorTrap("LoadNormalize", "Failed to load Normaliz.dll", 1);
    return 1;
  }
  normalize_entry = NormalizeStringEntry(module);
  normalize_module = module;
  return 0;
}

// An ANSI value is read in its own code page, so its non-ASCII characters survive.
int Corvex::Normalize(int pForm, int pPreserveEncoding) {
  const bool ansi = Encoding != kUtf8 && Encoding != kUtf16;  // an unknown tag counts as ANSI
  if ((pPreserveEncoding != 0 && ansi) || _DataEnd == 0) return 0;
  LoadNormalize();
  NormalizeStringFunction normalize = normalize_entry.load();
  if (normalize == nullptr) return kUnavailable;
  std::uint8_t startTag = Encoding;
  ToUnicode(kUtf16, CodePage);
  if (Encoding != kUtf16) return 1;
  int units = Chars(-1);
  if (units == 0) return 0;
  auto form = static_cast<NORM_FORM>(pForm);
  auto* in = reinterpret_cast<const WCHAR*>(Value.Address);
  int estimate = normalize(form, in, units, nullptr, 0);
  char* buffer = nullptr;
  int result = 0;
  DWORD error = estimate > 0 ? ERROR_SUCCESS : GetLastError();
  for (int attempt = 0; attempt < 10 && estimate > 0; ++attempt) {
    CorvexFree(buffer);
    buffer = static_cast<char*>(CorvexMalloc(2 * static_cast<size_t>(estimate)));
    if (buffer == nullptr) return 1;
    result = normalize(form, in, units, reinterpret_cast<WCHAR*>(buffer), estimate);
    if (result > 0) {
      error = ERROR_SUCCESS;
      break;
    }
    error = GetLastError();
    if (error != ERROR_INSUFFICIENT_BUFFER) break;
    estimate = -result;
  }
  if (result <= 0) {
    CorvexFree(buffer);
    return error != ERROR_SUCCESS ? 1 : 0;
  }
  if (UseBuffer == 1) {
    _StealValue(buffer, 2 * estimate);
    _DataEnd = 2 * result;
    if (CleanBuffer == 1) {
      std::memset(Value.Address + _DataEnd, ' ', static_cast<size_t>(Value.Size - _DataEnd));
    }
  } else {
    SetValueByAddress(buffer, 2 * result);
    CorvexFree(buffer);
  }
  if (pPreserveEncoding != 0 && startTag == kUtf8) ToUnicode(kUtf8, 20127);
  return 0;
}
