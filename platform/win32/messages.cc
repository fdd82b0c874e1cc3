/*
 * Passes window messages between threads by way of their queues. Sending, posting and dispatching
 * start from LookUpProcedure, which gives the window's procedure and its owner's queue. A send
 * calls the procedure directly on the owning thread, or else hands the owner a SentMessage and
 * waits. A post only queues; the owner takes the message with GetMessageA or PeekMessageA and runs
 * it through DispatchMessageA.
 */
#include "platform/win32/messages.h"

#include "platform/win32/errors.h"
#include "platform/win32/window_table.h"
#include "platform/win32/windows.h"

using win32_detail::CurrentThreadQueue;
using win32_detail::CurrentThreadQueueShared;
using win32_detail::LookUpProcedure;
using win32_detail::ProcedureLookup;
using win32_detail::SentMessage;
using win32_detail::ThreadQueue;

namespace {

bool NoFilter(HWND hwnd, UINT filter_min, UINT filter_max) {
  if (hwnd == nullptr && filter_min == 0 && filter_max == 0) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

}  // namespace

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ProcedureLookup target = LookUpProcedure(hwnd);
  if (!target.found) return 0;
  std::shared_ptr<ThreadQueue> self = CurrentThreadQueueShared();
  if (target.owner == self) return CallWindowProcA(target.procedure, hwnd, message, wparam, lparam);
  // Lives in this stack frame and is passed by address, so the frame must outlast the other
  // thread's use of it.
  SentMessage sent{hwnd, message, wparam, lparam, self};
  if (target.owner->DeliverSent(&sent)) {
    self->WaitUntil([&sent] { return sent.answered.load(std::memory_order_acquire); });
    // An answer can also mean that the message never ran; that case falls through to error 1400.
    if (sent.delivered) return sent.result;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return 0;
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ProcedureLookup target = LookUpProcedure(hwnd);
  if (!target.found) return FALSE;
  if (target.owner->DeliverPosted({hwnd, message, wparam, lparam, 0, {0, 0}})) return TRUE;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

void PostQuitMessage(int exit_code) {
  CurrentThreadQueue().DeliverPosted({nullptr, WM_QUIT, static_cast<WPARAM>(exit_code), 0, 0, {0, 0}});
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max) {
  // -1 is nonzero like TRUE, so a loop that tests only for zero would not stop on a bad argument.
  if (msg == nullptr || !NoFilter(hwnd, filter_min, filter_max)) return -1;
  CurrentThreadQueue().TakePosted(msg, true, true);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
  if (msg == nullptr || !NoFilter(hwnd, filter_min, filter_max)) return FALSE;
  return CurrentThreadQueue().TakePosted(msg, false, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == nullptr) return 0;
  ProcedureLookup target = LookUpProcedure(msg->hwnd);
  if (!target.found) return 0;
  // A window's procedure runs only on its owner's thread, so another thread is refused with error
  // 5.
  if (target.owner.get() != &CurrentThreadQueue()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  return CallWindowProcA(target.procedure, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
