/*
 * Opens and closes a program window and turns messages sent to it into entries of its event queue.
 * Open builds the control states from the definition, creates the logical windows, then enters the
 * window in the inbox table, the thread's own list and the table by thread number. WindowProcedure
 * finds the state through the thread's list, so messages become events just while the window is in
 * it. PostEvent and PostEventToThread reach the same queue from other threads. Close removes those
 * entries and must run on the thread that called Open.
 */
#include "platform/runtime/window.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/runtime/icon_files.h"
#include "platform/runtime/thread_number.h"
#include "platform/runtime/window_state.h"
#include "platform/win32/messages.h"
#include "platform/win32/thread_id.h"
#include "platform/win32/thread_queue.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/windows.h"

namespace runtime {
namespace {

constexpr char kWindowClass[] = "OrvaltRuntimeWindow";
constexpr char kControlClass[] = "OrvaltRuntimeControl";

// The calling thread's open windows, in the order they were opened.
thread_local std::vector<WindowState*> open_windows;

// Every thread's open windows by runtime thread number, for posts to a thread.
struct ThreadWindows {
  // Guards by_thread, whose lists run from first to last opened; a thread without windows has no
  // entry.
  std::mutex mutex;
  std::map<int, std::vector<HWND>> by_thread;
};

ThreadWindows& AllThreadWindows() {
  static auto* windows = new ThreadWindows();
  return *windows;
}

// Misses a window during its CreateWindowExA call and after Close has removed it; the message then
// gets the default handling.
WindowState* OpenWindowOf(HWND hwnd) {
  for (WindowState* state : open_windows) {
    if (state->handle == hwnd) return state;
  }
  return nullptr;
}

LRESULT WindowProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (WindowState* state = OpenWindowOf(hwnd)) {
    switch (message) {
      case kMessagePostedEvent:
        state->Push({.event = static_cast<int>(wparam), .control = static_cast<int>(lparam)});
        return 1;
      case kMessageScreen:
        state->TakeScreenReports();
        return 1;
      // Closing is left to the program: the event is queued and the window stays until Close is
      // called.
      case WM_CLOSE:
        state->Push({.event = kEventCloseWindow});
        return 0;
      case WM_SETFOCUS:
        state->Push({.event = kEventGainFocus});
        return 0;
      case WM_KILLFOCUS:
        state->Push({.event = kEventLoseFocus});
        return 0;
      default:
        break;
    }
  }
  // DefWindowProcA answers WM_CLOSE by destroying the window, so that message is kept from it.
  return message == WM_CLOSE ? 0 : DefWindowProcA(hwnd, message, wparam, lparam);
}

// A control's logical window: a plain window that may be subclassed and given properties.
LRESULT ControlProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return message == WM_CLOSE ? 0 : DefWindowProcA(hwnd, message, wparam, lparam);
}

void RegisterClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSA window_class{0, &WindowProcedure, kWindowClass};
    RegisterClassA(&window_class);
    WNDCLASSA control_class{0, &ControlProcedure, kControlClass};
    RegisterClassA(&control_class);
  });
}

RECT WorkArea() {
  WindowDisplay* display = CurrentWindowDisplay();
  return display != nullptr ? display->WorkArea() : RECT{0, 0, 1024, 768};
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

ControlState* WindowState::Find(int number) {
  auto it = std::find_if(controls.begin(), controls.end(),
                         [number](const ControlState& c) { return c.Number() == number; });
  return it != controls.end() ? &*it : nullptr;
}

const ControlState* WindowState::Find(int number) const {
  return const_cast<WindowState*>(this)->Find(number);
}

// Offset for a control's pixel rectangle: with a toolbar 40 pixels high, an ordinary control gets
// {0, 40}, the toolbar itself {0, 0}, and a control placed in the toolbar gets the toolbar's own
// corner.
POINT WindowState::Origin(const ControlState& c) const {
  if (c.Kind() == ControlKind::Toolbar) return {0, 0};
  if (c.numbered.in_toolbar) return {toolbar_x, toolbar_y};
  return {0, toolbar_height};
}

int WindowState::DefaultButton() const {
  for (const ControlState& control : controls) {
    if (control.Kind() == ControlKind::Button && control.definition->default_button)
      return control.Number();
  }
  return 0;
}

Window::Window(WindowDefinition definition)
    : state_(std::make_unique<WindowState>(std::move(definition))) {
  state_->window = this;
}

Window::~Window() { Close(); }

bool Window::Open() {
  WindowState& s = *state_;
  if (s.open) return false;
  RegisterClasses();
  s.thread = GetCurrentThreadId();
  s.thread_number = ThreadNumber();
  // Read before this window joins open_windows, so it names the latest window still open on this
  // thread, or nullptr.
  s.owner = ActiveWindow();
  s.caption = s.definition.caption;
  s.controls.clear();
  for (const NumberedControl& numbered : NumberControls(s.definition)) {
    const ControlDefinition& d = *numbered.definition;
    // A max_length not above zero falls back to the capacity of the control's variable.
    ControlState c{
        .numbered = numbered,
        .definition = &d,
        .hidden = d.hidden,
        .read_only = d.read_only,
        .caption = d.caption,
        .tip = d.tip,
        .icon = d.icon,
        .hot_key = d.hot_key,
        .max_length = d.max_length > 0 ? d.max_length : static_cast<int>(d.variable.Capacity())};
    int slot = 1;
    for (int key : d.alerts) c.alerts[slot++] = key;
    // The first toolbar with a height sets the offsets; they must be known before Origin places
    // the controls below.
    if (d.kind == ControlKind::Toolbar && s.toolbar_height == 0) {
      s.toolbar_height = PixelsDown(d.at.height);
      s.toolbar_x = PixelsAcross(d.at.x);
      s.toolbar_y = PixelsDown(d.at.y);
    }
    s.controls.push_back(std::move(c));
  }
  // Runs after the list is complete, since a sheet starts on the first tab whose parent it is, or
  // on 0 without tabs.
  for (ControlState& c : s.controls) {
    if (c.Kind() == ControlKind::Sheet) {
      auto first_tab =
          std::find_if(s.controls.begin(), s.controls.end(), [&](const ControlState& t) {
            return t.numbered.parent == c.Number() && t.Kind() == ControlKind::Tab;
          });
      c.choice = first_tab != s.controls.end() ? first_tab->Number() : 0;
    }
  }

  RECT area = s.definition.centered ? WorkArea() : RECT{};
  int width = PixelsAcross(s.definition.at.width);
  int height = PixelsDown(s.definition.at.height) + s.toolbar_height;
  // A window 400 wide in an area from 0 to 1024 starts at 312; the height centred below includes
  // the toolbar.
  int x = s.definition.centered ? area.left + (Width(area) - width) / 2
                                : PixelsAcross(s.definition.at.x);
  int y = s.definition.centered ? area.top + (Height(area) - height) / 2
                                : PixelsDown(s.definition.at.y);
  s.handle = CreateWindowExA(0, kWindowClass, s.caption.c_str(), 0, x, y, width, height, nullptr,
                             nullptr, nullptr, nullptr);
  if (s.handle == nullptr) return false;
  for (ControlState& c : s.controls) {
    if (c.Kind() == ControlKind::Tab) continue;
    const ControlDefinition& d = *c.definition;
    POINT origin = s.Origin(c);
    RECT r = PixelRect(d.at, origin.x, origin.y);
    c.handle = CreateWindowExA(0, kControlClass, d.name.c_str(), WS_CHILD, r.left, r.top, Width(r),
                               Height(r), s.handle, nullptr, nullptr, nullptr);
  }
  // Entered in the tables before Display and ApplyVisibility, so messages and reports that arrive
  // from here on find the state.
  s.open = true;
  s.inbox = std::make_shared<ScreenInbox>(s.handle);
  RegisterInbox(s.handle, s.inbox);
  open_windows.push_back(&s);
  {
    ThreadWindows& all = AllThreadWindows();
    std::scoped_lock lock(all.mutex);
    all.by_thread[s.thread_number].push_back(s.handle);
  }
  Display();
  s.ApplyVisibility();
  if (WindowDisplay* display = CurrentWindowDisplay()) display->Opened(s.View());
  s.shown = true;
  ShowWindow(s.handle, SW_SHOW);
  return true;
}

bool Window::IsOpen() const { return state_->open; }

// Does nothing on a window that is not open, so the destructor can call it whether or not the
// program already did.
void Window::Close() {
  WindowState& s = *state_;
  if (!s.open) return;
  if (WindowDisplay* display = CurrentWindowDisplay()) display->Closed(s.handle);
  UnregisterInbox(s.handle);
  std::erase(open_windows, &s);
  {
    ThreadWindows& all = AllThreadWindows();
    std::scoped_lock lock(all.mutex);
    std::vector<HWND>& windows = all.by_thread[s.thread_number];
    std::erase(windows, s.handle);
    if (windows.empty()) all.by_thread.erase(s.thread_number);
  }
  // By now the window is out of open_windows, so messages that DestroyWindow sends add no events
  // to it.
  DestroyWindow(s.handle);
  s.open = false;
  s.shown = false;
  s.events.clear();
  // A loop waiting for a message (Close came in a sent message) must see that it ended.
  win32_detail::CurrentThreadQueue().DeliverPosted({nullptr, WM_NULL, 0, 0, 0, {0, 0}});
}

HWND Window::Handle() const { return state_->handle; }

HWND Window::ControlHandle(int control) const {
  const ControlState* c = state_->Find(control);
  return c != nullptr ? c->handle : nullptr;
}

// Numbers the definition anew rather than reading controls, so it answers before Open too; 0 for
// an unknown name, the first match for a repeated one.
int Window::ControlNumber(std::string_view name) const {
  for (const NumberedControl& numbered : NumberControls(state_->definition)) {
    if (numbered.definition->name == name) return numbered.number;
  }
  return 0;
}

// Event and control travel in wParam and lParam, and WindowProcedure unpacks them on the window's
// own thread.
bool PostEvent(HWND window, int event, int control) {
  return PostMessageA(window, kMessagePostedEvent, static_cast<WPARAM>(event),
                      static_cast<LPARAM>(control)) != FALSE;
}

bool PostEventToThread(int thread, int event, int control) {
  HWND target = ActiveWindowOfThread(thread);
  return target != nullptr && PostEvent(target, event, control);
}

// The window the thread opened last among those still open; unlike ActiveWindow it can be asked
// about another thread.
HWND ActiveWindowOfThread(int thread) {
  ThreadWindows& all = AllThreadWindows();
  std::scoped_lock lock(all.mutex);
  auto it = all.by_thread.find(thread);
  return it == all.by_thread.end() || it->second.empty() ? nullptr : it->second.back();
}

HWND ActiveWindow() { return open_windows.empty() ? nullptr : open_windows.back()->handle; }

Window* CurrentWindow() { return open_windows.empty() ? nullptr : open_windows.back()->window; }

}  // namespace runtime
