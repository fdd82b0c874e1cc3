// Whole-file reads and replacing writes for small settings files. A write goes to a temporary
// file beside the target, is synced and renamed over it, so a reader sees the old content or the
// new, never a part. Failures set the runtime's error state (Windows codes).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace appkit {

// A new name beside `name` for a file that will take its place.
std::string TemporaryName(const std::string& name);
// The file's bytes; an empty text when there is no file; nullopt when it cannot be read.
std::optional<std::string> ReadFileText(const std::string& name);
// Puts `bytes` in the file's place; a file already there passes on its permission bits.
bool ReplaceFileText(const std::string& name, std::string_view bytes);

// An exclusive lock on the folder of a file, held while the object lives; it keeps writers in
// other processes (and other holders in this one) out. Writing goes on without it when the
// folder cannot be locked.
class FolderLock {
 public:
  explicit FolderLock(const std::string& file_name);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int descriptor_ = -1;
};

}  // namespace appkit
