/*
 * Finds an icon by turning backslashes into slashes, splitting off the file name and searching its
 * folder. A relative name not found from the current folder is tried again under the folder of the
 * running executable. Folder names get no loose matching.
 */
#include "platform/runtime/icon_files.h"

#include <strings.h>

#include <filesystem>
#include <system_error>

namespace runtime {
namespace {

namespace fs = std::filesystem;

// The entry of `folder` whose name is `name` without regard to case; empty when there is none.
std::string FindInFolder(const fs::path& folder, const std::string& name) {
  std::error_code error;
  // An exact match spares reading the folder and wins over entries that differ only in case.
  if (fs::is_regular_file(folder / name, error)) return (folder / name).string();
  // Errors go into the error code instead of being thrown, so a folder that is absent or
  // unreadable gives the empty answer.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (::strcasecmp(entry.c_str(), name.c_str()) == 0 && it->is_regular_file(error))
      return it->path().string();
  }
  return {};
}

fs::path ProgramFolder() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

std::string FindIconFile(std::string_view name) {
  if (name.empty()) return {};
  std::string given(name);
  for (char& c : given) {
    if (c == '\\') c = '/';
  }
  fs::path path(given);
  fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::string file = path.filename().string();
  std::string found = FindInFolder(folder, file);
  // Joining an absolute folder would discard the program's folder and repeat the first search.
  if (found.empty() && !path.is_absolute()) found = FindInFolder(ProgramFolder() / folder, file);
  return found;
}

}  // namespace runtime
