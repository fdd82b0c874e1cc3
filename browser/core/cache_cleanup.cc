// The shut-down clean-up of the per-process cache folders: each run marks its own folder with
// "remove.me" at its end, and a later run deletes the marked folders beside its own.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "browser/core/global.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMark = "remove.me";

// The folders beside `parent` named cache_*, symbolic links left out (one could point anywhere).
std::vector<std::string> CacheFolders(const std::string& parent) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.rfind("cache_", 0) != 0) continue;
    std::error_code kind;
    if (it->symlink_status(kind).type() != fs::file_type::directory) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Whether the mark is a file of its own (not a link to some other file).
bool Marked(const std::string& folder) {
  std::error_code error;
  return fs::symlink_status(folder + "/" + std::string(kMark), error).type() ==
         fs::file_type::regular;
}

}  // namespace

std::string CEF_GlobalClass::OwnCacheFolder() {
  Corvex root;
  if (Settings->GetCachePathIsUnique() == 0 ||
      Settings->RootCachePath->GetValue(root, Corvex::kAnsi, -1) == 0) {
    return {};
  }
  std::string folder = root.GetValue();
  if (folder.empty()) return {};
  if (folder.back() != '/') folder += '/';
  return folder;
}

void CEF_GlobalClass::CacheCleanup() {
  std::string root = OwnCacheFolder();
  if (root.empty()) return;
  size_t position = root.size() >= 2 ? root.rfind('/', root.size() - 2) : std::string::npos;
  std::string parent = position == std::string::npos ? root : root.substr(0, position + 1);
  if (Logging()) {
    Log("pos: " + std::to_string(position == std::string::npos ? 0 : position + 1));
    Log("parent folder: " + parent);
  }
  std::vector<std::string> folders = CacheFolders(parent);
  if (Logging()) Log("find: " + parent + " " + std::to_string(folders.size()));
  for (const std::string& name : folders) {
    if (Logging()) Log("folder to delete? " + name);
    if (Marked(parent + name)) RemoveCacheFolder(parent + name);
  }
  Corvex mark(root);
  mark.SaveFile(root + std::string(kMark));
}

void CEF_GlobalClass::RemoveCacheFolder(std::string_view folder) {
  Corvex clipped;
  clipped.SetValue(folder, 1);
  std::string path = clipped.GetValue();
  if (!path.empty() && path.back() == '/') path.pop_back();
  if (Logging()) Log("removing: " + path);
  std::error_code error;
  if (fs::symlink_status(path, error).type() != fs::file_type::directory) {
    if (Logging()) Log("failed to delete files: not a folder of its own: " + path);
    return;
  }
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  // remove_all takes a symbolic link away without following it.
  for (const fs::path& entry : entries) {
    if (error) break;
    fs::remove_all(entry, error);
  }
  if (error) {
    if (Logging()) {
      Log("failed to delete files: " + std::to_string(error.value()) + " " + error.message());
    }
    return;
  }
  if (RemoveDirectory(path) != 0 && Logging()) {
    Log("failed to remove cache folder: " + std::to_string(errno));
  }
}

int CEF_GlobalClass::RemoveDirectory(std::string_view folder) {
  Corvex clipped;
  clipped.SetValue(folder, 1);
  return ::rmdir(clipped.GetValue().c_str());
}
