// A fresh folder under /tmp for one test, removed with everything in it afterwards: as a holder
// (TempFolder) or as a test fixture (TempFolderTest).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

// Makes a uniquely named folder and ties its life to an object's. The fixture builds its holder in
// SetUp and drops it in TearDown, so tests share no files, and its helpers take names relative to
// that folder.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/orvalt-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's, hence the writable array. On failure dir_ stays
    // empty and the destructor removes nothing.
    if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
    EXPECT_FALSE(dir_.empty()) << "no temporary folder";
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& dir() const { return dir_; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace();
    dir_ = folder_->dir();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { folder_.reset(); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the semicolon, so the bytes are written out before Write
    // returns.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string dir_;

 private:
  std::optional<TempFolder> folder_;
};
