// The file a "disk:" address names: the address's text after "://", percent-decoded once, as a
// name relative to a folder (the process's current folder when the control serves it). The
// name is refused when it is empty, absolute ("/…", "\…", "C:…"), holds a NUL byte, a ".."
// piece or an escape that a second decoding would turn into something else, or leads out of
// the folder, a symbolic link's target included. Nothing of the file is read here. Any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct DiskFile {
  std::string name;            // as the hook is told it, "\" between pieces: "web\Example.Xml"
  std::filesystem::path path;  // the file to read, symbolic links resolved
};

// Nothing when the address names no file the folder may serve.
std::optional<DiskFile> DiskFileOf(std::string_view url, const std::filesystem::path& folder);
