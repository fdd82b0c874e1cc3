// Numbers and digit strings in bases from 2 to 36, and long division of digit strings.
#include <algorithm>
#include <cstdint>
#include <string>

#include "text/corvex.h"

namespace {

constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

bool ValidBase(int base) { return base >= 2 && base <= 36; }

// The value of a digit in any case, or -1.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

}  // namespace

int Corvex::BaseToDec(std::string_view num, int base) {
  if (ClipLen(num) == 0 || !ValidBase(base)) return 0;
  num = num.substr(0, ClipLen(num));
  num.remove_prefix(std::min(num.find_first_not_of(' '), num.size()));
  const bool negative = !num.empty() && num[0] == '-';
  if (negative) {
    num.remove_prefix(1);
    num.remove_prefix(std::min(num.find_first_not_of(' '), num.size()));
  }
  // 32-bit unsigned arithmetic: results beyond 32 bits wrap around without undefined behaviour.
  std::uint32_t sum = 0, place = 1;
  for (auto c = num.rbegin(); c != num.rend(); ++c) {
    int digit = DigitValue(*c);
    if (digit < 0 || digit >= base) continue;
    sum += static_cast<std::uint32_t>(digit) * place;
    place *= static_cast<std::uint32_t>(base);
  }
  return static_cast<std::int32_t>(negative ? 0u - sum : sum);
}

std::string Corvex::DecToBase(int num, int base, int lowerCase) {
  if (num == 0 || !ValidBase(base)) return "0";
  std::uint32_t magnitude =
      num < 0 ? 0u - static_cast<std::uint32_t>(num) : static_cast<std::uint32_t>(num);
  std::string digits;
  for (; magnitude > 0; magnitude /= static_cast<std::uint32_t>(base)) {
    char digit = kDigits[magnitude % static_cast<std::uint32_t>(base)];
    digits.push_back(lowerCase != 0 || digit <= '9' ? digit : static_cast<char>(digit - 32));
  }
  if (num < 0) digits.push_back('-');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

int Corvex::LongDivision(int pDivisor, int& rRemainder, int pBase) {
  // Dividing by 0 has no answer and by 1 or a negative number no digit form here.
  if (pDivisor < 2) {
    rRemainder = 0;
    return 1;
  }
  if (_DataEnd == 0) {
    rRemainder = 0;
    return 0;
  }
  if (!ValidBase(pBase)) return 1;
  // The running number reaches divisor x base: 64 bits hold it for every 32-bit divisor.
  std::int64_t running = 0;
  std::string quotient;
  for (char c : UsedBytes()) {
    int digit = DigitValue(c);
    running += digit >= 0 && digit < pBase ? digit : 0;
    std::int64_t q = running / pDivisor;
    running %= pDivisor;
    rRemainder = static_cast<int>(running);
    if (!quotient.empty() || q != 0) quotient.push_back(kDigits[q]);
    running *= pBase;
  }
  Corvex work(quotient);
  _StealValue(work);
  return 0;
}

int Corvex::ChangeBase(int pBaseFrom, int pBaseTo) {
  if (pBaseFrom == pBaseTo) return 0;
  if (!ValidBase(pBaseFrom) || !ValidBase(pBaseTo)) return 1;
  std::string digits;
  while (_DataEnd > 0) {
    int remainder = 0;
    LongDivision(pBaseTo, remainder, pBaseFrom);
    digits.push_back(kDigits[remainder]);
  }
  std::reverse(digits.begin(), digits.end());
  Corvex work(digits);
  _StealValue(work);
  return 0;
}
