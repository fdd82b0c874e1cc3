// Bringing a callback to the window thread: Invoke, the region window's procedure, subclassing.
#include <string>

#include "browser/control/cef_class.h"
#include "platform/runtime/thread_number.h"
#include "platform/win32/errors.h"
#include "platform/win32/messages.h"
#include "platform/win32/window_props.h"
#include "platform/win32/windows.h"

namespace {

// A callback that did not reach its event: its argument object goes (code 19's is its
// caller's). Touches nothing of the control.
bool Undelivered(int code, CEF_EA_BaseEventArgsClass* arguments) {
  // Deleting null does nothing, so callbacks without an argument object may end here as well.
  if (code != kCodeBeforeContextMenu) delete arguments;
  return false;
}

std::string HandleText(HWND window) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(window));
}

}  // namespace

bool CEF_Class::Invoke(int code, CEF_EA_BaseEventArgsClass* arguments, LRESULT& result) {
  // Already on the window thread, the event runs as a plain call and is not counted in
  // sendsInFlight_, which covers only sends from other threads.
  if (runtime::ThreadNumber() == UIThread) {
    Log("thread change not required");
    if (!TakesCallbacks()) return Undelivered(code, arguments);
    LRESULT answer = 0;
    if (TakeCallback(code, arguments, answer) == 0) return Undelivered(code, arguments);
    result = answer;
    return true;
  }
  {
    // The test and the count share one lock. StopCallbacks clears accepting_ before it reads the
    // count under the same lock, so a sender is either counted in time or finds accepting_ at 0
    // and gives up.
    std::scoped_lock lock(sendsLock_);
    if (!TakesCallbacks()) return Undelivered(code, arguments);
    ++sendsInFlight_;
  }
  if (Logging()) Log("thread change required to: " + std::to_string(UIThread));
  // May live on this stack because SendMessageA returns only after the window procedure has
  // finished with it.
  CallbackDelivery delivery{arguments};
  const LRESULT answer = SendMessageA(lHwnd, CallbackMessage, static_cast<WPARAM>(code),
                                      reinterpret_cast<LPARAM>(&delivery));
  {
    std::scoped_lock lock(sendsLock_);
    // Wakes while holding the lock: StopCallbacks needs that lock to clear sendsWait_, so its wait
    // object, a local there, cannot vanish during the call.
    if (--sendsInFlight_ == 0 && sendsWait_ != nullptr) sendsWait_->Wake();
  }
  // From here on the control may be gone: Kill returns once no send is in flight.
  if (!delivery.taken) return Undelivered(code, arguments);
  result = answer;
  return true;
}

bool CEF_Class::Invoke(int code, CEF_EA_BaseEventArgsClass* arguments) {
  LRESULT dropped = 0;
  return Invoke(code, arguments, dropped);
}

void CEF_Class::StopCallbacks() {
  accepting_ = 0;
  SentMessageWait wait;
  {
    std::scoped_lock lock(sendsLock_);
    if (sendsInFlight_ == 0) return;
    sendsWait_ = &wait;
  }
  // A send in flight ends only when this thread answers its message, so simply blocking here would
  // never finish. With accepting_ at 0, CefBaseWndProc answers such a message without running an
  // event.
  wait.Until([this] {
    std::scoped_lock lock(sendsLock_);
    return sendsInFlight_ == 0;
  });
  std::scoped_lock lock(sendsLock_);
  sendsWait_ = nullptr;
}

LRESULT CefBaseWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* control = static_cast<CEF_Class*>(GetPropA(window, kClassAddressProperty));
  if (control == nullptr) return 0;
  if (message == CallbackMessage) {
    auto* delivery = reinterpret_cast<CallbackDelivery*>(lparam);
    // After Kill began no event runs; the caller answers CEF's default.
    if (delivery == nullptr || !control->TakesCallbacks()) return 0;
    LRESULT answer = 0;
    if (control->TakeCallback(static_cast<int>(wparam), delivery->arguments, answer) == 1) {
      // An event may itself answer 0, so this flag, not the result, tells Invoke that the event
      // ran.
      delivery->taken = true;
      return answer;
    }
  }
  // A CallbackMessage whose code TakeCallback does not know also ends up here, with taken still
  // false.
  WNDPROC previous = control->lOldWndProc;
  return previous != nullptr ? CallWindowProcA(previous, window, message, wparam, lparam) : 0;
}

void CEF_Class::SubclassWindow() {
  if (_SubclassWindow(lHwnd, this, &CefBaseWndProc, lOldWndProc) != 0) {
    ErrorTrap(-18, "CEF_Class.SubclassWindow", Error() + "[" + HandleText(lHwnd) + "]");
  }
}

std::int32_t CEF_Class::_SubclassWindow(HWND window, CEF_Class* control, WNDPROC procedure,
                                        WNDPROC& previous) {
  constexpr std::string_view kMethod = "CEF_Class._SubclassWindow";
  // Set before the procedure is replaced, so that the first message to reach CefBaseWndProc
  // already finds its control.
  if (SetPropA(window, kClassAddressProperty, control) == FALSE) {
    ErrorTrap(-29, kMethod, "Windows error: " + std::to_string(GetLastError()));
    return 1;
  }
  const LONG_PTR replaced =
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  if (replaced == 0) {
    ErrorTrap(-18, kMethod, std::to_string(GetLastError()));
    return 1;
  }
  // Keeping our own procedure as the previous one would make CefBaseWndProc call itself without
  // end, so `previous` stays as it was.
  if (reinterpret_cast<WNDPROC>(replaced) == procedure) {
    ErrorTrap(-28, kMethod);
    return 1;
  }
  previous = reinterpret_cast<WNDPROC>(replaced);
  return 0;
}

void CEF_Class::UnSubclassWindow() {
  if (lOldWndProc != nullptr && _UnSubclassWindow(lHwnd, lOldWndProc) == 0) {
    ErrorTrap(-32, "CEF_Class.UnSubclassWindow", Error());
  }
  lOldWndProc = nullptr;
}

std::int32_t CEF_Class::_UnSubclassWindow(HWND window, WNDPROC previous) {
  constexpr std::string_view kMethod = "CEF_Class._UnSubclassWindow";
  // The reverse order of subclassing: the property stays until CefBaseWndProc is out of the window
  // and no longer needs it.
  if (SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous)) == 0) {
    ErrorTrap(-32, kMethod, std::to_string(GetLastError()));
    return 0;
  }
  // A missing property is only reported; the procedure is already back, so the answer is still 1.
  if (RemovePropA(window, kClassAddressProperty) == nullptr) ErrorTrap(-33, kMethod);
  return 1;
}
