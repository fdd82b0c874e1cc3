// Text-level conversions between ANSI code pages, UTF-8 and UTF-16, each answering a new buffer,
// and the code-page lookups.
#include "platform/win32/code_pages.h"

#include <cctype>
#include <climits>

#include "platform/runtime/charset.h"
#include "platform/win32/errors.h"
#include "text/core/allocator.h"
#include "text/corvex.h"
#include "text/support/encoding_support.h"

using corvex_detail::ReplaceKeepingTags;
using corvex_detail::ResolveCodePage;
using corvex_detail::Utf16Units;

namespace {

// Converts text between code pages with UTF-16 as the pivot: the two helpers call the Win32
// converters, and the direct ANSI/UTF-8 methods chain one conversion into UTF-16 with one out of
// it. A conversion answers a buffer from CorvexMalloc with its length in the reference argument,
// or null after ErrorTrap was called. The buffers carry no terminator, so the length must travel
// with the pointer. The lookups turn charset numbers and encoding names into the code page numbers
// these conversions take.
constexpr char kNoData[] = "There is no data to convert, the string length is zero";

struct CharsetCodePage {
  int charset;
  int code_page;
};

constexpr CharsetCodePage kCharsets[] = {{161, 1253}, {177, 1255}, {178, 1256},
                                         {186, 1257}, {204, 1251}, {162, 1254},
                                         {238, 1250}, {222, 874},  {136, 950}};

struct IanaName {
  std::string_view key;
  int code_page;
};

// Keys must hold only uppercase letters and digits, because _IanaNameToNumber reduces the name to
// that form before an exact comparison. A key written with a hyphen would never match.
constexpr IanaName kIanaNames[] = {
    {"USASCII", 20127},    {"ASCII", 20127},      {"WINDOWS1250", 1250}, {"1250", 1250},
    {"WIN1250", 1250},     {"WINDOWS1251", 1251}, {"1251", 1251},        {"WIN1251", 1251},
    {"WINDOWS1252", 1252}, {"1252", 1252},        {"WIN1252", 1252},     {"WINDOWS1253", 1253},
    {"1253", 1253},        {"WIN1253", 1253},     {"WINDOWS1254", 1254}, {"1254", 1254},
    {"WIN1254", 1254},     {"WINDOWS1255", 1255}, {"1255", 1255},        {"WIN1255", 1255},
    {"WINDOWS1256", 1256}, {"1256", 1256},        {"WIN1256", 1256},     {"WINDOWS1257", 1257},
    {"1257", 1257},        {"WIN1257", 1257},     {"WINDOWS1258", 1258}, {"1258", 1258},
    {"WIN1258", 1258},     {"ISO88591", 28591},   {"88591", 28591},      {"ISO88592", 28592},
    {"88592", 28592},      {"ISO88593", 28593},   {"88593", 28593},      {"ISO88594", 28594},
    {"88594", 28594},      {"ISO88595", 28595},   {"88595", 28595},      {"ISO88596", 28596},
    {"88596", 28596},      {"ISO88597", 28597},   {"88597", 28597},      {"ISO88598", 28598},
    {"88598", 28598},      {"ISO88599", 28599},   {"88599", 28599},      {"ISO885913", 28603},
    {"885913", 28603},     {"ISO885915", 28605},  {"885915", 28605},     {"UTF7", 65000},
    {"UTF8", 65001},
};

// Cuts a buffer to the bytes it holds.
char* ExactSize(char* buffer, size_t used) {
  // The callers pass a used size above zero. If the cut answers null, the larger buffer is handed
  // on, so a finished conversion isn't lost for want of trimming.
  void* cut = CorvexRealloc(buffer, used);
  return cut != nullptr ? static_cast<char*>(cut) : buffer;
}

// The size first, then the conversion into a buffer of that size. For UTF-8 the buffer is sized
// for the most units the text can give and cut to the units given, which saves the size pass.
char* ToUtf16Buffer(Corvex& self, std::string_view text, int& units, UINT codePage,
                    std::string_view method, std::string_view failure) {
  int length = static_cast<int>(text.size());
  // One unit per byte is enough for UTF-8: a three-byte character gives one unit and a four-byte
  // one gives a surrogate pair, two units. Other code pages ask the system for the exact count.
  units = codePage == CP_UTF8 ? length
                              : MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  // Reached both for an empty text and for a size call that answered 0; both are reported with the
  // same message.
  if (units <= 0) {
    self.ErrorTrap(method, kNoData, 0);
    units = 0;
    return nullptr;
  }
  auto* buffer = static_cast<char*>(CorvexMalloc(2 * static_cast<size_t>(units)));
  int made = buffer == nullptr ? 0
                               : MultiByteToWideChar(codePage, 0, text.data(), length,
                                                     reinterpret_cast<WCHAR*>(buffer), units);
  if (made == 0) {
    // The system's code is read before ErrorTrap and CorvexFree run, as further calls could
    // overwrite it. A failed allocation made no system call here, so its code is set by hand.
    self.WinErrorCode =
        buffer == nullptr ? ERROR_NOT_ENOUGH_MEMORY : static_cast<int>(GetLastError());
    self.ErrorTrap(method, failure, 0);
    CorvexFree(buffer);
    return nullptr;
  }
  // Replaces the estimate with the real count: for the three bytes of a euro sign, units goes from
  // 3 to 1 and the buffer from 6 bytes to 2.
  units = made;
  return ExactSize(buffer, 2 * static_cast<size_t>(made));
}

// WideCharToMultiByte in the same way; for UTF-8 sized for three bytes a unit. The ANSI direction
// keeps the system's code of a failed size call.
struct Utf16Failures {
  std::string_view method;
  std::string_view size;
  std::string_view convert;
  // When false, a failed size step leaves WinErrorCode as it was and is reported through ErrorTrap
  // alone.
  bool size_keeps_code;
};

char* FromUtf16Buffer(Corvex& self, std::string_view text, int units, int& length, UINT codePage,
                      const Utf16Failures& failures) {
  Utf16Units in(text, static_cast<size_t>(units));
  if (units <= 0) {
    // The bound keeps 3 * units within an int; longer texts take the size call below instead.
    // Three bytes suffice because a surrogate pair needs four bytes for its two units.
    length = 0;
  } else if (codePage == CP_UTF8 && units <= INT_MAX / 3) {
    length = 3 * units;
  } else {
    length = WideCharToMultiByte(codePage, 0, in.data(), units, nullptr, 0, nullptr, nullptr);
  }
  if (length <= 0) {
    if (failures.size_keeps_code) self.WinErrorCode = static_cast<int>(GetLastError());
    self.ErrorTrap(failures.method, failures.size, 0);
    length = 0;
    return nullptr;
  }
  auto* buffer = static_cast<char*>(CorvexMalloc(static_cast<size_t>(length)));
  // The two null arguments let the system substitute its default character where the code page
  // lacks one, without reporting it. For UTF-8 the API requires both to be null.
  int made = buffer == nullptr ? 0
                               : WideCharToMultiByte(codePage, 0, in.data(), units, buffer, length,
                                                     nullptr, nullptr);
  if (made == 0) {
    self.WinErrorCode =
        buffer == nullptr ? ERROR_NOT_ENOUGH_MEMORY : static_cast<int>(GetLastError());
    self.ErrorTrap(failures.method, failures.convert, 0);
    CorvexFree(buffer);
    length = 0;
    return nullptr;
  }
  length = made;
  return ExactSize(buffer, static_cast<size_t>(made));
}

}  // namespace

char* Corvex::AnsiToUtf16(std::string_view strAnsi, int& unicodeChars, int CodePage) {
  return ToUtf16Buffer(*this, strAnsi, unicodeChars, static_cast<UINT>(CodePage), "AnsiToUtf16",
                       "Converting ANSI String to Unicode failed.");
}

char* Corvex::Utf8To16(std::string_view strUtf8, int& unicodeChars) {
  return ToUtf16Buffer(*this, strUtf8, unicodeChars, CP_UTF8, "Utf8ToUtf16",
                       "Conversion to UTF-16 failed");
}

// The count is taken from the given text itself, so an empty text converts nothing.
char* Corvex::Utf16ToAnsi(std::string_view unicodeString, int& ansiLen, int unicodeChars,
                          int CodePage) {
  int available = static_cast<int>(unicodeString.size() / 2);
  // A negative or too large count means the whole text, while 0 stays 0 and ends in the size
  // failure. An odd last byte is dropped: 5 bytes give 2 units.
  if (unicodeChars < 0 || unicodeChars > available) unicodeChars = available;
  return FromUtf16Buffer(*this, unicodeString, unicodeChars, ansiLen, static_cast<UINT>(CodePage),
                         {"Utf16ToAnsi",
                          "Cannot convert he string to ANSI, the length is zero, or an error "
                          "occured calculating the length",
                          "Conversion from Unicode to ANSI failed", true});
}

// Every code unit is converted, a U+0000 included.
char* Corvex::Utf16To8(std::string_view unicodeString, int& utf8Len, int unicodeChars) {
  int available = static_cast<int>(unicodeString.size() / 2);
  // Unlike in Utf16ToAnsi, a count of 0 also means the whole text here.
  if (unicodeChars <= 0 || unicodeChars > available) unicodeChars = available;
  return FromUtf16Buffer(*this, unicodeString, unicodeChars, utf8Len, CP_UTF8,
                         {"Utf16To8",
                          "The passed string did not contain any text to convert, or an API error "
                          "occured",
                          "Could not convert the passed string", false});
}

char* Corvex::AnsiToUtf8(std::string_view strAnsi, int& utf8Len, int pCodePage) {
  pCodePage = ResolveCodePage(*this, pCodePage);
  int units = 0;
  char* wide = AnsiToUtf16(strAnsi, units, pCodePage);
  if (wide == nullptr) {
    Trace("AnsiToUtf8. Failed to convert to UTF-16");
    utf8Len = 0;
    return nullptr;
  }
  char* utf8 = Utf16To8(std::string_view(wide, 2 * static_cast<size_t>(units)), utf8Len, units);
  // The intermediate buffer belongs to this method and is freed whether or not the second step
  // succeeded; a null result is passed on with utf8Len already set to 0.
  CorvexFree(wide);
  return utf8;
}

// Goes through UTF-16 as AnsiToUtf8 does, with the code page applied in the second step. An empty
// text already fails in the first, giving null and a length of 0.
char* Corvex::Utf8ToAnsi(std::string_view strUtf8, int& ansiLen, int pCodePage) {
  pCodePage = ResolveCodePage(*this, pCodePage);
  int units = 0;
  char* wide = Utf8To16(strUtf8, units);
  if (wide == nullptr) {
    ansiLen = 0;
    return nullptr;
  }
  char* ansi = Utf16ToAnsi(std::string_view(wide, 2 * static_cast<size_t>(units)), ansiLen, units,
                           pCodePage);
  CorvexFree(wide);
  return ansi;
}

char* Corvex::ApiAnsiToUtf8(std::string_view strAnsi, int& utf8Len) {
  return AnsiToUtf8(strAnsi, utf8Len, 20127);
}

// 20127 is US-ASCII, so characters beyond it are substituted rather than kept.
char* Corvex::ApiUtf8ToAnsi(std::string_view strUtf8, int& ansiLen) {
  return Utf8ToAnsi(strUtf8, ansiLen, 20127);
}

int Corvex::Chars(int pEncoding, std::string_view pStr) {
  if (pEncoding == -1) pEncoding = Encoding;
  // An empty argument selects the object's own bytes, so passing an empty text doesn't simply
  // answer 0.
  std::string_view text = pStr.empty() ? UsedBytes() : pStr;
  if (pEncoding == kUtf8) {
    int count = 0;
    // Counts the bytes that aren't continuation bytes (10xxxxxx). For C3 A9, C3 masks to C0 and
    // counts, A9 masks to 80 and doesn't: one character.
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
  }
  // Counts code units, so a surrogate pair counts as 2.
  if (pEncoding == kUtf16) return static_cast<int>(text.size() / 2);
  return static_cast<int>(text.size());
}

int Corvex::IsValidUtf8() {
  if (_DataEnd == 0) return 1;
  // Only measures, with no output buffer. The flag makes the call fail on a malformed sequence;
  // without it the system would replace the bad bytes and succeed.
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Value.Address, _DataEnd, nullptr, 0);
  return n == 0 && GetLastError() == ERROR_NO_UNICODE_TRANSLATION ? 0 : 1;
}

int Corvex::GetCodePageFromCharset(int pCharset) {
  if (pCharset == kSystemCharset) {
    pCharset = runtime::SystemCharset();
    // Only a default charset obtained from the system leads to the active code page; the same
    // number passed in directly goes to the table. Numbers not in the table end at 1252.
    if (pCharset == runtime::kDefaultCharset) return static_cast<int>(GetACP());
  }
  for (const CharsetCodePage& row : kCharsets) {
    if (row.charset == pCharset) return row.code_page;
  }
  return 1252;
}

int Corvex::_IanaNameToNumber(std::string_view pIanaName) {
  std::string key;
  for (char c : pIanaName) {
    // The cast matters: toupper is undefined for negative values, which bytes above 127 can be
    // where char is signed.
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Dropping punctuation lets spellings meet: "iso-8859-1" and "ISO_8859-1" both become ISO88591
    // and answer 28591. An unknown name, or one with no letters or digits, answers 0.
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) key += upper;
  }
  if (key.empty()) return 0;
  for (const IanaName& row : kIanaNames) {
    if (row.key == key) return row.code_page;
  }
  return 0;
}

void Corvex::ConvertAnsiToOem() {
  // Works on the object's own bytes and hands the result to ReplaceKeepingTags, so no buffer is
  // left for the caller to free.
  ReplaceKeepingTags(*this, runtime::ConvertAnsiToOem(UsedBytes()));
}

void Corvex::ConvertOemToAnsi() {
  ReplaceKeepingTags(*this, runtime::ConvertOemToAnsi(UsedBytes()));
}
