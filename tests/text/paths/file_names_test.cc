/*
 * Takes file paths apart into folder, name and extension, and replaces characters that do not
 * belong in a file name. Both tests pass the text as an argument and then repeat the calls without
 * one, in which case the object's own value is used. Taking a path apart leaves that value alone,
 * while cleaning without an argument rewrites it.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

// A backslash, when present, is the separator and slashes are then ordinary characters, so
// "a/b\c/d" has the name "c/d". The extension follows the last dot of the name; a dot in a folder,
// as in "C:\dir.d\file", does not count. Trailing spaces are dropped.
TEST(FileNames, PathNameAndExtension) {
  struct Row {
    std::string path;
    std::string folder, name, nameWithExtension, extension;
  };
  const Row rows[] = {
      {"C:\\dir\\file.txt", "C:\\dir", "file", "file.txt", "txt"},
      {"C:\\dir\\file.tar.gz", "C:\\dir", "file.tar", "file.tar.gz", "gz"},
      {"file.txt", "", "file", "file.txt", "txt"},
      {"a/b\\c/d", "a/b", "c/d", "c/d", ""},
      {"/usr/lib/x.so  ", "/usr/lib", "x", "x.so", "so"},
      {"C:\\dir\\", "C:\\dir", "", "", ""},
      {"\\.profile", "", ".profile", ".profile", "profile"},
      {".profile", "", "", ".profile", "profile"},
      {"C:\\dir.d\\file", "C:\\dir.d", "file", "file", ""},
      {"file.", "", "file", "file.", ""},
      {"\\file", "", "file", "file", ""},
  };
  for (const Row& row : rows) {
    Corvex s;
    EXPECT_EQ(s.PathOnly(row.path), row.folder) << row.path;
    EXPECT_EQ(s.FileNameOnly(row.path, 0), row.name) << row.path;
    EXPECT_EQ(s.FileNameOnly(row.path, 1), row.nameWithExtension) << row.path;
    EXPECT_EQ(s.ExtensionOnly(row.path), row.extension) << row.path;
  }
  Corvex value("/opt/app/run.sh");
  EXPECT_EQ(value.PathOnly(), "/opt/app");
  EXPECT_EQ(value.FileNameOnly(), "run.sh");
  EXPECT_EQ(value.ExtensionOnly(), "sh");
  EXPECT_EQ(value.GetValue(), "/opt/app/run.sh");
}

}  // namespace

namespace {

// A character that is not allowed becomes the replacement, or an underscore when that is empty.
// allowPath keeps the colon and backslash, so "C:\x|y" gives "C:\x_y" with it and "C__x_y"
// without.
TEST(FileNames, CleanFileName) {
  struct Row {
    std::string name;
    std::string replacement;
    std::uint8_t allowPath;
    std::string expected;
  };
  const Row rows[] = {
      {"a/b:c?.txt", "", 0, "a_b_c_.txt"},
      {"C:\\x|y", "", 1, "C:\\x_y"},
      {"C:\\x|y", "-", 1, "C:\\x-y"},
      {"C:\\x|y", "", 0, "C__x_y"},
      {"ok (1) [2] {3} #$%^~;',.=+-_!@.txt  ", "", 0, "ok (1) [2] {3} #$%^~;',.=+-_!@.txt"},
      {"a:b", "", 1, "a:b"},
  };
  for (const Row& row : rows) {
    Corvex s("untouched");
    EXPECT_EQ(s.CleanFileName(row.name, row.replacement, row.allowPath), row.expected) << row.name;
    EXPECT_EQ(s.GetValue(), "untouched");
  }
  Corvex value("x*y");
  EXPECT_EQ(value.CleanFileName(), "x_y");
  EXPECT_EQ(value.GetValue(), "x_y");
  Corvex empty;
  EXPECT_EQ(empty.CleanFileName(), "");
}

}  // namespace
