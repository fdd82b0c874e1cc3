// One CSV field (RFC 4180): quoted when it needs to be, with each double quote written twice.
#include <string>

#include "text/codecs/byte_rewrite.h"
#include "text/corvex.h"
#include "text/support/argument_text.h"

namespace {

using corvex_detail::IsBlank;
using corvex_detail::Substitute;

bool Holds(const Corvex& s, std::string_view what) {
  return s.UsedBytes().find(what) != std::string_view::npos;
}

// Doubles every double quote; answers whether there was one.
bool DoubleQuotes(Corvex& s) {
  if (!Holds(s, "\"")) return false;
  static const corvex_detail::ByteSet kQuote = corvex_detail::ByteSet().Add('"');
  corvex_detail::RewriteValue(s, "CsvEncode", kQuote, [](std::string_view in, std::size_t at) {
    return in[at] == '"' ? Substitute{1, "\"\""} : Substitute{};
  });
  return true;
}

}  // namespace

std::string Corvex::CsvEncode() {
  if (_DataEnd == 0) return {};
  const std::string_view value = UsedBytes();
  if (value.find_first_of("\",\r\n") != std::string_view::npos) {
    DoubleQuotes(*this);
    Enclose("\"", "\"");
  }
  return GetValue();
}

std::string Corvex::CsvEncode(int pAlwaysQuote, std::string_view pSeparator,
                              std::string_view pLineEnding) {
  if (_DataEnd == 0) {
    if (pAlwaysQuote == 0) return {};
    SetValue("\"\"");
    return GetValue();
  }
  const std::string separator(IsBlank(pSeparator) ? std::string_view(",") : pSeparator);
  const std::string lineEnding(IsBlank(pLineEnding) ? std::string_view("\r\n") : pLineEnding);
  bool quote = DoubleQuotes(*this) || pAlwaysQuote != 0 || Holds(*this, separator) ||
               Holds(*this, lineEnding) ||
               // A lone CR or LF would otherwise split the record when it is read back.
               Holds(*this, "\r") || Holds(*this, "\n");
  if (quote) Enclose("\"", "\"");
  return GetValue();
}

std::string Corvex::CsvEncode(std::string_view pStr) {
  Corvex work(pStr);
  return work.CsvEncode();
}

std::string Corvex::CsvEncode(std::string_view pStr, int pAlwaysQuote, std::string_view pSeparator,
                              std::string_view pLineEnding) {
  Corvex work(pStr);
  return work.CsvEncode(pAlwaysQuote, pSeparator, pLineEnding);
}

// In place: the enclosing quotes go and each doubled quote becomes one.
std::string Corvex::CsvDecode() {
  if (_DataEnd < 2 || Value.Address[0] != '"' || Value.Address[_DataEnd - 1] != '"') {
    return GetValue();
  }
  int w = 0;
  for (int r = 1; r < _DataEnd - 1; ++r) {
    Value.Address[w++] = Value.Address[r];
    if (Value.Address[r] == '"' && r + 1 < _DataEnd - 1 && Value.Address[r + 1] == '"') ++r;
  }
  SetLength(w);
  return GetValue();
}

std::string Corvex::CsvDecode(std::string_view pStr) {
  Corvex work(pStr);
  return work.CsvDecode();
}
