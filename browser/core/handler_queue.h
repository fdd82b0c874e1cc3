// HandlerQueue<Handler>: the handlers of one kind that a fan-out calls, in registration order.
// A fan-out calls a copy of the queue taken under the lock, outside the lock, so a handler may
// hand its call synchronously to another thread. Remove returns only when no fan-out on another
// thread can still call the removed handler, and runs the calling thread's sent messages while
// it waits (the fan-out may be sending to that very thread). Any thread may call.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win32/sent_message_wait.h"
#include "platform/win32/thread_id.h"

template <typename Handler>
class HandlerQueue {
 public:
  // No test for duplicates: a handler added twice is called twice.
  void Add(Handler* handler) {
    std::scoped_lock lock(mutex_);
    handlers_.push_back(handler);
  }

  // Removes every record of the handler.
  void Remove(Handler* handler) {
    std::uint64_t removal;
    {
      std::scoped_lock lock(mutex_);
      std::erase(handlers_, handler);
      removal = ++generation_;
    }
    WaitForFanOutsBefore(removal);
  }

  // Calls `call(handler)` for each handler registered now.
  template <typename Call>
  void ForEach(Call&& call) {
    FanOut fanOut{0, GetCurrentThreadId()};
    std::vector<Handler*> handlers;
    {
      std::scoped_lock lock(mutex_);
      handlers = handlers_;
      fanOut.generation = generation_;
      running_.push_back(fanOut);
    }
    for (Handler* handler : handlers) call(*handler);
    std::vector<std::shared_ptr<SentMessageWait>> waiting;
    {
      std::scoped_lock lock(mutex_);
      running_.erase(std::find(running_.begin(), running_.end(), fanOut));
      waiting = waiting_;
    }
    for (const auto& waiter : waiting) waiter->Wake();
  }

  std::size_t Count() {
    std::scoped_lock lock(mutex_);
    return handlers_.size();
  }

 private:
  struct FanOut {
    std::uint64_t generation;
    DWORD thread;
    bool operator==(const FanOut&) const = default;
  };

  // A fan-out that copied the queue before removal `removal`, on another thread.
  bool Running(std::uint64_t removal, DWORD self) const {
    return std::any_of(running_.begin(), running_.end(), [&](const FanOut& f) {
      return f.generation < removal && f.thread != self;
    });
  }

  void WaitForFanOutsBefore(std::uint64_t removal) {
    DWORD self = GetCurrentThreadId();
    auto waiter = std::make_shared<SentMessageWait>();
    {
      std::scoped_lock lock(mutex_);
      if (!Running(removal, self)) return;
      waiting_.push_back(waiter);
    }
    waiter->Until([&] {
      std::scoped_lock lock(mutex_);
      return !Running(removal, self);
    });
    std::scoped_lock lock(mutex_);
    std::erase(waiting_, waiter);
  }

  std::mutex mutex_;
  std::vector<Handler*> handlers_;
  std::uint64_t generation_ = 0;
  std::vector<FanOut> running_;
  std::vector<std::shared_ptr<SentMessageWait>> waiting_;
};
