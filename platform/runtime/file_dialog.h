// The runtime's file dialogs: choose a file to open or a name to save under. Masks come in pairs
// of a name and its patterns, separated by "|": "Png|*.png|All Files|*.*", "HTML|*.htm*";
// several patterns of one name are separated by ";". Patterns match without regard to case.
// Until a window layer installs a drawer, every dialog is cancelled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/bound_variable.h"

namespace runtime {

// Flag bits of a file dialog. The open dialogs of the program pass 12h, its save dialog 93h.
inline constexpr unsigned kFileSave = 0x01;        // a save dialog (else open)
inline constexpr unsigned kFileKeepFolder = 0x02;  // the current folder is kept (it always is)
inline constexpr unsigned kFileNoError = 0x04;     // no message for a name that cannot be used
inline constexpr unsigned kFileMultiple = 0x08;    // several files may be chosen (the first counts)
inline constexpr unsigned kFileLongNames = 0x10;   // long file names (always so here)
inline constexpr unsigned kFileFolder = 0x20;      // choose a folder
inline constexpr unsigned kFileAddExtension = 0x80;  // a saved name without one gets the mask's

struct FileMask {
  std::string name;
  std::vector<std::string> patterns;
};

std::vector<FileMask> ParseFileMasks(std::string_view masks);

struct FileDialogRequest {
  std::string_view title;
  std::vector<FileMask> masks;
  unsigned flags = 0;
  std::string_view file;  // the name the dialog starts with
};

// Shows the dialog on the calling thread and answers the chosen path, or false when cancelled.
using FileDialogDrawer = bool (*)(const FileDialogRequest& request, std::string* chosen);
void SetFileDialogDrawer(FileDialogDrawer drawer);

// Shows a file dialog that starts with `file`'s name. When a file is chosen, `file` receives its
// path and the answer is true. When the dialog is cancelled, `file` is left as it was, or emptied
// with `clear_on_cancel`. The current folder is the same afterwards in either case.
bool FileDialog(std::string_view title, const Variable& file, std::string_view masks,
                unsigned flags, bool clear_on_cancel = false);

// The path with the extension of `mask`'s first pattern ("*.htm*" gives ".htm") when its name
// has none.
std::string WithMaskExtension(std::string path, const FileMask& mask);

}  // namespace runtime
