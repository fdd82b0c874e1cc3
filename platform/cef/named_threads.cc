// Named threads that run posted tasks in order. Each starts on its first task, unless its id is
// routed elsewhere (the GUI thread for TID_UI); tasks that never ran are released when the
// process ends.
#include <array>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/cef/include/cef_task.h"
#include "platform/cef/include/cef_thread.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/thread_routes.h"

namespace {

using TaskRef = cef_impl::Ref<cef_task_t>;

// A task without an execute function is passed over without a call.
void RunTask(const TaskRef& task) {
  if (task.get()->execute != nullptr) task.get()->execute(task.get());
}

class NamedThread {
 public:
  NamedThread() : thread_([this] { Run(); }) {}
  // The flag is set under the lock so that the worker cannot miss it between testing its condition
  // and going to sleep. The join waits for a task already running; queued ones are released with
  // `tasks_`, after the worker has ended.
  ~NamedThread() {
    {
      std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void Post(TaskRef task) {
    {
      std::scoped_lock lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
  }
  bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Run() {
    for (;;) {
      // Declared inside the loop so that each task's reference is dropped before the next wait,
      // with the lock not held.
      TaskRef task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // Tested before the queue is read, so with three tasks waiting at shutdown none of them
        // starts.
        if (stopping_) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      // Runs outside the lock, so a task can post to its own thread without deadlock.
      RunTask(task);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TaskRef> tasks_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts after the fields it uses
};

class NamedThreads {
 public:
  cef_impl::ThreadRoute Route(cef_thread_id_t id) {
    if (id < 0 || id >= TID_COUNT) return {};
    std::scoped_lock lock(mutex_);
    return routes_[static_cast<size_t>(id)];
  }
  void SetRoute(cef_thread_id_t id, cef_impl::ThreadRoute route) {
    if (id < 0 || id >= TID_COUNT) return;
    std::scoped_lock lock(mutex_);
    routes_[static_cast<size_t>(id)] = route;
  }

  // Only posting passes `start`; cef_currently_on merely looks, so a question never creates a
  // thread. A slot once filled is not replaced, which keeps the pointer good until the process
  // ends.
  NamedThread* Get(cef_thread_id_t id, bool start) {
    if (id < 0 || id >= TID_COUNT) return nullptr;
    std::scoped_lock lock(mutex_);
    auto& slot = threads_[static_cast<size_t>(id)];
    if (!slot && start) slot = std::make_unique<NamedThread>();
    return slot.get();
  }

 private:
  std::mutex mutex_;
  std::array<std::unique_ptr<NamedThread>, TID_COUNT> threads_;
  std::array<cef_impl::ThreadRoute, TID_COUNT> routes_{};
};

// Built on first use; its destruction at exit stops and joins the threads.
NamedThreads& Threads() {
  static NamedThreads threads;
  return threads;
}

}  // namespace

void cef_impl::RouteThread(cef_thread_id_t id, ThreadRoute route) { Threads().SetRoute(id, route); }

extern "C" {

int cef_post_task(cef_thread_id_t thread_id, cef_task_t* task) {
  // Adopted before any check, so every early return also releases the caller's reference.
  TaskRef held = TaskRef::Adopt(task);
  if (task == nullptr) return 0;
  cef_impl::ThreadRoute route = Threads().Route(thread_id);
  if (route.post != nullptr) {
    // Sharing the holder lets the callable be copied while the task keeps a single reference,
    // released with the last copy, whether or not it ran.
    auto shared = std::make_shared<TaskRef>(std::move(held));
    return route.post([shared] { RunTask(*shared); }) ? 1 : 0;
  }
  NamedThread* thread = Threads().Get(thread_id, true);
  if (thread == nullptr) return 0;
  thread->Post(std::move(held));
  return 1;
}

// A route's own test decides if there is one; otherwise a thread not yet started answers 0.
int cef_currently_on(cef_thread_id_t thread_id) {
  cef_impl::ThreadRoute route = Threads().Route(thread_id);
  if (route.is_current != nullptr) return route.is_current() ? 1 : 0;
  NamedThread* thread = Threads().Get(thread_id, false);
  return thread != nullptr && thread->IsCurrent() ? 1 : 0;
}

}  // extern "C"
