/*
 * Converts text between a code page and UTF-16, in both directions. Each call checks its
 * arguments, replaces the alias numbers by a real code page, then goes either to the UTF-8
 * transcoder or to an ICU converter kept for the thread. ICU results pass through one function
 * that turns its status into a length or a Windows error. Kept converters carry settings from call
 * to call, so each conversion sets its callbacks anew before it runs.
 */
#include "platform/win32/code_pages.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/win32/errors.h"
#include "platform/win32/utf_transcode.h"

namespace {

// Must run before the comparison with CP_UTF8: code page 0 becomes 65001 here and would otherwise
// be looked up in ICU as "windows-0".
UINT Resolve(UINT code_page) {
  if (code_page == CP_ACP || code_page == CP_THREAD_ACP || code_page == static_cast<UINT>(-1)) {
    return GetACP();
  }
  if (code_page == CP_OEMCP) return GetOEMCP();
  return code_page;
}

// 28591 gives "ISO-8859-1" and 1252 gives "windows-1252". A number with no such converter still
// gets a name, and ucnv_open then refuses it.
std::string IcuName(UINT code_page) {
  if (code_page >= 28591 && code_page <= 28599)
    return "ISO-8859-" + std::to_string(code_page - 28590);
  if (code_page == 28603) return "ISO-8859-13";
  if (code_page == 28605) return "ISO-8859-15";
  return "windows-" + std::to_string(code_page);
}

struct ConverterClose {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// One converter per code page and thread, opened on first use; null for an unknown code page.
UConverter* Converter(UINT code_page) {
  // A converter holds conversion state, so threads do not share one. The map closes its converters
  // when the thread ends.
  thread_local std::map<UINT, std::unique_ptr<UConverter, ConverterClose>> converters;
  auto found = converters.find(code_page);
  if (found == converters.end()) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* opened = ucnv_open(IcuName(code_page).c_str(), &status);
    if (U_FAILURE(status)) opened = nullptr;
    // A failed open is stored as null, so an unknown code page is tried only once per thread.
    found = converters.emplace(code_page, opened).first;
  }
  UConverter* converter = found->second.get();
  // Clears a half-read character or shift state, but not the callbacks or the substitution
  // character.
  if (converter != nullptr) ucnv_reset(converter);
  return converter;
}

int Fail(DWORD code) {
  SetLastError(code);
  return 0;
}

// Checks the shared arguments and resolves a length of −1 to the terminated length.
template <typename Char>
bool ReadyInput(const Char* in, int& length, int out_size) {
  // Length 0 is an error, not an empty conversion.
  if (in == nullptr || length == 0 || length < -1 || out_size < 0) {
    Fail(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (length == -1) {
    int n = 0;
    while (in[n] != 0) ++n;
    // The terminator is counted, so "abc" gives 4 and the output is terminated too. With an
    // explicit length no terminator is counted unless the input holds one.
    length = n + 1;
  }
  return true;
}

struct DefaultUse {
  bool used = false;
};

// Notes that a character had no mapping, then lets ICU substitute it. Reasons above UCNV_IRREGULAR
// are reset, close and clone. They must not touch the context: a kept converter still points to
// the previous call's DefaultUse when it is next reset.
void NoteDefaultUsed(const void* context, UConverterFromUnicodeArgs* args, const UChar* units,
                     int32_t length, UChar32 code_point, UConverterCallbackReason reason,
                     UErrorCode* status) {
  if (reason <= UCNV_IRREGULAR) static_cast<DefaultUse*>(const_cast<void*>(context))->used = true;
  // The context goes on as null, since ICU would read a pointer here as its own option; null means
  // substitute in every case.
  UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, code_point, reason, status);
}

int FinishIcu(UErrorCode status, int32_t produced, int out_size, bool sizing) {
  // Without an output buffer ICU reports overflow together with the needed length, which is the
  // answer wanted when sizing.
  if (status == U_BUFFER_OVERFLOW_ERROR && sizing) return produced;
  if (status == U_BUFFER_OVERFLOW_ERROR || produced > out_size) {
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  if (U_FAILURE(status)) {
    bool bad_input = status == U_ILLEGAL_CHAR_FOUND || status == U_INVALID_CHAR_FOUND ||
                     status == U_TRUNCATED_CHAR_FOUND;
    return Fail(bad_input ? ERROR_NO_UNICODE_TRANSLATION : ERROR_INVALID_PARAMETER);
  }
  return produced;
}

}  // namespace

UINT GetACP() { return CP_UTF8; }
UINT GetOEMCP() { return 437; }

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR in, int length, LPWSTR out,
                        int out_units) {
  if (!ReadyInput(in, length, out_units)) return 0;
  code_page = Resolve(code_page);
  bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  bool sizing = out_units == 0;
  if (code_page == CP_UTF8) {
    // Every byte gives at most one unit: with that much room there is no need to count first.
    if (sizing || out_units < length) {
      // A counting pass with no output. 10 bytes into 6 units are counted first; into 10 units
      // they are converted at once. Invalid input is reported before a buffer that is too small.
      auto needed = win32::Utf8ToUtf16(in, static_cast<size_t>(length), nullptr, strict);
      if (strict && needed.invalid) return Fail(ERROR_NO_UNICODE_TRANSLATION);
      if (sizing) return static_cast<int>(needed.units);
      if (needed.units > static_cast<size_t>(out_units)) return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    auto done = win32::Utf8ToUtf16(in, static_cast<size_t>(length), out, strict);
    if (strict && done.invalid) return Fail(ERROR_NO_UNICODE_TRANSLATION);
    return static_cast<int>(done.units);
  }
  UConverter* converter = Converter(code_page);
  if (converter == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  UErrorCode status = U_ZERO_ERROR;
  // Strict and lenient calls share the converter, so the callback is set each time. STOP leaves an
  // error status that FinishIcu turns into 1113.
  ucnv_setToUCallBack(converter, strict ? UCNV_TO_U_CALLBACK_STOP : UCNV_TO_U_CALLBACK_SUBSTITUTE,
                      nullptr, nullptr, nullptr, &status);
  int32_t produced =
      ucnv_toUChars(converter, sizing ? nullptr : out, sizing ? 0 : out_units, in, length, &status);
  // ICU warns when the output fills the buffer exactly and leaves no room for its own terminator;
  // here that is a full success.
  if (status == U_STRING_NOT_TERMINATED_WARNING) status = U_ZERO_ERROR;
  return FinishIcu(status, produced, out_units, sizing);
}

int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR in, int length, LPSTR out,
                        int out_bytes, LPCSTR default_char, BOOL* used_default) {
  if (!ReadyInput(in, length, out_bytes)) return 0;
  code_page = Resolve(code_page);
  bool sizing = out_bytes == 0;
  // Cleared early, so a call that fails later leaves FALSE.
  if (used_default != nullptr) *used_default = FALSE;
  if (code_page == CP_UTF8 || code_page == CP_UTF7) {
    if (default_char != nullptr || used_default != nullptr) return Fail(ERROR_INVALID_PARAMETER);
  }
  if (code_page == CP_UTF8) {
    bool strict = (flags & WC_ERR_INVALID_CHARS) != 0;
    // Every unit gives at most three bytes.
    if (sizing || out_bytes / 3 < length) {
      // Dividing the room avoids overflow in length * 3. For 10 units, 30 bytes convert at once,
      // while 29 give 9 and are counted first.
      auto needed = win32::Utf16ToUtf8(in, static_cast<size_t>(length), nullptr, strict);
      if (strict && needed.invalid) return Fail(ERROR_NO_UNICODE_TRANSLATION);
      if (sizing) return static_cast<int>(needed.units);
      if (needed.units > static_cast<size_t>(out_bytes)) return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    auto done = win32::Utf16ToUtf8(in, static_cast<size_t>(length), out, strict);
    if (strict && done.invalid) return Fail(ERROR_NO_UNICODE_TRANSLATION);
    return static_cast<int>(done.units);
  }
  UConverter* converter = Converter(code_page);
  if (converter == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  UErrorCode status = U_ZERO_ERROR;
  // Only the first byte of default_char is used. It is set on each call, or the previous caller's
  // character would stay.
  ucnv_setSubstChars(converter, default_char != nullptr ? default_char : "?", 1, &status);
  // Fallbacks are ICU's best-fit mappings.
  ucnv_setFallback(converter, (flags & WC_NO_BEST_FIT_CHARS) == 0);
  DefaultUse use;
  ucnv_setFromUCallBack(converter, NoteDefaultUsed, &use, nullptr, nullptr, &status);
  int32_t produced = ucnv_fromUChars(converter, sizing ? nullptr : out, sizing ? 0 : out_bytes, in,
                                     length, &status);
  if (status == U_STRING_NOT_TERMINATED_WARNING) status = U_ZERO_ERROR;
  int answer = FinishIcu(status, produced, out_bytes, sizing);
  if (answer > 0 && used_default != nullptr && use.used) *used_default = TRUE;
  return answer;
}
