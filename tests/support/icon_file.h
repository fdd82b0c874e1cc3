// Writes a small icon file (16 x 16, one colour) for tests that need one.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

inline void WriteIconFile(const std::string& path, std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue) {
  constexpr int kSize = 16;
  std::vector<std::uint8_t> bytes;
  auto put16 = [&](unsigned v) {
    bytes.insert(bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
  };
  auto put32 = [&](unsigned v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  const unsigned image = 40 + kSize * kSize * 4 + kSize * 4;
  put16(0), put16(1), put16(1);  // icon directory, one image
  bytes.insert(bytes.end(), {kSize, kSize, 0, 0}), put16(1), put16(32), put32(image), put32(22);
  put32(40), put32(kSize), put32(kSize * 2), put16(1), put16(32);  // bitmap header (image + mask)
  for (int i = 0; i < 6; ++i) put32(0);
  for (int i = 0; i < kSize * kSize; ++i) bytes.insert(bytes.end(), {blue, green, red, 0xFF});
  bytes.insert(bytes.end(), kSize * 4, 0);  // the mask: every pixel shown
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
