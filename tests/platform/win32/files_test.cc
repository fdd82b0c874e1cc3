/*
 * Checks the Win32 file calls against a real file system: opening, seeking, transfers, searches,
 * link resolution, replacing, moving and deleting. The tests work in the fixture's folder, dir_,
 * and set up or inspect files there through Path, Write, Read and std::filesystem. Named pipes and
 * /dev/full bring about short transfers and a full disk, which an ordinary file would not readily
 * give. Where an error code matters, it is read right after the failing call, before another call
 * can replace it.
 */
#include "platform/win32/files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win32/errors.h"

namespace {

namespace fs = std::filesystem;

using WinFiles = TempFolderTest;

TEST_F(WinFiles, WriteSeekReadWithBackslashNames) {
  std::string name = dir_ + "\\a.txt";  // the separator of the system's own names
  HANDLE file =
      CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "0123456789", 10, &written, nullptr));
  EXPECT_EQ(written, 10u);
  CloseHandle(file);

  // Opening the same file under its slash name shows that the backslash was taken as a separator
  // and did not become part of a file name.
  file = CreateFileA(Path("a.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size{};
  ASSERT_TRUE(GetFileSizeEx(file, &size));
  EXPECT_EQ(size.QuadPart, 10);
  LARGE_INTEGER back{};
  back.QuadPart = -4;
  LARGE_INTEGER at{};
  // Four bytes back from the end of 10 gives position 6. The read then asks for 8 bytes and gets
  // the 4 that are left: reaching the end is a success with a smaller count.
  ASSERT_TRUE(SetFilePointerEx(file, back, &at, FILE_END));
  EXPECT_EQ(at.QuadPart, 6);
  char buffer[8];
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "6789");

  // 10 - 11 would be position -1, before the start of the file.
  back.QuadPart = -11;
  EXPECT_FALSE(SetFilePointerEx(file, back, nullptr, FILE_END));
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(WinFiles, OpenFailuresGiveWindowsCodes) {
  Write("there", "x");
  struct Row {
    std::string name;
    DWORD access;
    DWORD disposition;
    DWORD code;
  };
  // A missing last part of the name gives "file not found" and a missing folder before it "path
  // not found", so a caller can tell the two apart. A folder is refused even with OPEN_ALWAYS, and
  // CREATE_NEW refuses a name that is taken.
  const Row rows[] = {
      {Path("missing"), GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {Path("no-folder/missing"), GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {dir_, GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},  // a folder is not a file
      {dir_, GENERIC_WRITE, OPEN_ALWAYS, ERROR_ACCESS_DENIED},
      {Path("there"), GENERIC_WRITE, CREATE_NEW, ERROR_FILE_EXISTS},
  };
  for (const Row& row : rows) {
    HANDLE file =
        CreateFileA(row.name.c_str(), row.access, 0, nullptr, row.disposition, 0, nullptr);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE) << row.name;
    EXPECT_EQ(GetLastError(), row.code) << row.name;
  }
  EXPECT_EQ(GetFileAttributesA(Path("missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(dir_.c_str()), FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(WinFiles, ReadsAndWritesLoopOverShortTransfers) {
  std::string fifo = Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening one end of a named pipe waits for the other end, so the writer needs its own thread.
  // The pauses keep the pieces apart, so a single system read would tend to return only the first.
  std::thread writer([&fifo] {
    HANDLE out = CreateFileA(fifo.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    for (const char* piece : {"abc", "defg", "hij"}) {
      DWORD n = 0;
      WriteFile(out, piece, static_cast<DWORD>(std::string(piece).size()), &n, nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    CloseHandle(out);
  });
  HANDLE in = CreateFileA(fifo.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(in, INVALID_HANDLE_VALUE);
  char buffer[16];
  DWORD read = 0;
  // The pieces add up to 3 + 4 + 3 = 10 bytes, the amount asked for, so ReadFile has to go on
  // reading after a short transfer until the count is reached.
  EXPECT_TRUE(ReadFile(in, buffer, 10, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "abcdefghij");
  CloseHandle(in);
  writer.join();

  // /dev/full fails every write with ENOSPC, which has to arrive as ERROR_DISK_FULL.
  HANDLE full = CreateFileA("/dev/full", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(full, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_FALSE(WriteFile(full, "x", 1, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  CloseHandle(full);
}

TEST_F(WinFiles, FindFirstFileMatchesWildcardsAndMeasuresLargeFiles) {
  Write("report.txt", "12345");
  Write("[x].txt", "1");
  { std::ofstream big(Path("big.bin"), std::ios::binary); }
  fs::resize_file(Path("big.bin"), 5'000'000'000ULL);  // sparse

  struct Row {
    std::string pattern;
    const char* name;  // null: no match
  };
  // Only * and ? are wildcards. A shell-style match would read the brackets in "[x].txt" as a set
  // and look for "x.txt", missing the file that really has that name.
  const Row rows[] = {
      {Path("report.txt"), "report.txt"}, {Path("rep*"), "report.txt"},
      {Path("r?port.*"), "report.txt"},   {Path("[x].txt"), "[x].txt"},
      {Path("x.txt"), nullptr},           {Path("none/*"), nullptr},
  };
  for (const Row& row : rows) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(row.pattern.c_str(), &data);
    if (row.name == nullptr) {
      EXPECT_EQ(search, INVALID_HANDLE_VALUE) << row.pattern;
      // A failed search gives no handle, so there is nothing to close.
      continue;
    }
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << row.pattern;
    EXPECT_STREQ(data.cFileName, row.name) << row.pattern;
    FindClose(search);
  }
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(Path("big.bin").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // The size is split into two 32-bit halves: 5,000,000,000 = 1 * 4,294,967,296 + 705,032,704.
  EXPECT_EQ(data.nFileSizeHigh, 1u);
  EXPECT_EQ(data.nFileSizeLow, 705032704u);
  FindClose(search);
}

TEST_F(WinFiles, FinalPathResolvesLinks) {
  fs::create_directory(Path("sub"));
  Write("sub/real", "x");
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  // A relative target is resolved from the folder that holds the link. "chain" points to "link",
  // so it takes two steps to reach the file.
  fs::create_symlink("sub/real", Path("link"));
  fs::create_symlink("link", Path("chain"));
  std::string real = fs::canonical(dir_).string();  // /tmp itself may be a link
  struct Row {
    std::string name;
    std::string final;
  };
  const Row rows[] = {
      {Path("sub/real"), real + "/sub/real"},
      {dir_ + "\\sub\\real", real + "/sub/real"},
      {Path("link"), real + "/sub/real"},
      {Path("chain"), real + "/sub/real"},
      {Path("sub/../link"), real + "/sub/real"},
      {Path("pipe"), real + "/pipe"},  // opened for queries: no wait for a writer
  };
  for (const Row& row : rows) {
    HANDLE file = CreateFileA(row.name.c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << row.name;
    char path[4096];
    DWORD n = GetFinalPathNameByHandleA(file, path, sizeof path, FILE_NAME_NORMALIZED);
    EXPECT_EQ(std::string(path, n), row.final) << row.name;
    // With enough room the result is the length without the terminator; with too little it is the
    // size needed, terminator included. A buffer of n bytes is just one short, so the answer is n
    // + 1.
    EXPECT_EQ(GetFinalPathNameByHandleA(file, path, n, FILE_NAME_NORMALIZED), n + 1) << row.name;
    CloseHandle(file);
  }
  EXPECT_EQ(GetFinalPathNameByHandleA(INVALID_HANDLE_VALUE, nullptr, 0, FILE_NAME_NORMALIZED), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(WinFiles, ReplaceFileKeepsTheReplacedMode) {
  struct Row {
    unsigned replaced;
    unsigned replacement;
  };
  // The content comes from the new file and the mode from the old one: 0755 replaced by a 0644
  // file stays 0755. In the last row 04640 & 0777 leaves 0640.
  const Row rows[] = {
      {0755, 0644},
      {0600, 0666},
      {04640, 0644},  // rwx bits only: no set-user-id file is made
  };
  for (const Row& row : rows) {
    Write("old", "1");
    // A successful replacement uses up "new", so each pass has to write it again.
    Write("new", "2");
    fs::permissions(Path("old"), fs::perms(row.replaced));
    fs::permissions(Path("new"), fs::perms(row.replacement));
    ASSERT_TRUE(ReplaceFileA(Path("old").c_str(), Path("new").c_str(), nullptr, 0, nullptr,
                             nullptr));
    EXPECT_EQ(Read("old"), "2");
    EXPECT_FALSE(fs::exists(Path("new")));
    EXPECT_EQ(static_cast<unsigned>(fs::status(Path("old")).permissions()), row.replaced & 0777u);
  }
  // Without a file to replace the call fails and leaves the replacement in place, so its content
  // is not lost.
  Write("new", "2");
  EXPECT_FALSE(
      ReplaceFileA(Path("none").c_str(), Path("new").c_str(), nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Read("new"), "2");
}

TEST_F(WinFiles, MoveDeleteAndCurrentDirectory) {
  Write("a", "1");
  Write("b", "2");
  // Without the replace flag a taken name is refused and "a" stays, so the next call can still
  // move it.
  EXPECT_FALSE(MoveFileExA(Path("a").c_str(), Path("b").c_str(), 0));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileExA(Path("a").c_str(), Path("b").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Read("b"), "1");
  EXPECT_TRUE(DeleteFileA(Path("b").c_str()));
  EXPECT_FALSE(DeleteFileA(Path("b").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  char cwd[4096];
  DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
  EXPECT_EQ(std::string(cwd, n), fs::current_path().string());
  // One byte is too little for any path, so the answer is the size needed with the terminator,
  // against the bare length n above.
  EXPECT_EQ(GetCurrentDirectoryA(1, cwd), n + 1);
}

}  // namespace
