// A file dialog set up once and asked many times: its title, its masks, its flags, and whether a
// cancelled dialog empties the name. The dialog is the runtime's: modal on the calling thread,
// and the current folder is the same afterwards. Made, used and destroyed on one thread.
#pragma once

#include <string>
#include <string_view>

namespace appkit {

class FileLookup {
 public:
  // Back to an open dialog without title, masks or flags.
  void Init();
  // Adds a mask: its name and its patterns ("*.htm;*.html").
  void SetMask(std::string_view name, std::string_view patterns);

  std::string WindowTitle;
  unsigned Flags = 0;  // runtime::kFile... bits
  bool ClearOnCancel = false;

  // Shows the dialog, starting from `file`. Answers the chosen path; when the dialog is cancelled,
  // `file` again, or an empty text with ClearOnCancel.
  std::string Ask(std::string_view file = {});

 private:
  std::string masks_;
};

}  // namespace appkit
