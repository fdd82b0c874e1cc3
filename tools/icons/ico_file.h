// Writing .ICO files: one 32-bit image with its transparency mask per size, as Windows reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icons {

// One square picture, row by row from the top, 0xAARRGGBB with straight (not premultiplied) alpha.
struct IconImage {
  int size = 0;
  std::vector<std::uint32_t> pixels;
};

bool WriteIcoFile(const std::string& path, const std::vector<IconImage>& images);

}  // namespace icons
