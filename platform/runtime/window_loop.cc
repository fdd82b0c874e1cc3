// The window's event loop: events from the program, from other threads and from the screen, and
// the window's own action for each.
#include <algorithm>

#include "platform/runtime/key_codes.h"
#include "platform/runtime/window_state.h"
#include "platform/win32/messages.h"
#include "platform/win32/thread_id.h"
#include "platform/win32/window_geometry.h"

namespace runtime {
namespace {

using Kind = ScreenNotice::Kind;

// A hot key moves the focus to these kinds; for the others it queues an accepted event.
bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::Entry || kind == ControlKind::TextBox || kind == ControlKind::List;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The map goes from alert slot to key code, so the key is searched among the values.
bool IsAlerted(const std::map<int, int>& alerts, int key_code) {
  return std::any_of(alerts.begin(), alerts.end(),
                     [key_code](const auto& slot) { return slot.second == key_code; });
}

}  // namespace

void WindowState::Push(PendingEvent event) { events.push_back(event); }

// Queues the accepted event for an edited control that loses the focus. The variable is filled
// later, when Run takes the event, from what the screen shows then.
void WindowState::Leave(int control) {
  ControlState* c = Find(control);
  if (c != nullptr && c->edited)
    Push({.event = kEventAccepted, .control = control, .from_screen = true});
}

// Brings the model up to date with the screen's reports and turns them into queued events; no
// handler runs here. Reports naming a control that isn't found change nothing, and those made
// against an older generation of text or rows are dropped.
void WindowState::TakeScreenReports() {
  for (ScreenNotice& notice : inbox->Take()) {
    ControlState* c = Find(notice.control);
    switch (notice.kind) {
      case Kind::Edited: {
        if (c == nullptr || notice.generation != c->generation) break;  // the program wrote since
        std::string limited = Limited(*c, notice.text);
        if (limited != notice.text) SetScreen(*c, limited);  // too long: the screen shows it cut
        c->screen = std::move(limited);
        // Must follow SetScreen, which clears the flag; a cut text is still an edit.
        c->edited = true;
        break;
      }
      case Kind::Toggled:
        if (c == nullptr || notice.generation != c->generation) break;
        c->screen = std::string(1, notice.number != 0 ? '1' : '0');
        Push({.event = kEventAccepted, .control = c->Number(), .from_screen = true});
        break;
      case Kind::Pressed:
        if (c != nullptr && !c->disabled) Push({.event = kEventAccepted, .control = c->Number()});
        break;
      case Kind::RowSelected:
        // With other rows in the list by now, the number could mean a different record. Reporting
        // the current row again is no new selection.
        if (c == nullptr || notice.generation != c->rows_generation || notice.number == c->choice)
          break;
        c->choice = notice.number;
        Push({.event = kEventNewSelection, .control = c->Number()});
        break;
      case Kind::RowChosen:
        if (c == nullptr || notice.generation != c->rows_generation) break;
        c->choice = notice.number;
        Push({.event = kEventAccepted, .control = c->Number(), .from_screen = true});
        break;
      case Kind::TabChanging:
        // The choice stays on the old tab for now. OwnAction switches it after the handler, which
        // can prevent the switch by answering kAnswerConsumed.
        if (c != nullptr && notice.number != c->choice) {
          Push({.event = kEventTabChanging, .control = c->Number(), .tab = notice.number});
        }
        break;
      case Kind::Key: {
        SetCurrentKeyState(notice.state);
        int key = notice.number;
        int field = c != nullptr ? c->Number() : 0;
        // The first enabled control in table order wins when several share a hot key.
        auto hot = std::find_if(controls.begin(), controls.end(),
                                [key](const ControlState& h) { return h.hot_key == key && !h.disabled; });
        // Alerts come before hot keys, and both before the window's own action. An alerted Esc or
        // Enter still gets its own action, but after the handler.
        if (IsAlerted(window_alerts, key) || (c != nullptr && IsAlerted(c->alerts, key))) {
          Push({.event = kEventAlertKey,
                .control = field,
                .key_code = key,
                .key_state = notice.state});
        } else if (hot != controls.end()) {
          if (TakesFocus(hot->Kind())) {
            Select(hot->Number());
          } else {
            Push({.event = kEventAccepted, .control = hot->Number()});
          }
        } else {
          OwnKeyAction(key);
        }
        break;
      }
      case Kind::Activated:
        // With a default button only the button's event is queued; an edited entry keeps its edit
        // on the screen, flagged as before.
        if (int button = DefaultButton()) {
          Push({.event = kEventAccepted, .control = button});
        } else if (c != nullptr && c->edited) {
          Push({.event = kEventAccepted, .control = c->Number(), .from_screen = true});
        }
        break;
      case Kind::Focused:
        // Also ends the echo of a focus set by Select, which has already stored the new focus.
        if (notice.control == focus) break;
        // Before the focus moves, so the order is fixed: going from edited entry 2 to control 3
        // queues accepted for 2, then selected for 3.
        Leave(focus);
        focus = notice.control;
        if (focus != 0) Push({.event = kEventSelected, .control = focus});
        break;
      case Kind::Placed: {
        maximized = notice.maximized;
        minimized = notice.minimized;
        RECT before{};
        // The old rectangle has to be read before SetWindowPos replaces it, to tell a move from a
        // resize.
        GetWindowRect(handle, &before);
        // Maximizing and minimizing change just the flags; the logical window keeps its normal
        // rectangle and no event follows.
        if (maximized || minimized || SameRect(before, notice.rect)) break;
        SetWindowPos(handle, nullptr, notice.rect.left, notice.rect.top,
                     notice.rect.right - notice.rect.left, notice.rect.bottom - notice.rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // A change of size counts as sized even when the position changed too, as when the left
        // edge is dragged.
        bool sized = before.right - before.left != notice.rect.right - notice.rect.left ||
                     before.bottom - before.top != notice.rect.bottom - notice.rect.top;
        Push({.event = sized ? kEventSized : kEventMoved});
        break;
      }
      case Kind::Close:
        Push({.event = kEventCloseWindow});
        break;
    }
  }
}

// Queues the same events in the same order as a focus change by the user, then tells the display.
// A control that already has the focus, or doesn't exist, is ignored.
void WindowState::Select(int control) {
  if (control == focus || Find(control) == nullptr) return;
  Leave(focus);
  focus = control;
  Push({.event = kEventSelected, .control = control});
  Tell({.what = ControlChange::What::Focus, .control = control});
}

// Runs at once for a key that is neither alerted nor hot, and after the handler for an alerted
// one. It only queues events, so the handler can still refuse the close or the button.
void WindowState::OwnKeyAction(int key_code) {
  if (key_code == kKeyEsc) {
    Push({.event = kEventCloseWindow});
  } else if (key_code == kKeyEnter) {
    if (int button = DefaultButton()) Push({.event = kEventAccepted, .control = button});
  }
}

// Run calls this after the handler, unless the answer was kAnswerConsumed.
void WindowState::OwnAction(const PendingEvent& event, Window& window) {
  ControlState* c = Find(event.control);
  switch (event.event) {
    case kEventCloseWindow:
      window.Close();
      break;
    case kEventAccepted:
      if (c != nullptr && c->Kind() == ControlKind::Button && c->definition->std_close) {
        // Queued instead of closing here, so the handler also sees the close request and may
        // consume it.
        Push({.event = kEventCloseWindow});
      }
      break;
    case kEventAlertKey:
      // Reads `current`, not `event`: the event was copied before the handler ran and would miss a
      // SetKeyCode(0).
      if (current.key_code != 0) OwnKeyAction(current.key_code);
      break;
    case kEventTabChanging:
      if (c != nullptr && Find(event.tab) != nullptr) {
        // Set before ApplyVisibility, which decides from the choice which tab's controls show.
        c->choice = event.tab;
        ApplyVisibility();
        Tell({.what = ControlChange::What::Choice, .control = c->Number(), .number = c->choice});
        Push({.event = kEventNewSelection, .control = c->Number()});
      }
      break;
    default:
      break;
  }
}

// Handles one event per pass: copy the screen value if the event asks for it, call the handler, do
// the window's own action, redisplay. With no events queued it waits for a Windows message and
// looks again. It ends when the window closes, whoever closed it; events still queued are not
// handled.
int Window::Run(const Handler& handler) {
  WindowState& s = *state_;
  if (!s.open) return kAnswerFatal;
  // At the front, ahead of whatever was posted before the loop started.
  s.events.push_front({.event = kEventOpenWindow});
  while (s.open) {
    if (s.events.empty()) {
      MSG msg;
      // Messages sent from other threads are delivered inside GetMessageA, and code they run may
      // call Post; the flag tells Post to wake this wait.
      s.waiting = true;
      const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      s.waiting = false;
      // This call has used up the quit message, so it is posted again, or an outer loop on the
      // thread would wait on.
      if (got == FALSE) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // for the loops outside
        Close();
        return kAnswerFatal;
      }
      DispatchMessageA(&msg);
      continue;
    }
    // Copied and removed first, since the handler may queue more events or run other code that
    // touches the queue.
    PendingEvent event = s.events.front();
    s.events.pop_front();
    s.current = event;
    if (event.event == kEventAccepted) {
      if (ControlState* c = s.Find(event.control)) {
        // Before the handler, so it finds the new value in the variable.
        if (event.from_screen) s.UpdateControl(*c);
        // Cleared for posted events as well; leaving the control afterwards queues no second
        // accepted event unless it is edited again.
        c->edited = false;
      }
    }
    int answer = handler(*this);
    if (answer == kAnswerFatal) {
      Close();
      return kAnswerFatal;
    }
    if (answer != kAnswerConsumed) s.OwnAction(event, *this);
    // The handler or the own action may have closed the window, and then there is nothing to show.
    if (s.open) Display();
  }
  return kAnswerGoOn;
}

int Window::Event() const { return state_->current.event; }
int Window::Field() const { return state_->current.control; }
int Window::KeyCode() const { return state_->current.key_code; }
int Window::KeyState() const { return state_->current.key_state; }
void Window::SetKeyCode(int key_code) { state_->current.key_code = key_code; }

void Window::Post(int event, int control) {
  WindowState& s = *state_;
  // Only an open window belongs to a thread; before that the event goes straight into the queue.
  if (s.open && s.thread != GetCurrentThreadId()) {
    PostEvent(s.handle, event, control);
    return;
  }
  s.Push({.event = event, .control = control});
  // Posted from a message sent to this thread while its loop waits: the loop must look again.
  if (s.waiting) PostMessageA(s.handle, WM_NULL, 0, 0);
}

// What happens depends on the kind: a sheet with a tab number switches tabs, a list with a row
// selects it without moving the focus, a tab becomes current, and anything else, including a sheet
// or list with row 0, gets the focus.
void Window::Select(int control, int row) {
  WindowState& s = *state_;
  ControlState* c = s.Find(control);
  if (c == nullptr) return;
  if (c->Kind() == ControlKind::Sheet && row != 0) {
    Select(row);  // a sheet's selection is its tab
  } else if (c->Kind() == ControlKind::List && row > 0) {
    // A row past the end selects the last one: row 9 of 4 gives 4, and an empty list gives 0.
    c->choice = std::min<int>(row, static_cast<int>(c->rows.size()));
    s.Tell({.what = ControlChange::What::Choice, .control = control, .number = c->choice});
  } else if (c->Kind() == ControlKind::Tab) {
    ControlState* sheet = s.Find(c->numbered.parent);
    if (sheet == nullptr) return;
    // Switches at once with no kEventTabChanging, so the handler has no say in it, unlike a switch
    // by the user.
    sheet->choice = control;
    s.ApplyVisibility();
    s.Tell({.what = ControlChange::What::Choice, .control = sheet->Number(), .number = control});
  } else {
    s.Select(control);
  }
}

}  // namespace runtime
