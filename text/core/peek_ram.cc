// A dump of memory in 16-byte lines: address, byte values and characters.
#include <cstdint>
#include <string>

#include "text/corvex.h"
#include "text/support/hex_digits.h"

namespace {

constexpr int kBytesPerLine = 16;
constexpr std::uintptr_t kLowestAddress = 0xFFFF;

// The address in full pointer width: a 64-bit address never loses its high half.
void AppendAddress(std::string& line, std::uintptr_t address) {
  // Starts at the top four bits and steps down: with 64-bit pointers the shift runs from 60 to 0,
  // giving 16 digits with leading zeros.
  for (int shift = static_cast<int>(sizeof address) * 8 - 4; shift >= 0; shift -= 4) {
    line += corvex_detail::kLowerHex[(address >> shift) & 0xF];
  }
  line += "h ";
}

void AppendByteValue(std::string& line, unsigned char byte, bool hex) {
  line += ' ';
  if (hex) {
    corvex_detail::AppendHex(line, byte);
  } else {
    // Leading zeros keep the width at three digits, so 7 is written as 007.
    line += static_cast<char>('0' + byte / 100);
    line += static_cast<char>('0' + byte / 10 % 10);
    line += static_cast<char>('0' + byte % 10);
  }
}

std::string DumpLine(const unsigned char* bytes, int count, bool hex) {
  std::string line;
  AppendAddress(line, reinterpret_cast<std::uintptr_t>(bytes));
  line += " | ";
  for (int i = 0; i < count; ++i) AppendByteValue(line, bytes[i], hex);
  // Pads a short last line so that the characters start in the same column. A byte takes 3 places
  // in hex and 4 in decimal, its blank included: 10 bytes in hex leave 6 * 3 = 18 blanks.
  line.append(static_cast<std::size_t>((kBytesPerLine - count) * (hex ? 3 : 4)), ' ');
  line += " | ";
  // Bytes below 32 become dots, so a line feed in the memory cannot break the dump's line.
  for (int i = 0; i < count; ++i) line += bytes[i] < 32 ? '.' : static_cast<char>(bytes[i]);
  line.append(static_cast<std::size_t>(kBytesPerLine - count), ' ');
  line += "\r\n";
  return line;
}

std::string Heading(std::string_view start, const void* address, int length) {
  return std::string(start) + std::to_string(reinterpret_cast<std::uintptr_t>(address)) +
         ", len=" + std::to_string(length);
}

}  // namespace

void Corvex::PeekRam(Corvex& pResult, const void* pAdr, int pLen, int pFormat) {
  pResult.Free();
  // A null address stands for this value, with its length as the upper limit. For any other
  // address the caller must make sure that pLen bytes can be read.
  if (pAdr == nullptr) {
    pAdr = Value.Address;
    if (pLen <= 0 || pLen > _DataEnd) pLen = _DataEnd;
  }
  // Refuses low addresses before anything is read. An empty value ends here as well, since its
  // length is 0.
  if (reinterpret_cast<std::uintptr_t>(pAdr) <= kLowestAddress || pLen < 1) {
    ErrorTrap("PeekRam", Heading("INVALID PeekRam at ", pAdr, pLen), 1);
    return;
  }
  const auto* bytes = static_cast<const unsigned char*>(pAdr);
  for (int done = 0; done < pLen; done += kBytesPerLine) {
    // The last line takes the rest: 40 bytes give lines of 16, 16 and 8.
    int count = pLen - done < kBytesPerLine ? pLen - done : kBytesPerLine;
    pResult.Append(DumpLine(bytes + done, count, pFormat == 32));
  }
}

void Corvex::PeekRam(const void* pAdr, int pLen, int pFormat) {
  Corvex dump;
  PeekRam(dump, pAdr, pLen, pFormat);
  // A refused request leaves the dump empty and has been reported by then.
  if (dump._DataEnd == 0) return;
  Trace(Heading("PeekRam at ", pAdr, pLen) + "\r\n" + dump.GetValue());
}

void Corvex::PeekRam(int pFormat) { PeekRam(Value.Address, _DataEnd, pFormat); }
