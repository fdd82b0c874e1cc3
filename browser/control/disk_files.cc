/*
 * Maps an address to a file below a folder in two stages: the decoded name is checked as text,
 * then the path it resolves to is compared with the resolved folder. DiskFileOf runs the helpers
 * in that order and returns nothing at the first failure.
 */
#include "browser/control/disk_files.h"

#include <cctype>
#include <system_error>

#include "text/corvex.h"

namespace {

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "%" and two hex digits still there after the one decoding.
bool HoldsEscape(std::string_view name) {
  for (std::size_t at = name.find('%'); at != std::string_view::npos; at = name.find('%', at + 1)) {
    // A name of "a%41" is refused, while "100%" passes because no two digits follow the sign.
    if (at + 2 < name.size() && IsHexDigit(name[at + 1]) && IsHexDigit(name[at + 2])) return true;
  }
  return false;
}

bool IsAbsolute(std::string_view name) {
  // front() needs a non-empty name, which the caller tests earlier in the same condition.
  if (name.front() == '/' || name.front() == '\\') return true;
  return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) != 0 &&
         name[1] == ':';
}

// The name's pieces joined by "/" and by "\"; nothing when a piece is "..".
std::optional<std::pair<std::string, std::string>> Joined(std::string_view name) {
  std::string slashed, backslashed;
  while (true) {
    const std::size_t end = std::min(name.find_first_of("/\\"), name.size());
    const std::string_view piece = name.substr(0, end);
    // Only a whole piece counts: "a/../b" is refused, "a/..b" is not.
    if (piece == "..") return std::nullopt;
    slashed += piece;
    backslashed += piece;
    if (end == name.size()) break;
    slashed += '/';
    backslashed += '\\';
    name.remove_prefix(end + 1);
  }
  return std::make_pair(std::move(slashed), std::move(backslashed));
}

// Whether `path` is `folder` or lies below it (both without "." or ".." pieces).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole pieces: against "/srv/web", "/srv/web/a" gives "a" and is inside, while
  // "/srv/webx" gives "../webx" and is not. The folder itself gives "." and counts as inside.
  const std::filesystem::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::optional<DiskFile> DiskFileOf(std::string_view url, const std::filesystem::path& folder) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::nullopt;
  Corvex decoded(url.substr(scheme + 3));
  decoded.UrlDecode("%", " ");  // "+" stays "+": this is a path, not form data
  const std::string name = decoded.GetValue();
  if (name.empty() || name.find('\0') != std::string::npos || HoldsEscape(name) ||
      IsAbsolute(name)) {
    return std::nullopt;
  }
  auto pieces = Joined(name);
  if (!pieces) return std::nullopt;
  std::error_code error;
  // canonical fails when the folder does not exist, and then no file is named.
  const std::filesystem::path base = std::filesystem::canonical(folder, error);
  if (error) return std::nullopt;
  // Accepts a path whose last parts do not exist, so a result does not prove that the file is
  // there.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(base / pieces->first, error);
  if (error || !Inside(resolved, base)) return std::nullopt;
  return DiskFile{std::move(pieces->second), std::move(resolved)};
}
