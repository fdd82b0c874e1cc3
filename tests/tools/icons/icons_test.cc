/*
 * Checks the toolbar icon files in two independent passes over the same name list. The first pass
 * reads raw bytes and walks the ICO directory, testing each image's header, sizes and transparency
 * mask by offset. The second decodes the files through GdkPixbuf, collects their RGBA pixels and
 * compares the pictures pairwise. A failed ASSERT ends the whole test, so the icons after it go
 * unchecked, while a failed EXPECT lets the loop go on.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kIcons[] = {
    "cefSearchPrevious.Ico", "cefSearchNext.Ico",      "cefBrowserBack.Ico",
    "cefBrowserForward.Ico", "cefBrowserStop.Ico",     "cefBrowserRefresh.ico",
    "cefBrowserPrint.ico",   "cefBrowserPrintPdf.ico",
};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

unsigned Le16(const std::vector<std::uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t Le32(const std::vector<std::uint8_t>& b, size_t at) {
  // Le16 returns unsigned, so moving the upper half up by 16 cannot overflow a signed int.
  return Le16(b, at) | (Le16(b, at + 2) << 16);
}

std::string PathOf(const char* icon) { return std::string(ORVALT_APP_DIR) + "/" + icon; }

TEST(ButtonIcons, AreIconFilesWithFourSizesAndMatchingMasks) {
  for (const char* icon : kIcons) {
    SCOPED_TRACE(icon);
    const std::vector<std::uint8_t> bytes = ReadFile(PathOf(icon));
    // The directory takes 6 header bytes and four 16-byte entries, 70 in all; stopping here keeps
    // the fixed-offset reads below inside the buffer.
    ASSERT_GE(bytes.size(), 6u + 4 * 16);
    EXPECT_EQ(Le16(bytes, 0), 0u);
    EXPECT_EQ(Le16(bytes, 2), 1u) << "an icon, not a cursor";
    ASSERT_EQ(Le16(bytes, 4), 4u);
    const unsigned sizes[] = {16, 24, 32, 48};
    for (int entry = 0; entry < 4; ++entry) {
      const size_t at = 6 + 16 * entry;
      const unsigned size = sizes[entry];
      EXPECT_EQ(bytes[at], size);
      EXPECT_EQ(Le16(bytes, at + 6), 32u) << "bits per pixel";
      const std::uint32_t length = Le32(bytes, at + 8);
      const std::uint32_t offset = Le32(bytes, at + 12);
      ASSERT_LE(offset + length, bytes.size());
      // Mask rows hold one bit per pixel and are padded to 4 bytes: widths 16, 24 and 32 give 4
      // bytes, width 48 gives 8.
      const size_t mask_stride = (size + 31) / 32 * 4;
      ASSERT_EQ(length, 40 + size * size * 4 + mask_stride * size);
      EXPECT_EQ(Le32(bytes, offset + 8), 2 * size) << "colour and mask rows";
      // Each pixel's mask bit is set exactly where the pixel is fully transparent.
      const size_t colours = offset + 40;
      const size_t mask = colours + size * size * 4;
      int mismatches = 0;
      for (unsigned row = 0; row < size; ++row) {
        for (unsigned x = 0; x < size; ++x) {
          const bool transparent = bytes[colours + (row * size + x) * 4 + 3] == 0;
          // The leftmost pixel is the highest bit: x = 10 is tested in byte 1 with 0x20.
          const bool masked = (bytes[mask + row * mask_stride + x / 8] & (0x80 >> (x % 8))) != 0;
          if (transparent != masked) ++mismatches;
        }
      }
      EXPECT_EQ(mismatches, 0) << size << " pixels";
    }
  }
}

TEST(ButtonIcons, ReadAsPicturesThatDifferFromEachOther) {
  std::vector<std::vector<std::uint8_t>> pictures;
  for (const char* icon : kIcons) {
    SCOPED_TRACE(icon);
    g_autoptr(GError) error = nullptr;
    g_autoptr(GdkPixbuf) picture = gdk_pixbuf_new_from_file(PathOf(icon).c_str(), &error);
    ASSERT_NE(picture, nullptr) << error->message;
    ASSERT_EQ(gdk_pixbuf_get_width(picture), 48);
    ASSERT_EQ(gdk_pixbuf_get_height(picture), 48);
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(picture));
    const guint8* pixels = gdk_pixbuf_read_pixels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    int opaque = 0;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x) {
        // Rows are stepped by the stride, which may be larger than 48 * 4; the alpha check above
        // is what makes 4 bytes per pixel right.
        const guint8* p = pixels + y * stride + x * 4;
        if (p[3] == 255) ++opaque;
        rgba.insert(rgba.end(), p, p + 4);
      }
    }
    EXPECT_EQ(pixels[3], 0) << "the top left corner is transparent";
    // The integer division gives 460, so at least 461 of the 2304 pixels must be fully opaque.
    EXPECT_GT(opaque, 48 * 48 / 5) << "something is drawn";
    pictures.push_back(std::move(rgba));
  }
  // A picture's index is also its index in kIcons, because a file that fails to load ends the test
  // before this loop.
  for (size_t a = 0; a < pictures.size(); ++a) {
    for (size_t b = a + 1; b < pictures.size(); ++b)
      EXPECT_NE(pictures[a], pictures[b]) << kIcons[a] << " " << kIcons[b];
  }
}

}  // namespace
