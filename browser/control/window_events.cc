// The control's side of its window: TakeEvent, and keeping the browser window over the region
// and in step with its visibility. Window thread.
#include <string>

#include "browser/control/cef_class.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/window_events.h"
#include "platform/runtime/window_properties.h"
#include "platform/win32/window_geometry.h"

namespace {

// The test is case-sensitive: "data:text/html" matches, "DATA:" does not. An address shorter than
// five characters is compared as it is.
bool IsDataAddress(std::string_view url) { return url.substr(0, 5) == "data:"; }

}  // namespace

// Answers 1 only while TryClose still needs time, and 0 in the other cases.
std::int32_t CEF_Class::TakeEvent() {
  if (window_ == nullptr) return 0;
  runtime::Window& window = *window_;
  // Visibility is compared before the event itself is handled, so the browser window follows its
  // parent on whatever event comes next. Hidden, set by Hide, keeps it from being shown again
  // here.
  const int visible = IsParentVisible();
  if (visible == 1 && Displayed == 0 && Hidden == 0) {
    _Show(1);
  } else if (visible == 0 && Displayed == 1) {
    _Show(0);
  }
  const int event = window.Event();
  const int field = window.Field();
  switch (event) {
    case runtime::kEventOpenWindow:
    case runtime::kEventResizeDone:
      // Posted, not called, so the resize happens in a later turn of the event loop.
      window.Post(ResizeBrowserEvent);
      break;
    case runtime::kEventGainFocus:
      Display();
      break;
    case ResizeBrowserEvent:
      Resize();
      break;
    case RequestShowSourceEvent:
      window.Post(ShowSourceEvent);
      break;
    case ShowSourceEvent:
      // Field 0 is accepted too, because the request above posts this event without naming a
      // control.
      if (field == Control || field == 0) {
        UpdateHtml();
        window.Display();
      }
      break;
    case runtime::kEventCloseWindow:
      Log("!!seeing close window");
      if (CreatedBrowser.load() == 0) {
        Log("no browser created, allow close");
      } else if (TryClose() == 0) {
        Log("TryClose wants some more time to close the browsers");
        // Leaves with 1 so that the caller can tell this close from one that may go on.
        return 1;
      } else {
        Log("try close returned true: allow close");
      }
      break;
    case AddressChangedEvent:
      // A Resize that came before the browser was ready left this flag set; it is tried again
      // here, whichever control the event names.
      if (_WaitingForResize != 0) Resize();
      if (field == Control && _UrlAddress.Bound() && !IsDataAddress(CurrentUrl)) {
        _UrlAddress.Assign(runtime::AnyValue(std::string_view(CurrentUrl)));
        window.Display();
      }
      break;
    case TitleChangedEvent:
      if (field == Control && _Title.Bound()) {
        // A data: title empties the bound variable, whereas a data: address above leaves its
        // variable with the former value.
        _Title.Assign(runtime::AnyValue(IsDataAddress(CurrentTitle) ? std::string_view() : std::string_view(CurrentTitle)));
        window.Display();
      }
      break;
    case runtime::kEventAccepted:
      LastAccepted = field;
      break;
    case runtime::kEventSelected:
      LastSelected = field;
      break;
    case runtime::kEventAlertKey:
      // Enter in the address entry is turned into an accepted event for it, and the key code is
      // cleared so the key is not acted on again.
      if (field == UrlControl && window.KeyCode() == runtime::kKeyEnter) {
        window.Post(runtime::kEventAccepted, UrlControl);
        window.SetKeyCode(0);
      }
      break;
    default:
      break;
  }
  return 0;
}

// Without a control, a window or a parent there is nothing that could hide the browser, so the
// answer is 1.
std::int32_t CEF_Class::IsParentVisible() {
  if (Control == 0 || window_ == nullptr) return 1;
  const auto parent = static_cast<int>(window_->Property(Control, runtime::kPropParent).AsInteger());
  if (parent == 0) return 1;
  return window_->Property(parent, runtime::kPropVisible).AsInteger() != 0 ? 1 : 0;
}

void CEF_Class::_Show(std::uint8_t show) {
  CEF_BrowserClass* browser = Browser.load();
  if (browser == nullptr) {
    ErrorTrap(-21, "CEF_Class.Show");
    return;
  }
  Log("show");
  std::unique_ptr<CEF_BrowserHostClass> host = browser->Get_Host();
  if (host == nullptr || host->IsInitialized() == 0) return;
  auto window = reinterpret_cast<HWND>(host->Get_Window_Handle());
  // NOSIZE and NOMOVE make the four zeros meaningless. SWP_NOZORDER is absent, so the null second
  // argument, which equals HWND_TOP, also raises the window among its siblings.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                   (show == 1 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  host->Kill();
  // Set only once the host was reached, so after an early return TakeEvent still sees the old
  // state and tries again.
  Displayed = show;
  if (show == 1) {
    if (InvalidateRect(window, nullptr, TRUE) == FALSE) Log("Failed to invalidaterect");
    if (UpdateWindow(window) == FALSE) Log("Failed to call updatewindow");
  }
}

void CEF_Class::Display() {
  if (IsParentVisible() == 1 && Hidden == 0) {
    // Hiding first makes the show that follows a real change, so the browser window is drawn anew.
    _Show(0);
    _Show(1);
  }
}

void CEF_Class::Hide() {
  Hidden = 1;
  _Show(0);
}

void CEF_Class::Unhide() {
  Hidden = 0;
  // The parent is not asked here; if it is invisible, the next TakeEvent finds Displayed at 1 and
  // hides the window again.
  _Show(1);
}

std::int32_t CEF_Class::Resize() {
  constexpr std::string_view kMethod = "CEF_Class.Resize";
  CEF_BrowserClass* browser = Browser.load();
  if (Initialized == 0 || browser == nullptr) {
    ErrorTrap(Initialized == 0 ? -1 : -21, kMethod, "Resize will try again soon");
    // Remembered for AddressChangedEvent, which repeats the call. The 1 returned means the resize
    // is still due.
    _WaitingForResize = 1;
    return 1;
  }
  Log("resize");
  std::unique_ptr<CEF_BrowserHostClass> host = browser->Get_Host();
  if (host != nullptr && host->IsInitialized() != 0 && window_ != nullptr) {
    RECT region{};
    POINT corner{};
    // GetWindowRect answers in screen coordinates, but a child window is placed relative to its
    // parent's client area. A control at screen (300, 200) in a window whose client area starts at
    // (100, 50) gets corner (200, 150). Width and height are differences and need no conversion.
    const bool placed = GetWindowRect(window_->ControlHandle(Control), &region) != FALSE &&
                        ((corner = {region.left, region.top}),
                         ScreenToClient(window_->Handle(), &corner) != FALSE);
    if (placed) {
      // Three cases: shown when neither Hide nor the parent forbids it; hidden with Displayed at 0
      // when only the parent is invisible; hidden with Displayed left alone after Hide. The
      // position is set in all three.
      UINT flags = SWP_HIDEWINDOW;
      if (Hidden == 0 && IsParentVisible() == 1) {
        flags = SWP_SHOWWINDOW;
        Displayed = 1;
      } else if (Hidden == 0) {
        Displayed = 0;
      }
      SetWindowPos(reinterpret_cast<HWND>(host->Get_Window_Handle()), nullptr, corner.x,
                   corner.y, region.right - region.left, region.bottom - region.top,
                   flags | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
  }
  _WaitingForResize = 0;
  return 0;
}
