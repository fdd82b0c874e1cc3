// The user's download folder for a test program: a folder of its own, named in a configuration
// folder of its own (set before GLib first reads it, when the program starts), so nothing lands
// among the user's files. Removed with everything in it when the program ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace testing_support {

class TestDownloadFolder {
 public:
  TestDownloadFolder() {
    char pattern[] = "/tmp/orvalt-downloads-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    root_ = pattern;
    const std::filesystem::path config = root_ / "config";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(folder());
    std::ofstream(config / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"" << folder().string() << "\"\n";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  ~TestDownloadFolder() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  TestDownloadFolder(const TestDownloadFolder&) = delete;
  TestDownloadFolder& operator=(const TestDownloadFolder&) = delete;

  std::filesystem::path folder() const { return root_ / "downloads"; }
  // Removes what earlier tests downloaded.
  void Empty() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ignored)) {
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }

 private:
  std::filesystem::path root_;
};

// The program's one download folder.
inline const TestDownloadFolder kTestDownloads;

}  // namespace testing_support
