/*
 * Checks gzip compression and expansion of Corvex values through round trips, the gzip command and
 * streams built by hand. GZip and Gunzip work in place and answer 0 on success or when there is
 * nothing to do, and a negative number on failure, after which the value must be unchanged. The
 * Gzipped field follows the state of the value. The last tests take away memory or the library
 * with objects whose effect is bound to a block.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/win32/debug_output.h"
#include "text/codecs/zlib_library.h"
#include "text/core/allocator.h"
#include "text/corvex.h"

namespace {

// A fixed seed gives the same bytes on each run, so a failure can be repeated. Such data hardly
// compresses, which tests output longer than the input.
std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

// Adds whole lines until there is enough and cuts the surplus, so the result has exactly count
// bytes and may end within a line.
std::string Text(std::size_t count) {
  std::string text;
  for (int line = 0; text.size() < count; ++line) {
    text += "line " + std::to_string(line) + ": the quick brown fox jumps over the lazy dog\n";
  }
  text.resize(count);
  return text;
}

// Level -1 is zlib's default. The text must not be empty, because GZip does not compress an empty
// value.
std::string Gzipped(std::string_view plain, int level = -1) {
  Corvex s(plain);
  EXPECT_EQ(s.GZip(level), 0);
  return s.GetValue();
}

// A zlib (RFC 1950) stream with one stored block.
std::string ZlibStored(std::string_view data) {
  // Adler-32 keeps a, one plus the sum of the bytes, and b, the sum of the successive values of a.
  // For the single byte 122 both are 123, and the checksum is 007B007B.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : data) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  std::uint32_t adler = (b << 16) | a;
  // A stored block has a 16-bit length, so this helper suits data of at most 65,535 bytes.
  auto n = static_cast<std::uint16_t>(data.size());
  // The zlib header is followed by the mark of a final stored block, then the length and its
  // complement, each with the low byte first.
  std::string out = {'\x78',
                     '\x01',
                     '\x01',
                     static_cast<char>(n & 0xFF),
                     static_cast<char>(n >> 8),
                     static_cast<char>(~n & 0xFF),
                     static_cast<char>((~n >> 8) & 0xFF)};
  out += data;
  // The checksum goes out high byte first, unlike the length.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(adler >> shift);
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(CorvexGzip, RoundTripsEveryKindOfValue) {
  struct Row {
    const char* name;
    std::string plain;
    int level;
  };
  const Row rows[] = {
      {"one byte", "x", -1},
      {"text", Text(100000), 9},
      {"stored blocks outgrow the first buffer", RandomBytes(300000, 1), 0},
      {"random bytes", RandomBytes(70000, 2), 6},
      {"16 bytes", RandomBytes(16, 3), 1},
      // Expansion grows its buffer many times over: each step must keep what came before.
      {"highly compressible", std::string(8u << 20, 'z'), 9},
  };
  for (const Row& row : rows) {
    Corvex s(row.plain);
    ASSERT_EQ(s.GZip(row.level), 0) << row.name;
    EXPECT_EQ(s.Gzipped, 1) << row.name;
    // A gzip member has at least a ten-byte header and an eight-byte trailer.
    ASSERT_GE(s.Len(), 18) << row.name;
    EXPECT_EQ(s.GetValue(2), "\x1f\x8b") << row.name;
    // The trailer ends with the plain size, low byte first, so the loop starts at the last byte.
    std::string_view size_field = s.GetValuePtr().substr(static_cast<std::size_t>(s.Len() - 4));
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = (size << 8) | static_cast<unsigned char>(size_field[i]);
    EXPECT_EQ(size, row.plain.size()) << row.name;
    ASSERT_EQ(s.Gunzip(0), 0) << row.name;
    EXPECT_EQ(s.Gzipped, 0) << row.name;
    EXPECT_TRUE(s.GetValue() == row.plain) << row.name;
  }
}

TEST(CorvexGzip, NothingToDo) {
  Corvex empty;
  EXPECT_EQ(empty.GZip(), 0);
  EXPECT_EQ(empty.Gzipped, 0);
  EXPECT_EQ(empty.Gunzip(), 0);

  // GZip goes by the tag and not by the bytes: a value marked as compressed is not compressed
  // again.
  Corvex tagged("not really compressed");
  tagged.Gzipped = 1;
  EXPECT_EQ(tagged.GZip(), 0);
  EXPECT_EQ(tagged.GetValue(), "not really compressed");

  Corvex s(Gzipped("abc"));
  std::string before = s.GetValue();
  // An offset at or past the end leaves nothing to expand, which is no error.
  EXPECT_EQ(s.Gunzip(s.Len()), 0);
  EXPECT_EQ(s.Gunzip(s.Len() + 7), 0);
  EXPECT_EQ(s.GetValue(), before);
}

// A round trip alone would miss a mistake made the same way in both directions. This test needs a
// shell and /bin/gzip.
TEST(CorvexGzip, TheGzipCommandReadsOursAndWeReadItsOutput) {
  std::string dir = testing::TempDir();
  std::string ours = dir + "/corvex_ours.gz";
  std::string theirs = dir + "/corvex_theirs.txt";
  std::string plain = Text(200000) + RandomBytes(5000, 4);

  WriteFile(ours, Gzipped(plain));
  ASSERT_EQ(std::system(("/bin/gzip -dc " + ours + " > " + ours + ".out").c_str()), 0);
  EXPECT_TRUE(ReadFile(ours + ".out") == plain);

  WriteFile(theirs, plain);
  ASSERT_EQ(std::system(("/bin/gzip -9 -c " + theirs + " > " + theirs + ".gz").c_str()), 0);
  Corvex s(ReadFile(theirs + ".gz"));
  ASSERT_EQ(s.Gunzip(), 0);
  EXPECT_TRUE(s.GetValue() == plain);

  for (const std::string& f : {ours, ours + ".out", theirs, theirs + ".gz"}) std::remove(f.c_str());
}

TEST(CorvexGzip, GunzipInputs) {
  std::string member = Gzipped("hello, ");
  std::string second = Gzipped("world");
  struct Row {
    const char* name;
    std::string value;
    // Gunzip starts here and keeps what comes before: with 5, "12345" stays in front of the
    // expanded text.
    int offset;
    int answer;
    std::string result;  // the value afterwards
  };
  // The answers are zlib's codes: -3 for data in neither format and -5 for data that ends too
  // soon, even when an earlier member was complete.
  const Row rows[] = {
      {"zlib wrapper", ZlibStored("zlib data"), 0, 0, "zlib data"},
      {"plain prefix kept", "12345" + member, 5, 0, "12345hello, "},
      {"negative offset counts as 0", member, -3, 0, "hello, "},
      // Without the mend only the first member came back and the rest was dropped.
      {"several members", member + second, 0, 0, "hello, world"},
      {"bytes after the member are not data", member + "trailing", 0, 0, "hello, "},
      {"neither gzip nor zlib", "plain text, not compressed", 0, -3, "plain text, not compressed"},
      // Without the mend data cut before its trailer expanded "successfully" to a partial text.
      {"trailer cut off", member.substr(0, member.size() - 8), 0, -5,
       member.substr(0, member.size() - 8)},
      {"cut in the middle", Gzipped(Text(5000)).substr(0, 100), 0, -5,
       Gzipped(Text(5000)).substr(0, 100)},
      {"second member cut short", member + second.substr(0, 12), 0, -5,
       member + second.substr(0, 12)},
  };
  for (const Row& row : rows) {
    Corvex s(row.value);
    // The value is built from raw bytes, so the tag is set by hand. It must fall to 0 on success
    // and stay 1 on failure.
    s.Gzipped = 1;
    int answer = s.Gunzip(row.offset);
    EXPECT_EQ(answer, row.answer) << row.name;
    EXPECT_TRUE(s.GetValue() == row.result) << row.name;
    EXPECT_EQ(s.Gzipped, answer == 0 ? 0 : 1) << row.name;
  }
}

TEST(CorvexGzip, CorruptDataFailsAndKeepsTheValue) {
  std::string corrupt = Gzipped(Text(20000));
  // XOR with a nonzero number is certain to change the byte, and the middle lies well away from
  // header and trailer.
  corrupt[corrupt.size() / 2] = static_cast<char>(corrupt[corrupt.size() / 2] ^ 0x55);
  Corvex s(corrupt);
  // The capacity is compared as well, so a failed expansion may not leave a different buffer
  // behind.
  int capacity = s.Capacity();
  EXPECT_LT(s.Gunzip(), 0);
  EXPECT_TRUE(s.GetValue() == corrupt);
  EXPECT_EQ(s.Capacity(), capacity);
}

TEST(CorvexGzip, RefusedLevelAndFailedAllocationsChangeNothing) {
  Corvex s("some text to compress");
  EXPECT_EQ(s.GZip(10), Z_STREAM_ERROR);
  EXPECT_EQ(s.GetValue(), "some text to compress");
  EXPECT_EQ(s.Gzipped, 0);

  DebugOutputCapture capture;
  Corvex big(Text(1000));
  {
    // For 1,000 bytes of text GZip asks for 1,020, so a limit of 500 makes the request fail.
    CorvexAllocationLimit limit(500);
    EXPECT_EQ(big.GZip(), -98);
  }
  EXPECT_EQ(big.LastError, "Failed to get enough ram for gzip output - trying to get 1020 bytes");
  EXPECT_TRUE(big.GetValue() == Text(1000));

  Corvex packed(Gzipped(Text(1000)));
  std::string before = packed.GetValue();
  {
    // Gunzip asks for as many bytes as the packed value has, and the limit is one less. The answer
    // -4 is zlib's code for lack of memory.
    CorvexAllocationLimit limit(static_cast<std::size_t>(packed.Len() - 1));
    EXPECT_EQ(packed.Gunzip(), -4);
  }
  EXPECT_EQ(packed.LastError,
            "Corvex failed to get memory trying to get " + std::to_string(packed.Len()) + " bytes");
  EXPECT_TRUE(packed.GetValue() == before);
}

TEST(CorvexGzip, MissingLibraryAnswersMinus99AndIsLookedForAgain) {
  {
    // The override ends with this block. The object created after it must load the real library,
    // so a failed attempt may not be remembered.
    corvex_detail::ZlibFileNameOverride missing("libz-not-installed.so.9");
    DebugOutputCapture capture;
    Corvex s("text");
    EXPECT_EQ(s.LoadLibs(), 1);
    EXPECT_EQ(s.GZip(), -99);
    EXPECT_EQ(s.Gunzip(), -99);
    EXPECT_EQ(s.GetValue(), "text");
    std::vector<std::string> lines = capture.Lines();
    // LoadLibs, GZip and Gunzip each try the library again and log one line, and Gunzip adds a
    // line of its own.
    ASSERT_EQ(lines.size(), 4u);
    for (int i : {0, 1, 2}) {
      EXPECT_NE(lines[i].find("LoadLibs: Failed to load libz-not-installed.so.9"),
                std::string::npos)
          << lines[i];
    }
    EXPECT_NE(lines[3].find("Gunzip: Corvex unable to Gunzip because of DLL Error"),
              std::string::npos);
  }
  Corvex s("text");
  EXPECT_EQ(s.LoadLibs(), 0);
  EXPECT_EQ(s.GZip(), 0);
}

}  // namespace
