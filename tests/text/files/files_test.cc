#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "text/corvex.h"

namespace {

namespace fs = std::filesystem;

using CorvexFiles = TempFolderTest;

TEST_F(CorvexFiles, LoadsPiecesByOffsetAndLength) {
  Write("ten", "0123456789");
  struct Row {
    double offset;
    int length;
    const char* loaded;  // null: the load fails
    int eof;
  };
  const Row rows[] = {
      // Without the mend Eof stayed 0 on these loads, which read to the end of the file.
      {3, 0, "3456789", 1}, {-4, 0, "6789", 1},      {3, 4, "3456", 0},
      {3, 7, "3456789", 1}, {-4, 2, "67", 0},        {-20, 0, "0123456789", 1},
      {-20, 5, "01234", 0}, {0, 0, "0123456789", 1}, {0, 10, "0123456789", 1},
      {2.7, 2, "23", 0},    {10, 0, nullptr, 0},
  };
  for (const Row& row : rows) {
    Corvex s;
    int answer = s.LoadFile(Path("ten"), row.offset, row.length);
    SCOPED_TRACE(testing::Message() << "offset " << row.offset << " length " << row.length);
    if (row.loaded == nullptr) {
      EXPECT_EQ(answer, 0);
      EXPECT_EQ(s.LastError, "Error loading the file, the offset is greater than the file length.");
      continue;
    }
    ASSERT_EQ(answer, 1);
    EXPECT_EQ(s.GetValue(), row.loaded);
    EXPECT_EQ(s.Bytes, s.Len());
    EXPECT_EQ(s.Eof, row.eof);
  }
}

TEST_F(CorvexFiles, LoadFailuresAndNames) {
  Write("empty", "");
  Write("abc", "abc");
  Corvex s("old");
  s.LogErrors = 1;
  struct Row {
    std::string name;
    std::string error;
  };
  const Row rows[] = {
      {"   ", "Cannot load the file, the name is blank."},
      {Path("none"), "Cannot load the file, the file [" + Path("none") + "] does not exist."},
      {Path("empty"),
       "Error loading the file, the file size is zero. no data to read (" + Path("empty") + ")."},
      {dir_, "Error loading the file, could not open " + dir_ + "."},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(s.LoadFile(row.name), 0) << row.name;
    EXPECT_EQ(s.LastError, row.error);
    EXPECT_EQ(s.Len(), 0);
    EXPECT_EQ(s.LogErrors, 0);  // the load starts from a reset object
  }
  EXPECT_EQ(s.LoadFile("  " + Path("abc") + "  "), 1);
  EXPECT_EQ(s.GetValue(), "abc");

  fs::path before = fs::current_path();
  fs::current_path(dir_);
  EXPECT_EQ(s.LoadFile(".\\abc"), 1);
  fs::current_path(before);
  EXPECT_EQ(s.GetValue(), "abc");
}

TEST_F(CorvexFiles, RoundTripsWithAndWithoutMarks) {
  struct Row {
    std::string bytes;
    int encoding;
    int endian;
    size_t mark;
  };
  const Row rows[] = {
      {"plain", 0, 0, 0},
      {"\xEF\xBB\xBF"
       "caf\xC3\xA9",
       1, 0, 3},
      {std::string("\xFE\xFF\x00h", 4), 2, 1, 2},
      {std::string("\xFF\xFEh\x00", 4), 2, 0, 2},
  };
  for (const Row& row : rows) {
    Write("in", row.bytes);
    for (int remove : {0, 1}) {
      Corvex s;
      ASSERT_EQ(s.LoadFile(Path("in"), 0, 0, remove), 1);
      EXPECT_EQ(s.Encoding, row.encoding);
      EXPECT_EQ(s.Endian, row.endian);
      EXPECT_EQ(s.GetValue(), remove != 0 ? row.bytes.substr(row.mark) : row.bytes);
      if (remove != 0) s.AddBom();
      ASSERT_EQ(s.SaveFile(Path("out")), 1);
      EXPECT_EQ(Read("out"), row.bytes);
    }
  }
  Corvex s(std::string("\xFF\xFEh\x00", 4));
  s.Encoding = Corvex::kUtf16;
  s.AddBom(2);  // already there
  EXPECT_EQ(s.Len(), 4);
  s.Endian = 1;
  s.AddBom(2);  // big-endian wants its own mark
  EXPECT_EQ(s.GetValue(), std::string("\xFE\xFF\xFF\xFEh\x00", 6));
  s.AddBom(0);
  EXPECT_EQ(s.Len(), 6);
}

TEST_F(CorvexFiles, SavesReplaceAppendAndPieces) {
  Corvex s;
  ASSERT_EQ(s.SaveFileA("hello", Path("f")), 1);
  ASSERT_EQ(s.SaveFile("world", Path("f"), 1, 3), 1);
  EXPECT_EQ(Read("f"), "hellowor");
  ASSERT_EQ(s.SaveFile("xyz", Path("f"), 1, -1), 1);  // nothing written
  ASSERT_EQ(s.SaveFile(Path("f"), 1), 1);             // an empty value, appended: unchanged
  EXPECT_EQ(Read("f"), "hellowor");
  ASSERT_EQ(s.SaveFile(Path("f")), 1);  // an empty value replaces: an empty file
  EXPECT_EQ(Read("f"), "");
  EXPECT_EQ(fs::directory_iterator(dir_)->path().filename(), "f");  // no temporary left

  EXPECT_EQ(s.SaveFileA("x", "  "), 0);
  EXPECT_EQ(s.LastError, "Cannot save the file, the file name passed is blank.");
  // Without the mend the name was cut to 260 characters and another file written.
  std::string longName = Path(std::string(300, 'n'));
  EXPECT_EQ(s.SaveFileA("x", longName), 0);
  EXPECT_EQ(s.LastError, "Cannot save the file, the file name is longer than 260 characters.");
  EXPECT_EQ(s.SaveFileA("x", Path("no/such")), 0);
  EXPECT_EQ(s.LastError,
            "Could not save the file, the CreateFile API failed to create " + Path("no/such"));
  EXPECT_EQ(s.WinErrorCode, 3);
  // Without the mend the message lost the leading spaces of the name as passed.
  EXPECT_EQ(s.SaveFileA("x", "  " + Path("no/such") + " "), 0);
  EXPECT_EQ(s.LastError,
            "Could not save the file, the CreateFile API failed to create   " + Path("no/such"));
}

TEST_F(CorvexFiles, FailedSaveKeepsTheOldFile) {
  Write("keep", "precious");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  Corvex s(std::string(10000, 'z'));
  int replaced = s.SaveFile(Path("keep"));
  int appended = s.SaveFile(Path("keep"), 1);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Without the mend the short write was answered 1 and the old file was already truncated.
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(s.LastError, "Failed to save the file, WriteFile failed to write to " + Path("keep"));
  EXPECT_EQ(s.WinErrorCode, 112);
  EXPECT_EQ(Read("keep").substr(0, 8), "precious");
  EXPECT_EQ(appended, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

TEST_F(CorvexFiles, ReplacingKeepsLinksAndModes) {
  fs::create_directory(Path("sub"));
  struct Row {
    std::string name;
    const char* link_to;  // null: the name is the file itself
    std::string file;     // the file that holds the text
    unsigned mode;
  };
  const Row rows[] = {
      // Without the mend the new file got the default mode: the script lost its x bits.
      {"script", nullptr, "script", 0755},
      {"secret", nullptr, "secret", 0600},
      // Without the mend the link became a plain file and the file it led to kept the old text.
      {"link", "real", "real", 0640},
      {"deep-link", "sub/deep", "sub/deep", 0604},
      {"chain", "link", "real", 0640},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Write(row.file, "old");
    fs::permissions(Path(row.file), fs::perms(row.mode));
    if (row.link_to != nullptr && !fs::is_symlink(Path(row.name))) {
      fs::create_symlink(row.link_to, Path(row.name));
    }
    Corvex s;
    ASSERT_EQ(s.SaveFileA("new", Path(row.name)), 1) << s.LastError;
    EXPECT_EQ(Read(row.file), "new");
    EXPECT_EQ(fs::is_symlink(Path(row.name)), row.link_to != nullptr);
    EXPECT_EQ(static_cast<unsigned>(fs::status(Path(row.file)).permissions()), row.mode);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 7);  // no temporary left
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("sub")), {}), 1);
}

// A folder whose mode forbids writing; the folder is made writable again for the clean-up.
class CorvexFilesInLockedFolder : public TempFolderTest {
 protected:
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    TempFolderTest::TearDown();
  }
};

TEST_F(CorvexFilesInLockedFolder, WritableFileIsRewrittenInPlace) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root may write to any folder, so the in-place fallback is never taken; "
                    "run this test as another user";
  }
  Write("writable", "old");
  Write("read-only", "old");
  fs::permissions(Path("read-only"), fs::perms(0444));
  fs::permissions(dir_, fs::perms(0555));
  struct Row {
    const char* name;
    int answer;
    const char* text;  // what the file holds afterwards; null: no file
  };
  const Row rows[] = {
      // Without the mend the save failed: no temporary file can be made in the folder.
      {"writable", 1, "new"},
      {"read-only", 0, "old"},
      {"missing", 0, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Corvex s;
    EXPECT_EQ(s.SaveFileA("new", Path(row.name)), row.answer);
    if (row.answer == 0) {
      EXPECT_EQ(s.LastError,
                "Could not save the file, the CreateFile API failed to create " + Path(row.name));
      EXPECT_EQ(s.WinErrorCode, 5);
    }
    EXPECT_EQ(fs::exists(Path(row.name)), row.text != nullptr);
    if (row.text != nullptr) {
      EXPECT_EQ(Read(row.name), row.text);
    }
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2);
}

TEST_F(CorvexFiles, FileSize) {
  Write("five", "12345");
  Corvex s;
  EXPECT_EQ(s.FileSize(Path("five") + "  "), 5);
  EXPECT_EQ(s.FileSize(Path("fi*")), 5);
  EXPECT_EQ(s.FileSize(Path("missing")), -1);
  { std::ofstream big(Path("big"), std::ios::binary); }
  fs::resize_file(Path("big"), 5'000'000'000ULL);
  EXPECT_EQ(s.FileSize(Path("big")), 5'000'000'000.0);
}

}  // namespace
