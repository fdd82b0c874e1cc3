// The file address of a name on disk: "file://" and the absolute path, percent-encoded, so that
// spaces, "#", "?" and letters beyond ASCII reach the file they name.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "browser/control/cef_class.h"
#include "browser/core/program_folder.h"

namespace {

constexpr std::string_view kFileScheme = "file://";

bool IsFileAddress(std::string_view name) {
  return name.size() >= kFileScheme.size() &&
         std::equal(kFileScheme.begin(), kFileScheme.end(), name.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string CurrentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

}  // namespace

// Absolute: a path from the root ("/") and a network name ("\\server\share"). Every other name,
// one that starts with a single "\" included, lies in a folder: the program's with options bit 1
// (the editor pages are named "\ckeditor4basic\ckeditor4.htm"), else the current one (the
// address of a bare relative name named no file).
std::string CEF_Class::GetDiskName(std::string_view fileName, std::int32_t options) {
  const std::string_view name = Corvex::Clipped(fileName);
  if (IsFileAddress(name)) return std::string(name);
  std::string path;
  const bool absolute = name.starts_with("/") || name.starts_with("\\\\");
  if (!absolute) {
    path = (options & 1) != 0 ? ProgramFolder() : CurrentFolder();
    if (!name.starts_with("\\")) path += '/';
  }
  path += name;
  std::replace(path.begin(), path.end(), '\\', '/');
  Corvex encoder;
  // Letters, digits, "-_~./$" stay; a space is "%20"; every other byte is "%" and its hex.
  return std::string(kFileScheme) + encoder.UrlEncode(path, 0x40 | 0x20 | 0x10, "%", "", "");
}
