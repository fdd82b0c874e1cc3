/*
 * Carries messages between threads: senders append to a queue under its mutex and wake the owner,
 * which drains it in Pump. RunSent, WaitUntil and TakePosted all go through Pump, so sent messages
 * run during each of them. The result goes back through Answer, which signals the sender's own
 * queue. The queue's mutex is not held while a window procedure or a hook runs.
 */
#include "platform/win32/thread_queue.h"

#include "platform/win32/thread_id.h"
#include "platform/win32/window_table.h"

namespace win32_detail {
namespace {

// Owns the thread's queue; at thread end the queue ends and the thread's windows go.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue = std::make_shared<ThreadQueue>(GetCurrentThreadId());
  ~QueueHolder() {
    // Ends the queue first, so nothing more can be queued for windows about to go.
    queue->End();
    ForgetWindowsOfThread(*queue);
  }
};

QueueHolder& Holder() {
  thread_local QueueHolder holder;
  return holder;
}

constexpr int kSpinsBeforeSleep = 4000;

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace

ThreadQueue& CurrentThreadQueue() { return *Holder().queue; }

std::shared_ptr<ThreadQueue> CurrentThreadQueueShared() { return Holder().queue; }

bool ThreadQueue::DeliverSent(SentMessage* message) {
  {
    std::scoped_lock lock(mutex_);
    // Checked under the lock that End takes, so a message is either refused here or answered
    // there.
    if (ended_) return false;
    sent_.push_back(message);
  }
  Wake();
  return true;
}

bool ThreadQueue::DeliverPosted(const MSG& message) {
  {
    std::scoped_lock lock(mutex_);
    if (ended_) return false;
    posted_.push_back(message);
  }
  Wake();
  return true;
}

void ThreadQueue::Answer(SentMessage* message, LRESULT result, bool delivered) {
  // Copied first: once the flag is set the sender may destroy the message, but its queue must
  // outlast the Wake in Signal.
  std::shared_ptr<ThreadQueue> sender = message->sender;
  message->result = result;
  message->delivered = delivered;
  sender->Signal(message->answered);
}

void ThreadQueue::Signal(std::atomic<bool>& flag) {
  {
    // Under the lock, so the owner's check-then-block cannot miss it.
    std::scoped_lock lock(mutex_);
    flag.store(true, std::memory_order_release);
  }
  Wake();
}

void ThreadQueue::Wake() {
  void (*wake)() = nullptr;
  {
    std::scoped_lock lock(mutex_);
    wakes_.fetch_add(1, std::memory_order_release);
    if (blocked_) changed_.notify_one();
    wake = hooks_.wake;
  }
  if (wake != nullptr) wake();
}

void ThreadQueue::SetWaitHooks(const ThreadWaitHooks& hooks) {
  win32::CheckThread(owner_thread_);
  std::scoped_lock lock(mutex_);
  hooks_ = hooks;
}

void ThreadQueue::End() {
  std::deque<SentMessage*> waiting;
  {
    std::scoped_lock lock(mutex_);
    ended_ = true;
    waiting.swap(sent_);
    posted_.clear();
  }
  // Answered after unlocking, because Answer locks the sender's queue and two held queue mutexes
  // could deadlock.
  for (SentMessage* message : waiting) Answer(message, 0, false);
}

void ThreadQueue::Block(std::unique_lock<std::mutex>& lock) {
  if (hooks_.wait_once != nullptr) {
    lock.unlock();
    hooks_.wait_once();
    lock.lock();
    return;
  }
  // An answer usually comes within microseconds: spin briefly before going to sleep.
  unsigned seen = wakes_.load(std::memory_order_acquire);
  lock.unlock();
  for (int spin = 0; spin < kSpinsBeforeSleep; ++spin) {
    if (wakes_.load(std::memory_order_acquire) != seen) break;
    CpuRelax();
  }
  lock.lock();
  // A wake that came during the spin has already notified, so sleeping now would miss it.
  if (wakes_.load(std::memory_order_acquire) != seen) return;
  blocked_ = true;
  changed_.wait(lock);
  blocked_ = false;
}

void ThreadQueue::Pump(const std::function<bool()>& ready) {
  win32::CheckThread(owner_thread_);
  std::unique_lock lock(mutex_);
  while (!ready()) {
    if (sent_.empty()) {
      Block(lock);
      continue;
    }
    SentMessage* message = sent_.front();
    sent_.pop_front();
    // Unlocked because the window procedure may itself send or wait on this thread, which takes
    // the same mutex.
    lock.unlock();
    bool delivered = false;
    LRESULT result = RunSentToWindow(*message, &delivered);
    Answer(message, result, delivered);
    lock.lock();
  }
}

void ThreadQueue::RunSent() {
  // Does not sleep: Pump blocks only when sent_ is empty, and that already ends this loop.
  Pump([this] { return sent_.empty(); });
}

// `done` runs with mutex_ held, so it must not call back into this queue.
void ThreadQueue::WaitUntil(const std::function<bool()>& done) { Pump(done); }

bool ThreadQueue::TakePosted(MSG* out, bool wait, bool remove) {
  RunSent();
  std::unique_lock lock(mutex_);
  if (posted_.empty()) {
    if (!wait) return false;
    lock.unlock();
    Pump([this] { return !posted_.empty(); });
    lock.lock();
  }
  *out = posted_.front();
  if (remove) posted_.pop_front();
  return true;
}

}  // namespace win32_detail
