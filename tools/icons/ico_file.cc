/*
 * Packs pictures of several sizes into one icon file: a short header, a directory entry for each
 * picture, then the bitmaps in the same order. Directory and bitmaps grow in separate buffers,
 * since an entry must state the size and position of data that follows the whole directory.
 * Numbers are written byte by byte, lowest first, so the result doesn't depend on the machine's
 * byte order.
 */
#include "tools/icons/ico_file.h"

#include <fstream>

namespace icons {
namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// BITMAPINFOHEADER, the colour rows (BGRA) and the mask rows (1 = transparent), bottom row first.
std::vector<std::uint8_t> BitmapOf(const IconImage& image) {
  const int size = image.size;
  // A mask row has one bit per pixel and is padded to four bytes: widths 16 and 24 take 4 bytes,
  // and 48 takes 8.
  const int mask_stride = ((size + 31) / 32) * 4;
  std::vector<std::uint8_t> out;
  Put32(out, 40);
  Put32(out, size);
  Put32(out, size * 2);  // colour rows and mask rows
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);  // no compression
  Put32(out, size * size * 4 + mask_stride * size);
  for (int unused = 0; unused < 4; ++unused) Put32(out, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const std::uint32_t argb = image.pixels[y * size + x];
      out.push_back(argb & 0xFF);
      out.push_back((argb >> 8) & 0xFF);
      out.push_back((argb >> 16) & 0xFF);
      out.push_back(argb >> 24);
    }
  }
  for (int y = size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(mask_stride, 0);
    for (int x = 0; x < size; ++x) {
      // The leftmost pixel is the highest bit, so x = 10 sets 0x20 in byte 1. Partly transparent
      // pixels stay 0 and rely on their alpha.
      if ((image.pixels[y * size + x] >> 24) == 0) row[x / 8] |= 0x80 >> (x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

bool WriteIcoFile(const std::string& path, const std::vector<IconImage>& images) {
  std::vector<std::uint8_t> header;
  Put16(header, 0);
  Put16(header, 1);  // icon
  Put16(header, images.size());
  std::vector<std::uint8_t> bitmaps;
  // The first bitmap follows the 6-byte header and the 16-byte entries, so with four images it
  // starts at 70.
  std::uint32_t offset = 6 + 16 * images.size();
  for (const IconImage& image : images) {
    const std::vector<std::uint8_t> bitmap = BitmapOf(image);
    // One byte can't hold 256, and the format reads 0 as that size.
    header.push_back(image.size >= 256 ? 0 : image.size);
    header.push_back(image.size >= 256 ? 0 : image.size);
    header.push_back(0);  // no palette
    header.push_back(0);
    Put16(header, 1);
    Put16(header, 32);
    Put32(header, bitmap.size());
    Put32(header, offset);
    offset += bitmap.size();
    bitmaps.insert(bitmaps.end(), bitmap.begin(), bitmap.end());
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(header.data()), header.size());
  file.write(reinterpret_cast<const char*>(bitmaps.data()), bitmaps.size());
  // A failed open leaves the stream in a failed state that the writes don't clear, so this one
  // result covers it too.
  return static_cast<bool>(file);
}

}  // namespace icons
