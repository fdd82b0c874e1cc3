// INT64: a 64-bit value as the library's records carry it, the low half unsigned and the high
// half signed (frame identifiers, content lengths).
#pragma once

#include <cstdint>

struct INT64 {
  std::uint32_t Lo = 0;
  std::int32_t Hi = 0;

  static INT64 FromBits(std::uint64_t bits) {
    return {static_cast<std::uint32_t>(bits), static_cast<std::int32_t>(bits >> 32)};
  }
  std::uint64_t Bits() const {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Hi)) << 32) | Lo;
  }
};
