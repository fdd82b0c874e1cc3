/*
 * Checks how a file name suggested for a download becomes a path on disk: SafeDownloadName reduces
 * it to a bare name, UniqueDownloadPath numbers it until no entry has that name, and
 * ChooseDownloadFolder picks the folder. The file tests work in a temporary folder, while
 * DownloadPathFor runs against the real download folder.
 */
#include "platform/cef/webkit/download_names.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace {

using cef_webkit::SafeDownloadName;
using cef_webkit::UniqueDownloadPath;

TEST(DownloadNames, SuggestedNamesBecomeBareSafeNames) {
  // Both slashes separate folders and only the last part counts; if nothing is left after leading
  // dots and spaces go, the name is "download". The row with a nul gives its length, since a plain
  // literal would end there.
  struct Row {
    std::string suggested;
    std::string safe;
  } rows[] = {
      {"report.pdf", "report.pdf"},
      // Without the rule the download would be written two folders above the download folder.
      {"../../x", "x"},
      {"..\\..\\x", "x"},
      {"/etc/passwd", "passwd"},
      {"folder/", "download"},
      {"..", "download"},
      {"...", "download"},
      {".bashrc", "bashrc"},
      {"  . hidden.txt ", "hidden.txt"},
      {"", "download"},
      {"a\nb\tc.txt", "a_b_c.txt"},
      {"caf\xC3\xA9.txt", "caf\xC3\xA9.txt"},
      {"bad\xFF.txt", "bad\xEF\xBF\xBD.txt"},
      {std::string("nul\0name", 8), "nul\xEF\xBF\xBDname"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.suggested);
    EXPECT_EQ(SafeDownloadName(row.suggested), row.safe);
  }
  // 300 + 4 bytes is over the limit of 255, so the stem is cut to 251 and the extension survives.
  std::string long_name = SafeDownloadName(std::string(300, 'x') + ".zip");
  EXPECT_EQ(long_name.size(), 255u);
  EXPECT_EQ(long_name.substr(251), ".zip");
  // Cut between characters, never inside one.
  std::string accents;
  // 130 characters of two bytes make 260. Byte 255 would split the 128th, so 127 whole ones stay:
  // 254 bytes.
  for (int i = 0; i < 130; ++i) accents += "\xC3\xA9";
  std::string wide = SafeDownloadName(accents);
  EXPECT_EQ(wide.size(), 254u);
  EXPECT_TRUE(g_utf8_validate(wide.data(), wide.size(), nullptr));
}

class DownloadFolderTest : public TempFolderTest {};

TEST_F(DownloadFolderTest, UniquePathsNumberTheNameAndNeverReuseAnExistingFile) {
  EXPECT_EQ(UniqueDownloadPath(dir_, "x.tar.gz"), Path("x.tar.gz"));
  Write("x.tar.gz", "1");
  // The number goes before the last extension only.
  EXPECT_EQ(UniqueDownloadPath(dir_, "x.tar.gz"), Path("x.tar (1).gz"));
  Write("x.tar (1).gz", "2");
  // A check that follows links would call this name free.
  ASSERT_EQ(::symlink("nowhere", Path("x.tar (2).gz").c_str()), 0);  // dangling, still taken
  EXPECT_EQ(UniqueDownloadPath(dir_ + "/", "x.tar.gz"), Path("x.tar (3).gz"));
  Write("README", "");
  EXPECT_EQ(UniqueDownloadPath(dir_, "README"), Path("README (1)"));
}

TEST(DownloadPaths, ASuggestedPathLandsAsABareNameInTheDownloadFolder) {
  const std::string folder = cef_webkit::DownloadFolder();
  const std::string path = cef_webkit::DownloadPathFor("../../x");
  ASSERT_EQ(path.compare(0, folder.size() + 1, folder + "/"), 0) << path;
  const std::string name = path.substr(folder.size() + 1);
  EXPECT_EQ(name.find('/'), std::string::npos);
  // Only the start is compared, because the real folder may already hold an "x" and the name then
  // gets a number.
  EXPECT_EQ(name.compare(0, 1, "x"), 0) << name;
}

TEST_F(DownloadFolderTest, TheFolderIsTheXdgDownloadFolderMadeWhenMissingElseHome) {
  using cef_webkit::ChooseDownloadFolder;
  std::string xdg = Path("Downloads/inner");
  EXPECT_EQ(ChooseDownloadFolder(xdg.c_str(), dir_.c_str()), xdg);
  EXPECT_TRUE(std::filesystem::is_directory(xdg));
  EXPECT_EQ(ChooseDownloadFolder(nullptr, dir_.c_str()), dir_);
  EXPECT_EQ(ChooseDownloadFolder("", dir_.c_str()), dir_);
  Write("file", "");
  // A regular file stands where a parent folder is needed.
  std::string blocked = Path("file/sub");  // cannot be made
  EXPECT_EQ(ChooseDownloadFolder(blocked.c_str(), dir_.c_str()), dir_);
}

}  // namespace
