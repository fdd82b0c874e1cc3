// Each thread's message queue: messages sent to the thread from other threads, which run inside
// every wait of the thread, and messages posted to it, which its event loop takes. Internal to
// platform/; code above it uses the message calls of messages.h.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/win32/thread_checker.h"
#include "platform/win32/window_types.h"

namespace win32_detail {

class ThreadQueue;

// A synchronous message on its way from a waiting sender to the owner of `hwnd`.
struct SentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  std::shared_ptr<ThreadQueue> sender;
  LRESULT result = 0;
  bool delivered = false;  // the window procedure ran
  std::atomic<bool> answered{false};
};

// How a thread blocks when it has nothing to run, for threads that wait in a loop of their own
// (the GUI thread waits in its main context). `wake` may be called from any thread.
struct ThreadWaitHooks {
  void (*wait_once)() = nullptr;
  void (*wake)() = nullptr;
};

class ThreadQueue {
 public:
  explicit ThreadQueue(DWORD thread_id) : thread_id_(thread_id) {}
  ThreadQueue(const ThreadQueue&) = delete;
  ThreadQueue& operator=(const ThreadQueue&) = delete;

  DWORD ThreadId() const { return thread_id_; }
  // The owner thread: the one that made the queue.
  const win32::ThreadChecker& owner_thread() const { return owner_thread_; }

  // Queues a send from another thread; false when the owner thread has ended.
  bool DeliverSent(SentMessage* message);
  // Queues a posted message; false when the owner thread has ended.
  bool DeliverPosted(const MSG& message);

  // Owner thread only: runs every sent message waiting now.
  void RunSent();
  // Owner thread only: blocks until `done` answers true, running sent messages meanwhile.
  // Whoever makes `done` true calls Wake() afterwards.
  void WaitUntil(const std::function<bool()>& done);
  // Owner thread only: takes the next posted message into `out` (removing it when `remove`),
  // running sent messages first. With `wait` it blocks until one is there; otherwise it answers
  // false when there is none.
  bool TakePosted(MSG* out, bool wait, bool remove);

  // Any thread: makes a blocked owner look at its queue and its wait condition again.
  void Wake();
  // Owner thread only.
  void SetWaitHooks(const ThreadWaitHooks& hooks);
  // At thread end: refuses new messages and answers every waiting send with 0, undelivered.
  void End();

  // Any thread: sets `flag` and wakes this (waiting) thread, so a WaitUntil on the flag returns.
  // The flag may be gone as soon as it is set.
  void Signal(std::atomic<bool>& flag);

  // Answers a send (on the thread that ran it, or at End); the sender's wait returns.
  static void Answer(SentMessage* message, LRESULT result, bool delivered);

 private:
  // Runs sent messages and blocks until `ready` (checked with the lock held) answers true.
  void Pump(const std::function<bool()>& ready);
  void Block(std::unique_lock<std::mutex>& lock);

  const DWORD thread_id_;
  win32::ThreadChecker owner_thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<SentMessage*> sent_;
  std::deque<MSG> posted_;
  bool ended_ = false;
  bool blocked_ = false;  // the owner sleeps on `changed_`
  std::atomic<unsigned> wakes_{0};  // counts Wake calls, so a short spin can see one come
  ThreadWaitHooks hooks_;
};

// The calling thread's queue, made on first use; it ends when the thread ends.
ThreadQueue& CurrentThreadQueue();
std::shared_ptr<ThreadQueue> CurrentThreadQueueShared();

}  // namespace win32_detail
