/*
 * Keeps a thread handling its own messages until a Finisher sets a flag that both share. The flag
 * is set before the wake-up message is posted, so Run sees it when it tests again.
 */
#include "platform/runtime/modal_wait.h"

#include <atomic>

#include "platform/win32/messages.h"
#include "platform/win32/thread_queue.h"

namespace runtime {

struct ModalWait::State {
  std::shared_ptr<win32_detail::ThreadQueue> waiter = win32_detail::CurrentThreadQueueShared();
  std::atomic<bool> done{false};
};

ModalWait::ModalWait() : state_(std::make_shared<State>()) {}

void ModalWait::Finisher::operator()() const {
  // Only the first call gets past the exchange, so later calls post nothing.
  if (state_->done.exchange(true)) return;
  // A posted message wakes the waiter, which is blocked in its message loop.
  state_->waiter->DeliverPosted({nullptr, WM_NULL, 0, 0, 0, {0, 0}});
}

bool ModalWait::Run() {
  MSG msg;
  while (!state_->done.load()) {
    if (GetMessageA(&msg, nullptr, 0, 0) == FALSE) {
      // GetMessageA has already taken WM_QUIT off the queue, so it is posted again with its exit
      // code.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    DispatchMessageA(&msg);
  }
  return true;
}

}  // namespace runtime
