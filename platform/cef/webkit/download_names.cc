/*
 * Turns a suggested name into a full path at which nothing was found. SafeDownloadName first
 * reduces the suggestion to a bare name, then UniqueDownloadPath joins it to the folder and probes
 * numbered variants. Both use Split and Fit, so that shortening takes bytes from the stem and
 * keeps the extension. The file itself is not created here.
 */
#include "platform/cef/webkit/download_names.h"

#include <errno.h>
#include <glib.h>
#include <glib/gstdio.h>

#include "platform/glib/unique_ptr.h"

namespace cef_webkit {
namespace {

constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxExtensionBytes = 32;
constexpr int kMaxNumber = 9999;

// `text` cut to at most `bytes` bytes, not inside a UTF-8 sequence.
std::string_view CutUtf8(std::string_view text, std::size_t bytes) {
  // Returning early keeps text[bytes] in range below. That is the first byte left out: while it
  // continues a sequence, the cut moves back. A three-byte "aé" limited to 2 is thus cut at 1,
  // leaving "a".
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

struct NameParts {
  std::string_view stem;
  std::string_view extension;  // with its dot, or empty
};

// Splits at the last dot, so "a.tar.gz" gives "a.tar" and ".gz". A tail of more than 32 bytes, dot
// included, stays in the stem, where Fit can shorten it. The parts are views into `name`, which
// must outlive them.
NameParts Split(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || name.size() - dot > kMaxExtensionBytes)
    return {name, {}};
  return {name.substr(0, dot), name.substr(dot)};
}

// stem + suffix + extension, the stem cut so that the whole fits a file name.
std::string Fit(NameParts parts, std::string_view suffix) {
  // This unsigned subtraction cannot wrap: the longest suffix, " (9999)", has 7 bytes and the
  // extension at most 32, which leaves at least 216 for the stem.
  std::size_t room = kMaxNameBytes - suffix.size() - parts.extension.size();
  std::string name(CutUtf8(parts.stem, room));
  name.append(suffix).append(parts.extension);
  return name;
}

bool Taken(const std::string& path) {
  GStatBuf status;
  // Anything there, a dangling link included, or a path that cannot be checked, is taken.
  return g_lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

bool IsFolder(const char* path) {
  return path != nullptr && *path != '\0' && g_file_test(path, G_FILE_TEST_IS_DIR);
}

}  // namespace

std::string SafeDownloadName(std::string_view suggested) {
  // Comes first because CutUtf8 relies on well-formed sequences. A replaced byte can make the name
  // longer, so the length is limited only at the end.
  glib::UniquePtr<char> valid(g_utf8_make_valid(suggested.data(), suggested.size()));
  std::string_view name(valid.get());
  if (std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);

  std::string bare;
  for (char c : name) {
    unsigned char byte = static_cast<unsigned char>(c);
    bare.push_back(byte < 0x20 || byte == 0x7F ? '_' : c);
  }
  // "..." has nothing left after this step and becomes "download", while ".. report.pdf " ends up
  // as "report.pdf".
  std::size_t first = bare.find_first_not_of(". \t");
  bare = first == std::string::npos ? std::string() : bare.substr(first);
  while (!bare.empty() && (bare.back() == ' ' || bare.back() == '\t')) bare.pop_back();
  if (bare.empty()) return "download";
  return Fit(Split(bare), {});
}

std::string ChooseDownloadFolder(const char* xdg_download_dir, const char* home_dir) {
  if (xdg_download_dir != nullptr && *xdg_download_dir != '\0' &&
      (IsFolder(xdg_download_dir) || g_mkdir_with_parents(xdg_download_dir, 0700) == 0))
    return xdg_download_dir;
  if (IsFolder(home_dir)) return home_dir;
  glib::UniquePtr<char> current(g_get_current_dir());
  return current.get();
}

std::string DownloadFolder() {
  return ChooseDownloadFolder(g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD), g_get_home_dir());
}

std::string UniqueDownloadPath(std::string_view folder, std::string_view name) {
  std::string base(folder);
  if (base.empty() || base.back() != '/') base.push_back('/');
  std::string path = base + std::string(name);
  if (!Taken(path)) return path;
  NameParts parts = Split(name);
  // Each round starts again from the original parts, so suffixes do not pile up: with "a.txt" and
  // "a (1).txt" taken, the result is "a (2).txt".
  for (int number = 1; number <= kMaxNumber; ++number) {
    path = base + Fit(parts, " (" + std::to_string(number) + ")");
    if (!Taken(path)) return path;
  }
  return {};
}

std::string DownloadPathFor(std::string_view suggested) {
  return UniqueDownloadPath(DownloadFolder(), SafeDownloadName(suggested));
}

}  // namespace cef_webkit
