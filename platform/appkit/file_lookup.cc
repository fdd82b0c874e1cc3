/*
 * Collects a title, flags and masks, and hands them to the runtime's file dialog each time a name
 * is asked for.
 */
#include "platform/appkit/file_lookup.h"

#include "platform/runtime/file_dialog.h"

namespace appkit {

void FileLookup::Init() {
  WindowTitle.clear();
  Flags = 0;
  ClearOnCancel = false;
  masks_.clear();
}

void FileLookup::SetMask(std::string_view name, std::string_view patterns) {
  // Two masks become "Web|*.htm|Text|*.txt".
  if (!masks_.empty()) masks_.push_back('|');
  masks_.append(name).append("|").append(patterns);
}

std::string FileLookup::Ask(std::string_view file) {
  std::string chosen(file);
  runtime::FileDialog(WindowTitle, runtime::Variable(chosen), masks_, Flags, ClearOnCancel);
  return chosen;
}

}  // namespace appkit
