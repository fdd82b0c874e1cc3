/*
 * Streaming turns a string object into a write buffer for a file: appended bytes collect in memory
 * and reach the file when they no longer fit, on a flush, or when the object is reset or
 * destroyed. The tests follow each byte by comparing the file with what the object still holds.
 * The rule behind them is that no byte may be lost or change its order, even when a write fails.
 * Calls that start or flush a stream answer 0 for success and 1 for failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/runtime/blob.h"
#include "platform/win32/debug_output.h"
#include "text/corvex.h"

namespace {

constexpr int kMiB = 1048576;

// Each test works in a directory carrying its own name, so tests do not meet each other's files.
class CorvexStream : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::TempDir() + "/corvex_stream_" +
           testing::UnitTest::GetInstance()->current_test_info()->name();
    // An earlier run may have stopped before its cleanup, and a file left behind would upset the
    // checks on existence and content.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    file_ = dir_ + "/out.txt";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string Contents(const std::string& path) {
    // Binary mode keeps line ends untranslated, so the bytes can be compared one for one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  static void Write(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string dir_;
  std::string file_;
  DebugOutputCapture capture_;
};

// The size argument is in MiB, and 0, 501 and -3 fall back to 10. Stream buffers bypass the growth
// policy, which would double 1 MiB to 2.
TEST_F(CorvexStream, BufferSizeIsExactMiB) {
  struct Row {
    int size;
    int capacity;
  };
  const Row rows[] = {{0, 10 * kMiB}, {501, 10 * kMiB}, {-3, 10 * kMiB}, {1, kMiB}, {3, 3 * kMiB}};
  for (const Row& row : rows) {
    Corvex s;
    ASSERT_EQ(s.Stream(file_, row.size, 0), 0) << row.size;
    EXPECT_EQ(s.Capacity(), row.capacity) << row.size;
    EXPECT_EQ(s.Len(), 0) << row.size;
    s.Append(std::string(static_cast<size_t>(row.capacity) - 1, 'q'));
    EXPECT_EQ(s.Capacity(), row.capacity) << "appending within the buffer grew it: " << row.size;
  }
}

TEST_F(CorvexStream, RefusalsChangeNothing) {
  Corvex s("abc");
  s.UseBuffer = 0;
  EXPECT_EQ(s.Stream(file_, 1, 0), 1);
  EXPECT_EQ(s.LastError, "Cannot Stream if UseBuffer not true");
  s.UseBuffer = 1;
  EXPECT_EQ(s.Stream("   ", 1, 0), 1);
  EXPECT_EQ(s.LastError, "No filename specified");
  EXPECT_FALSE(s.StreamFileName);
  EXPECT_EQ(s.GetValue(), "abc");
  // Flushing without a stream is an error that leaves the value alone. An empty buffer during a
  // stream is no error, as the next test shows.
  EXPECT_EQ(s.Flush(), 1);
  EXPECT_EQ(s.LastError, "flush ignored as not currently streaming");
  EXPECT_EQ(s.FlushAndKeep(), 1);
  EXPECT_EQ(s.GetValue(), "abc");
  EXPECT_FALSE(Exists(file_));
}

TEST_F(CorvexStream, BuffersUntilFlushAndNoStreamKeepsTheBuffer) {
  Corvex s;
  // Trailing blanks are clipped from the name before it is stored.
  ASSERT_EQ(s.Stream(file_ + "  ", 1, 0), 0);
  EXPECT_EQ(*s.StreamFileName, file_);
  s.Append("a");
  s.Cat("b");
  s.Cat(static_cast<std::uint8_t>('c'));
  EXPECT_FALSE(Exists(file_));
  EXPECT_EQ(s.Flush(), 0);
  EXPECT_EQ(Contents(file_), "abc");
  EXPECT_EQ(s.Len(), 0);
  EXPECT_EQ(s.Flush(), 0);

  s.Append("def");
  // NoStream ends the stream without writing: def stays in memory and the file keeps abc.
  s.NoStream();
  EXPECT_FALSE(s.StreamFileName);
  EXPECT_EQ(s.GetValue(), "def");
  EXPECT_EQ(Contents(file_), "abc");
}

TEST_F(CorvexStream, AppendsThatDoNotFitWriteTheBufferFirst) {
  Corvex s;
  ASSERT_EQ(s.Stream(file_, 1, 0), 0);
  // Two bytes are left free, so three more bytes miss by one.
  std::string full(kMiB - 2, 'f');
  s.Append(full);
  s.Append("xyz");  // does not fit: the buffer goes first, then the bytes are buffered
  EXPECT_EQ(Contents(file_), full);
  EXPECT_EQ(s.GetValue(), "xyz");

  std::string big(2 * kMiB, 'B');
  s.Append(big);  // larger than the buffer: straight to the file after the buffered bytes
  EXPECT_EQ(s.Len(), 0);
  // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
  EXPECT_TRUE(Contents(file_) == full + "xyz" + big);

  // Exactly 1 MiB still fits, so this text fills the buffer and the single byte after it forces
  // the write.
  s.Append(std::string(kMiB, 'c'));
  s.Cat(static_cast<std::uint8_t>('z'));
  s.Append("tail", 0, ",");
  // Separator and text together are one byte too long. The separator must still land between tail
  // and the long text.
  s.Append(std::string(kMiB, 'd'), 0, "|");
  EXPECT_EQ(s.Flush(), 0);
  EXPECT_TRUE(Contents(file_) ==
              full + "xyz" + big + std::string(kMiB, 'c') + "z,tail|" + std::string(kMiB, 'd'));
}

// The third argument chooses between adding to an existing file, 1, and starting it afresh, 0.
// Either way the text already held goes to the file at once and the buffer starts empty.
TEST_F(CorvexStream, StartingWritesTheValueHeldSoFar) {
  Write(file_, "old ");
  Corvex append("head");
  ASSERT_EQ(append.Stream(file_, 1, 1), 0);
  EXPECT_EQ(Contents(file_), "old head");
  EXPECT_EQ(append.Len(), 0);

  Corvex replace("head");
  ASSERT_EQ(replace.Stream(file_, 1, 0), 0);
  EXPECT_EQ(Contents(file_), "head");
}

TEST_F(CorvexStream, StreamingAgainSwitchesOrRestartsTheFile) {
  Corvex s;
  ASSERT_EQ(s.Stream(file_, 1, 0), 0);
  s.Append("abc");
  std::string other = dir_ + "/other.txt";
  // The bytes collected for the first file are written there before the name changes.
  ASSERT_EQ(s.Stream(other, 1, 0), 0);
  EXPECT_EQ(Contents(file_), "abc");
  EXPECT_EQ(*s.StreamFileName, other);

  s.Append("def");
  std::string upper = dir_ + "/OTHER.TXT";
  ASSERT_EQ(s.Stream(upper, 1, 0), 0);  // the same name: written, then removed
  // Names are compared without regard to case, and the spelling given first is kept.
  EXPECT_EQ(*s.StreamFileName, other);
  EXPECT_FALSE(Exists(other));
  s.Append("z");
  s.Flush();
  EXPECT_EQ(Contents(other), "z");
}

TEST_F(CorvexStream, SettingAndPrependingNeverDiscard) {
  Corvex s;
  ASSERT_EQ(s.Stream(file_, 1, 0), 0);
  s.Append("abc");
  // Setting a value replaces only what is in memory; the abc it displaces goes to the file first.
  s.SetValue("x");
  EXPECT_EQ(Contents(file_), "abc");
  EXPECT_EQ(s.GetValue(), "x");

  s.SetValue(s);  // its own value: written and kept
  EXPECT_EQ(Contents(file_), "abcx");
  EXPECT_EQ(s.GetValue(), "x");

  // The view points into the buffer that is about to be written and emptied, so its bytes must be
  // saved before that.
  s.SetValue(s.GetValuePtr());
  EXPECT_EQ(Contents(file_), "abcxx");
  EXPECT_EQ(s.GetValue(), "x");

  Corvex other("from other");
  s.SetValue(other);
  EXPECT_EQ(Contents(file_), "abcxxx");
  EXPECT_EQ(s.GetValue(), "from other");

  // Bytes already in the file cannot be moved, so p can only start the next stretch of output.
  // That is why the call leaves a warning.
  s.Prepend("p");
  EXPECT_EQ(Contents(file_), "abcxxxfrom other");
  EXPECT_EQ(s.GetValue(), "p");
  EXPECT_EQ(s.LastError, "Warning: Dubious use of prepend when streaming to " + file_);

  s.Prepend("q", 0, "-");
  EXPECT_EQ(Contents(file_), "abcxxxfrom otherp");
  EXPECT_EQ(s.GetValue(), "q-p");

  // This array lives on the stack. An object that adopted it would later try to release memory the
  // allocator never handed out.
  char outside[] = "foreign";
  s._SetValuePointer(outside, 7, 7, 1);  // the caller's buffer is not taken over
  EXPECT_NE(s.Value.Address, outside);
  EXPECT_EQ(s.GetValue(), "foreign");
  EXPECT_EQ(s.LastError, "Error: Incorrect use when streaming to " + file_);
  EXPECT_EQ(Contents(file_), "abcxxxfrom otherpq-p");

  // Without the mend the BLOB's bytes overwrote the buffered ones, which never reached the file.
  runtime::MemoryBlob blob;
  Corvex("blob").ToBlob(&blob);
  ASSERT_TRUE(s.FromBlob(&blob));
  EXPECT_EQ(Contents(file_), "abcxxxfrom otherpq-pforeign");
  EXPECT_EQ(s.GetValue(), "blob");
}

TEST_F(CorvexStream, FlushFormsAndFlushAndKeep) {
  Corvex s;
  ASSERT_EQ(s.Stream(file_, 1, 0), 0);
  s.Append("ab");
  // FlushAndKeep writes the buffer but leaves it filled, so the next flush writes ab a second
  // time.
  EXPECT_EQ(s.FlushAndKeep(), 0);
  EXPECT_EQ(s.GetValue(), "ab");
  EXPECT_EQ(s.Flush(s.GetValuePtr()), 0);  // the buffer, then the copy of it
  EXPECT_EQ(Contents(file_), "ababab");
  EXPECT_EQ(s.Len(), 0);
  Corvex other("cd");
  EXPECT_EQ(s.Flush(other), 0);
  EXPECT_EQ(Contents(file_), "abababcd");
}

TEST_F(CorvexStream, FreeStartAndDestructionWriteTheBuffer) {
  {
    Corvex s;
    ASSERT_EQ(s.Stream(file_, 1, 0), 0);
    s.Append("1");
    // A plain Free writes the buffer and goes on streaming. With a second argument of 1 it ends
    // the stream as well, and so does Start.
    s.Free();
    EXPECT_EQ(Contents(file_), "1");
    EXPECT_TRUE(s.StreamFileName);
    s.Append("2");
    s.Free(0, 1);
    EXPECT_EQ(Contents(file_), "12");
    EXPECT_FALSE(s.StreamFileName);

    // Adding to the file is essential here, since a fresh start would remove the 12 already
    // written.
    ASSERT_EQ(s.Stream(file_, 1, 1), 0);
    s.Append("3");
    s.Start();
    EXPECT_EQ(Contents(file_), "123");
    EXPECT_FALSE(s.StreamFileName);

    ASSERT_EQ(s.Stream(file_, 1, 1), 0);
    s.Append("4");
  }
  // The 4 was still buffered when the block ended, so only the destructor can have written it.
  EXPECT_EQ(Contents(file_), "1234");
}

// Without the mend a failed write dropped the buffered bytes, and the stream silently lost them.
TEST_F(CorvexStream, FailedWritesKeepEveryByte) {
  std::string folder = dir_ + "/not-yet";
  std::string target = folder + "/out.txt";
  Corvex s;
  // Starting succeeds although the folder is missing, because nothing has been written yet. The
  // first failure shows up when the buffer has to go out.
  ASSERT_EQ(s.Stream(target, 1, 0), 0);
  std::string expected;
  auto add = [&](const std::string& text) {
    s.Append(text);
    expected += text;
  };
  add("first ");
  // 6 bytes are held and 1048573 arrive, three more than fit. After the failed write the new text
  // joins the old, so the value grows beyond the stream buffer.
  add(std::string(kMiB - 3, 'a'));  // does not fit: the flush fails
  EXPECT_EQ(s.LastError, "Unable to write 6 bytes to stream file " + target);
  add(std::string(3 * kMiB, 'b'));  // bypasses the buffer: the write fails
  // While the held bytes cannot be written, setting a value adds to them instead of replacing
  // them.
  s.SetValue("set ");
  expected += "set ";
  s.Cat(static_cast<std::uint8_t>('!'));
  expected += "!";
  EXPECT_EQ(s.Flush(), 1);
  EXPECT_EQ(s.FlushAndKeep(), 1);
  // The text passed to a failing flush is kept too, behind the bytes that were already waiting.
  EXPECT_EQ(s.Flush(" direct"), 1);
  expected += " direct";
  EXPECT_TRUE(s.GetValue() == expected);
  EXPECT_EQ(s.WinErrorCode, 3);  // no such folder

  ASSERT_TRUE(std::filesystem::create_directory(folder));
  // Once the folder exists, one flush delivers everything in its original order and clears the
  // Windows error code.
  EXPECT_EQ(s.Flush(), 0);
  EXPECT_EQ(s.Len(), 0);
  EXPECT_TRUE(Contents(target) == expected);
  EXPECT_EQ(s.WinErrorCode, 0);
}

TEST_F(CorvexStream, FileThatCannotBeRemovedIsAWarning) {
  // A directory with something in it takes the file's name, so the removal is refused. The stream
  // starts anyway and answers 0, which means that only LastError tells the caller.
  std::filesystem::create_directories(file_ + "/inside");
  Corvex s;
  EXPECT_EQ(s.Stream(file_, 1, 0), 0);
  EXPECT_EQ(s.LastError, "Warning: unable to remove existing stream file " + file_ +
                             " Errorcode=5 Error=Access is denied.");
  EXPECT_TRUE(s.StreamFileName);
}

}  // namespace
