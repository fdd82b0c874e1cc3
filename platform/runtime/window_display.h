// The display that draws the runtime's windows (the GUI thread installs one). The runtime calls
// it on the window thread and never waits for it: a display queues what it is told and draws it
// in its own time, in the order told. Without a display, windows live in the model alone.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/fonts.h"
#include "platform/runtime/window_definition.h"
#include "platform/win32/window_types.h"

namespace runtime {

// A key the display hands to the window instead of the control: an alert or a hot key.
struct RoutedKey {
  int control = 0;  // alerts: the control (0: the whole window); hot keys: the control it serves
  int key_code = 0;
  bool hot = false;
};

struct ControlView {
  int number = 0;
  int parent = 0;
  ControlKind kind = ControlKind::Prompt;
  HWND handle = nullptr;  // the control's own logical window; none for tabs
  std::string caption{};
  std::string screen{};  // what it shows: text, "1"/"0" for a check box
  unsigned generation = 0;
  std::string tip{};
  std::string icon_path{};  // empty: no icon, or the file was not found
  Font font{};
  bool read_only = false;
  bool disabled = false;
  bool masked = false;
  int max_length = 0;  // bytes; 0: no limit
  int choice = 0;      // list row or sheet's tab number
  int progress = 0;
  std::vector<int> column_widths{};  // pixels
  std::vector<std::string> headings{};
  std::vector<std::vector<std::string>> rows{};
  unsigned rows_generation = 0;
};

struct WindowView {
  HWND window = nullptr;
  HWND owner = nullptr;  // the window of the same thread it is modal over; none for a first window
  unsigned thread = 0;   // the owner thread's id: windows of one thread share their modality
  std::string caption{};
  Font font{};
  bool system_menu = true;
  bool resizable = false;
  std::string icon_path{};
  std::vector<ControlView> controls{};
  std::vector<RoutedKey> keys{};
};

struct ControlChange {
  enum class What {
    Text,
    Caption,
    ReadOnly,
    Disable,
    Tip,
    Icon,
    Rows,
    Choice,
    Progress,
    Focus,
    Keys,
    Maximize,
    Iconize
  };
  What what = What::Text;
  int control = 0;  // 0: the window
  std::string text{};
  int number = 0;
  unsigned generation = 0;
  std::vector<std::vector<std::string>> rows{};
  std::vector<RoutedKey> keys{};
};

class WindowDisplay {
 public:
  virtual ~WindowDisplay() = default;
  virtual void Opened(WindowView view) = 0;
  virtual void Changed(HWND window, ControlChange change) = 0;
  virtual void Closed(HWND window) = 0;
  // The part of the screen windows are placed in.
  virtual RECT WorkArea() = 0;
};

// Any thread; nullptr: none.
void SetWindowDisplay(WindowDisplay* display);
WindowDisplay* CurrentWindowDisplay();

}  // namespace runtime
