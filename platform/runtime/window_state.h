// Internal to platform/runtime: the state of an open window and of each of its controls.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/screen_inbox.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_display.h"

namespace runtime {

struct ControlState {
  NumberedControl numbered{};
  const ControlDefinition* definition = nullptr;
  HWND handle = nullptr;
  bool hidden = false;
  bool read_only = false;
  bool disabled = false;
  bool shown = false;  // the visibility last given to its logical window
  std::string caption{};
  std::string tip{};
  std::string icon{};
  std::string screen{};     // what it shows: the screen form of its text, "1"/"0", ...
  std::string displayed{};  // the screen form of its variable at the last Display or Update
  bool has_displayed = false;
  unsigned generation = 0;  // counts the program's writes of `screen`
  bool edited = false;      // typed into since it was last accepted
  int choice = 0;           // list row; sheet: the current tab's number
  std::vector<std::vector<std::string>> rows{};
  unsigned rows_generation = 0;
  int progress = 0;
  int hot_key = 0;
  int max_length = 0;           // bytes; 0: no limit
  std::map<int, int> alerts{};  // slot -> key code
  std::map<int, AnyValue> kept_properties{};

  ControlKind Kind() const { return definition->kind; }
  int Number() const { return numbered.number; }
};

struct PendingEvent {
  int event = 0;
  int control = 0;
  bool from_screen = false;  // an accepted event that copies the screen into the variable
  int key_code = 0;
  int key_state = 0;
  int tab = 0;  // tab changing: the tab asked for
};

struct WindowState {
  explicit WindowState(WindowDefinition d) : definition(std::move(d)) {}

  WindowDefinition definition{};
  std::vector<ControlState> controls{};  // table order
  std::map<int, int> window_alerts{};    // slot -> key code
  std::map<int, AnyValue> kept_properties{};
  Window* window = nullptr;  // the object this state belongs to
  HWND handle = nullptr;
  HWND owner = nullptr;
  unsigned thread = 0;
  int thread_number = 0;
  int toolbar_height = 0;  // pixels above the client area's controls
  int toolbar_x = 0;       // the toolbar's place: its controls' origin
  int toolbar_y = 0;
  bool open = false;
  bool waiting = false;  // the loop waits for a message (sent ones run meanwhile)
  bool shown = false;  // the display has the window; changes go to it from now on
  bool pixels = false;
  bool maximized = false;
  bool minimized = false;
  int focus = 0;
  std::string caption{};
  std::shared_ptr<ScreenInbox> inbox{};
  std::deque<PendingEvent> events{};
  PendingEvent current{};

  ControlState* Find(int number);
  const ControlState* Find(int number) const;
  int DefaultButton() const;

  // window_display_pass.cc
  void DisplayControl(ControlState& control);
  void UpdateControl(ControlState& control);
  void SetScreen(ControlState& control, std::string text);
  // `text` cut so that its bound form fits the control's maximum length.
  std::string Limited(const ControlState& control, std::string text) const;
  void ApplyVisibility();
  bool IsVisible(const ControlState& control) const;
  std::vector<RoutedKey> RoutedKeys() const;
  void Tell(ControlChange change);
  void TellKeys();
  WindowView View() const;
  // Where the control's designed rectangle counts from, in the window's pixels.
  POINT Origin(const ControlState& control) const;

  // window_loop.cc
  void Push(PendingEvent event);
  void TakeScreenReports();
  void Leave(int control);
  void Select(int control);
  void OwnKeyAction(int key_code);
  void OwnAction(const PendingEvent& event, Window& window);
};

}  // namespace runtime
