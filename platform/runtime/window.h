// A window of the runtime, made from its definition, with numbered controls bound to the
// program's variables and an event loop of its own on the thread that opened it. Every member
// runs on that thread (the window thread), except where it says otherwise; other threads reach a
// window through PostEvent and the screen reports of screen_input.h.
//
// A window opened while another window of its thread is open is modal over it: the other waits,
// its events kept, until this one closes. The loop hands each event to the handler; unless the
// handler answers kAnswerConsumed the window then does its own action for the event (a close
// request closes, a tab change switches, a button with the standard close action closes, Esc
// closes), and after every event it redisplays every control from its variable. A control's
// widget is written only when its variable changed since it was last displayed or updated, so
// what the user is typing is never overwritten by a redisplay.
//
// Accepted events that come from the screen copy the control's screen value into its variable
// before the handler sees them: an entry or text box left after an edit, Enter in an entry when
// the window has no default button, a check box toggled, a list row chosen. A button pressed
// copies nothing. Posted accepted events (Post, PostEvent) copy nothing: the handler copies with
// Update when it wants the screen's value.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/any_value.h"
#include "platform/runtime/window_definition.h"
#include "platform/runtime/window_events.h"
#include "platform/win32/window_types.h"

namespace runtime {

struct WindowState;

class Window {
 public:
  explicit Window(WindowDefinition definition);
  ~Window();  // closes the window when it is open
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Makes the window and its controls, shows them from their variables and shows the window.
  // False when it is open already.
  bool Open();
  bool IsOpen() const;
  // Removes the window and its controls; a running loop returns.
  void Close();

  // Answers kAnswerFatal when the handler did (the window is closed then) or the window was not
  // open, kAnswerGoOn when the window closed.
  using Handler = std::function<int(Window&)>;
  int Run(const Handler& handler);

  // The event being handled, its control, and for key events the key code and key state.
  int Event() const;
  int Field() const;
  int KeyCode() const;
  int KeyState() const;
  // Clearing the key code (0) drops the window's own action for the key.
  void SetKeyCode(int key_code);

  // Queues an event for this window's loop; events posted before the loop starts are kept and
  // follow the window-opened event. From another thread this is PostEvent.
  void Post(int event, int control = 0);
  // Gives a control the focus; a tab becomes its sheet's current tab (Select(sheet, tab) does the
  // same); with a row, a list selects it. No event follows a selection made by the program.
  void Select(int control, int row = 0);
  // Shows controls from their variables: all (0), or one.
  void Display(int control = 0);
  // Copies what controls show into their variables: all (0), or one.
  void Update(int control = 0);
  // `last` 0: the one control.
  void Hide(int control, int last = 0);
  void Unhide(int control, int last = 0);

  // Properties by number (window_properties.h); control 0 is the window. `index` picks an alert
  // slot.
  AnyValue Property(int control, int property, int index = 0) const;
  void SetProperty(int control, int property, const AnyValue& value, int index = 0);

  // What the control shows now, typing included (without Update).
  std::string ScreenText(int control) const;
  // A list's selected row (0: none), or a sheet's current tab number.
  int Choice(int control) const;
  int Focus() const;
  // The number of the control named `name` ("?CEFURL"); 0 when there is none.
  int ControlNumber(std::string_view name) const;

  // Any thread, once open: the window's handle (also the client-area window).
  HWND Handle() const;
  HWND ControlHandle(int control) const;

 private:
  friend struct WindowState;
  std::unique_ptr<WindowState> state_;
};

// Any thread. Queues an event for the window of `window`; false when there is no such window.
bool PostEvent(HWND window, int event, int control = 0);
// Any thread. Queues an event for the window that is active on runtime thread `thread`.
bool PostEventToThread(int thread, int event, int control = 0);
// Any thread. The window that is active on runtime thread `thread` (the last one opened there that
// is still open), or nullptr.
HWND ActiveWindowOfThread(int thread);
// The calling thread's active window (the last one opened that is still open), or nullptr.
HWND ActiveWindow();
// The calling thread's active window object, or nullptr.
Window* CurrentWindow();

}  // namespace runtime
