// Keeping, removing or replacing the bytes of a character class, and changing ASCII case.
#include <algorithm>
#include <string>

#include "platform/runtime/case.h"
#include "platform/win32/char_class.h"
#include "text/corvex.h"

namespace {

// A 256-byte map: byte b + 1 is 1 when b is in the alphabet (or, with `invert`, when it is not).
std::string ClassMap(std::string_view alphabet, bool invert) {
  std::string map(256, invert ? '\1' : '\0');
  for (char c : alphabet) map[static_cast<std::uint8_t>(c)] = invert ? '\0' : '\1';
  return map;
}

// Removes the flagged bytes, or replaces them by the first byte of `replacement`.
int Apply(Corvex& s, std::string& map, std::string_view replacement) {
  if (replacement.empty()) return s._RemoveMatchingChars(map);
  return s._ReplaceMatchingChars(map, static_cast<std::uint8_t>(replacement[0]));
}

// Reads a range alphabet into `map`, setting each named byte to `mark`. Answers the error
// message, or an empty text.
std::string ReadRanges(std::string_view alphabet, std::string& map, char mark) {
  const size_t n = alphabet.size();
  auto set = [&](unsigned char from, unsigned char to) {
    for (unsigned b = from; b <= to; ++b) map[b] = mark;
  };
  auto quoted = [&] { return "\"" + std::string(alphabet) + "\""; };
  for (size_t i = 0; i < n;) {
    char c = alphabet[i];
    if (i + 1 == n) {  // the last byte is always a single byte
      set(c, c);
      break;
    }
    bool tripleDash = i + 2 < n && alphabet[i + 1] == '-' && alphabet[i + 2] == '-' && i + 3 < n &&
                      alphabet[i + 3] == '-';
    if (c == '-' && alphabet.substr(i, 3) == "---") {  // three dashes: one literal dash
      set('-', '-');
      i += 3;
    } else if (c != '-' && tripleDash) {  // a byte and three dashes: the byte and a dash
      set(c, c);
      set('-', '-');
      i += 4;
    } else if (i + 2 < n && alphabet[i + 1] == '-') {  // x-y, also when x is a dash
      unsigned char from = static_cast<unsigned char>(c);
      unsigned char to = static_cast<unsigned char>(alphabet[i + 2]);
      if (from > to) {
        return "INVALID range in alphabet parameter : chars \"" +
               std::string(alphabet.substr(i, 3)) + "\" in " + quoted();
      }
      set(from, to);
      i += 3;
    } else if (c == '-' && i != 0) {
      return "INVALID alphabet parameter : \"-\" character at position " + std::to_string(i + 1) +
             " in " + quoted();
    } else {
      set(c, c);
      i += 1;
    }
  }
  return {};
}

// Changes the case of the letters outside quoted parts; `convert` maps one byte.
void ConvertCase(Corvex& s, std::string_view quote, std::string_view quoteEnd,
                 char (*convert)(char)) {
  char* v = s.Value.Address;
  if (quote.empty()) {
    for (int i = 0; i < s._DataEnd; ++i) v[i] = convert(v[i]);
    return;
  }
  const char open = quote[0];
  const char close = quoteEnd.empty() ? open : quoteEnd[0];
  bool quoted = false;
  for (int i = 0; i < s._DataEnd; ++i) {
    if (quoted) {
      quoted = v[i] != close;
    } else if (v[i] == open) {
      quoted = true;
    } else {
      v[i] = convert(v[i]);
    }
  }
}

}  // namespace

int Corvex::KeepChars(std::string_view pAlphabet, std::string_view pReplacementChar,
                      std::uint8_t pAlphaNum) {
  if (_DataEnd == 0) return 0;
  if (pAlphabet.empty() && pAlphaNum == 0) {
    if (pReplacementChar.empty()) {
      int removed = _DataEnd;
      Free();
      return removed;
    }
    std::string map(256, '\1');
    return Apply(*this, map, pReplacementChar);
  }
  std::string map = ClassMap(pAlphabet, true);
  if (pAlphaNum != 0) {
    for (int b = 0; b < 256; ++b) {
      if (IsCharAlphaNumericA(static_cast<char>(b))) map[b] = '\0';
    }
  }
  return Apply(*this, map, pReplacementChar);
}

int Corvex::KeepChars(std::string_view pAlphabet, std::string_view pReplacementChar,
                      std::uint8_t pAlphaNum, std::span<char> pTestString) {
  std::string_view text(pTestString.data(), pTestString.size());
  Corvex work(text.substr(0, ClipLen(text)));
  int count = work.KeepChars(pAlphabet, pReplacementChar, pAlphaNum);
  std::string_view result = work.UsedBytes();
  std::fill(pTestString.begin(), pTestString.end(), ' ');
  std::copy(result.begin(), result.end(), pTestString.begin());
  return count;
}

int Corvex::RemoveChars(std::string_view pAlphabet, std::string_view pReplacementChar) {
  if (_DataEnd == 0 || pAlphabet.empty()) return 0;
  if (pAlphabet.size() == 1) {
    auto byte = static_cast<std::uint8_t>(pAlphabet[0]);
    return pReplacementChar.empty()
               ? RemoveByte(byte)
               : ReplaceByte(byte, static_cast<std::uint8_t>(pReplacementChar[0]));
  }
  std::string map = ClassMap(pAlphabet, false);
  return Apply(*this, map, pReplacementChar);
}

int Corvex::KeepCharRanges(std::string_view pAlphabet, std::string_view pReplacementChar) {
  if (pAlphabet.size() < 3 || pAlphabet.find('-') == std::string_view::npos) {
    return KeepChars(pAlphabet, pReplacementChar);
  }
  return _ProcessCharRanges(pAlphabet, 0, pReplacementChar);
}

int Corvex::RemoveCharRanges(std::string_view pAlphabet, std::string_view pReplacementChar) {
  if (pAlphabet.size() < 3 || pAlphabet.find('-') == std::string_view::npos) {
    return RemoveChars(pAlphabet, pReplacementChar);
  }
  return _ProcessCharRanges(pAlphabet, 1, pReplacementChar);
}

int Corvex::_ProcessCharRanges(std::string_view pAlphabet, std::uint8_t pRemove,
                               std::string_view pReplacementChar) {
  if (_DataEnd == 0 || pAlphabet.empty()) return 0;
  const char flag = pRemove != 0 ? '\1' : '\0';
  std::string map(256, pRemove != 0 ? '\0' : '\1');
  std::string error = ReadRanges(pAlphabet, map, flag);
  if (!error.empty()) {
    ErrorTrap("_ProcessCharRanges", error, 1);
    return 0;
  }
  return Apply(*this, map, pReplacementChar);
}

void Corvex::Upper(std::string_view pQuote, std::string_view pQuoteEnd) {
  ConvertCase(*this, pQuote, pQuoteEnd, runtime::Upper);
}

void Corvex::Lower(std::string_view pQuote, std::string_view pQuoteEnd) {
  ConvertCase(*this, pQuote, pQuoteEnd, runtime::Lower);
}
