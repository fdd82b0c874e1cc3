/*
 * Memory dumps are compared character by character, either as traced output or as text placed in a
 * second object. A dump line has an address column, sixteen value cells and a character column,
 * and short last lines are padded so the columns stay aligned. Ranges that cannot be dumped must
 * be reported and must leave the target object empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/win32/debug_output.h"
#include "text/corvex.h"

namespace {

// Sixteen hex digits, the h and a space make the column 18 characters wide.
std::string AddressColumn(const void* address) {
  char text[32];
  std::snprintf(text, sizeof text, "%016llxh ",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)));
  return text;
}

TEST(CorvexPeekRam, TracesTheValueInHexAndDecimal) {
  struct Row {
    int format;
    std::string values;
  };
  // Hex cells take 3 characters and decimal cells 4, so the value column is 48 or 64 wide. Three
  // bytes fill 9 or 12 of them, which leaves 39 or 52 blanks.
  const Row rows[] = {{32, " 41 42 0a" + std::string(39, ' ')},
                      {0, " 065 066 010" + std::string(52, ' ')}};
  for (const Row& row : rows) {
    Corvex s("AB\n");
    DebugOutputCapture capture;
    s.PeekRam(row.format);
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u) << row.format;
    std::string heading = "PeekRam at " + std::to_string(s.GetAddress()) + ", len=3\r\n";
    // The address keeps all 64 bits: a dump of 32 would point somewhere else entirely.
    std::string line = AddressColumn(s.Value.Address) + " | " + row.values + " | AB." +
                       std::string(13, ' ') + "\r\n";
    // Heading and dump arrive as one captured entry with a line break inside. The capture drops
    // the final break, so two characters are cut from the expected text.
    EXPECT_EQ(lines[0], "[zq][1] " + heading + line.substr(0, line.size() - 2)) << row.format;
  }
}

TEST(CorvexPeekRam, LinesOfSixteenBytes) {
  struct Row {
    int length;
    int lines;
  };
  std::string bytes;
  for (int i = 0; i < 40; ++i) bytes += static_cast<char>(i * 7);
  const Row rows[] = {{16, 1}, {17, 2}, {32, 2}, {40, 3}, {4, 1}};
  for (const Row& row : rows) {
    Corvex s(bytes);
    Corvex dump;
    // A null address stands for the start of the object's own value, and the length still counts:
    // 4 gives one line although the value has 40 bytes.
    s.PeekRam(dump, row.length == 4 ? nullptr : s.Value.Address, row.length == 4 ? 4 : row.length,
              32);
    std::string text = dump.GetValue();
    ASSERT_EQ(text.size() % 90, 0u) << row.length;  // 18 + 3 + 48 + 3 + 16 + 2
    EXPECT_EQ(static_cast<int>(text.size() / 90), row.lines) << row.length;
    // Offset of the last line: for 40 bytes, 39 / 16 * 16 = 32, which leaves 8 bytes on it.
    int last = (row.length - 1) / 16 * 16;
    std::string lastLine = text.substr(text.size() - 90);
    EXPECT_EQ(lastLine.substr(0, 18), AddressColumn(s.Value.Address + last)) << row.length;
    int shown = row.length - last;
    // The spot right after the last value cell. After 8 bytes it is column 21 + 24 = 45, inside
    // the padding; a full line has its divider at 21 + 48 = 69.
    EXPECT_EQ(lastLine.substr(21 + 3 * static_cast<size_t>(shown), 3), shown == 16 ? " | " : "   ")
        << row.length;
  }
}

TEST(CorvexPeekRam, CharacterColumnShowsControlsAsDots) {
  Corvex s(std::string("\x01\x1f \x7f\x80\xff", 6));
  Corvex dump;
  // Length 0 with a null address dumps the whole value. Only bytes below a space turn into dots,
  // so 7F, 80 and FF pass through unchanged.
  s.PeekRam(dump, nullptr, 0, 32);
  EXPECT_EQ(dump.GetValue().substr(72, 16),
            std::string(".. \x7f\x80\xff", 6) + std::string(10, ' '));
}

TEST(CorvexPeekRam, InvalidRangesAreReported) {
  DebugOutputCapture capture;
  Corvex empty;
  empty.PeekRam(32);
  EXPECT_EQ(empty.LastError, "INVALID PeekRam at 0, len=0");

  Corvex s("abc");
  Corvex dump("stale");
  // The address lies outside the value, so nothing is read from it, and the old text in dump is
  // cleared instead of being left to look like a result.
  s.PeekRam(dump, reinterpret_cast<const void*>(0x1000), 4, 32);
  EXPECT_EQ(s.LastError, "INVALID PeekRam at 4096, len=4");
  EXPECT_EQ(dump.Len(), 0);
  // Zero means the whole value only with a null address; with an explicit one it is an invalid
  // length.
  s.PeekRam(dump, s.Value.Address, 0, 32);
  EXPECT_EQ(s.LastError, "INVALID PeekRam at " + std::to_string(s.GetAddress()) + ", len=0");
  EXPECT_EQ(capture.Lines().size(), 3u);
}

}  // namespace
