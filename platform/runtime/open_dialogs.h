// The dialogs that are open now (message boxes, file dialogs), so that they can be answered as
// their user would answer them: by tests, and by anything that drives windows. The drawers
// register each dialog while it is shown. Any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

struct OpenDialog {
  enum class Kind { Message, File };
  int id = 0;
  Kind kind = Kind::Message;
  unsigned thread = 0;  // the id of the thread that waits for it
  std::string caption{};
  std::string text{};
};

std::vector<OpenDialog> OpenDialogs();
// A message box: presses `button`. False when the dialog is no longer open.
bool AnswerDialog(int id, unsigned button);
// A file dialog: chooses `path`, or cancels with an empty path.
bool ChooseInDialog(int id, std::string_view path);

// For drawers: `answer(button, path)` does what the user would; it may be called from any thread.
int RegisterOpenDialog(OpenDialog dialog,
                       std::function<void(unsigned button, std::string path)> answer);
void UnregisterOpenDialog(int id);

}  // namespace runtime
