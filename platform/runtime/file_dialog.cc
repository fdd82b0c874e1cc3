/*
 * Parses the mask text, runs the installed drawer and writes its answer into the caller's
 * variable. FileDialog builds the request from the variable's current text, restores the working
 * folder after the drawer returns and only then assigns the result. WithMaskExtension stands
 * apart: FileDialog does not call it, so a chosen name is stored as the drawer gave it.
 */
#include "platform/runtime/file_dialog.h"

#include <unistd.h>

#include <atomic>
#include <climits>

namespace runtime {
namespace {

std::atomic<FileDialogDrawer> drawer{nullptr};

// Empty parts are kept, so empty text gives one empty part. The parts are views and last only as
// long as the text behind them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

}  // namespace

std::vector<FileMask> ParseFileMasks(std::string_view masks) {
  std::vector<FileMask> parsed;
  if (masks.empty()) return parsed;
  std::vector<std::string_view> parts = Split(masks, '|');
  for (size_t i = 0; i < parts.size(); i += 2) {
    FileMask mask{std::string(parts[i]), {}};
    // A last name without a partner serves as its own pattern: "*.txt" alone gives a mask with
    // that name and that pattern.
    std::string_view patterns = i + 1 < parts.size() ? parts[i + 1] : parts[i];
    for (std::string_view pattern : Split(patterns, ';')) {
      if (!pattern.empty()) mask.patterns.emplace_back(pattern);
    }
    parsed.push_back(std::move(mask));
  }
  return parsed;
}

std::string WithMaskExtension(std::string path, const FileMask& mask) {
  size_t slash = path.find_last_of('/');
  // Only the part after the last slash is searched, so a dot in a folder's name does not count as
  // an extension.
  std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.find('.') != std::string_view::npos || mask.patterns.empty()) return path;
  const std::string& pattern = mask.patterns.front();
  size_t dot = pattern.find('.');
  if (dot == std::string::npos) return path;
  std::string extension = pattern.substr(dot);
  size_t wild = extension.find_first_of("*?");
  extension = extension.substr(0, wild);
  // Cut at its first wildcard, the "*.*" pattern leaves just ".", which is not added.
  return extension.size() > 1 ? path + extension : path;
}

void SetFileDialogDrawer(FileDialogDrawer new_drawer) { drawer.store(new_drawer); }

bool FileDialog(std::string_view title, const Variable& file, std::string_view masks,
                unsigned flags, bool clear_on_cancel) {
  // The request holds only a view of this string, so it must live until the drawer has returned.
  std::string start = file.Value().AsText();
  FileDialogRequest request{title, ParseFileMasks(masks), flags, start};
  std::string folder = CurrentFolder();
  std::string chosen;
  FileDialogDrawer current = drawer.load();
  // A drawer that answers true with an empty path counts as cancelled.
  bool ok = current != nullptr && current(request, &chosen) && !chosen.empty();
  if (!folder.empty() && CurrentFolder() != folder && ::chdir(folder.c_str()) != 0) {
    // The folder went away meanwhile: nothing to go back to.
  }
  if (ok) {
    file.Assign(AnyValue(std::string_view(chosen)));
  } else if (clear_on_cancel) {
    file.Assign(AnyValue(""));
  }
  return ok;
}

}  // namespace runtime
