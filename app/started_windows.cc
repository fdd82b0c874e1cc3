/*
 * Runs window procedures on threads of their own and closes what is still open at the end. Start
 * lists a thread, which later marks itself ended and wakes any waiting close. CloseAll alternates
 * between posting close events and waiting, with its own messages still served, until no listed
 * thread runs.
 */
#include "app/started_windows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "platform/runtime/modal_wait.h"
#include "platform/runtime/thread_number.h"
#include "platform/runtime/thread_start.h"
#include "platform/runtime/thread_variables.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_events.h"

namespace orvalt {
namespace {

constexpr std::size_t kWindowStack = 25'000;
// How often the close looks for windows that became active after it last posted.
constexpr std::chrono::milliseconds kRecheck{50};

}  // namespace

// Shared ownership by the StartedWindows object, its threads and the ticker lets a thread that
// outlives the object still lock the mutex and report its end.
struct StartedWindows::Shared {
  struct Thread {
    int number = 0;
    std::atomic<bool> ended{false};
  };

  std::vector<int> Running() {
    std::scoped_lock lock(mutex);
    std::erase_if(threads, [](const std::shared_ptr<Thread>& t) { return t->ended.load(); });
    std::vector<int> numbers;
    for (const auto& t : threads) numbers.push_back(t->number);
    return numbers;
  }

  // A started thread ended, or it is time to look again: a waiting close goes on.
  void Wake() {
    std::scoped_lock lock(mutex);
    // Remembered even when nobody is waiting, so a wake that falls between Running and WaitForWake
    // is not lost.
    woken = true;
    if (wait) (*wait)();
  }

  // Runs the calling thread's messages until Wake; false when the thread was asked to quit.
  bool WaitForWake() {
    runtime::ModalWait modal;
    {
      std::scoped_lock lock(mutex);
      if (std::exchange(woken, false)) return true;
      wait = modal.MakeFinisher();
    }
    bool waited = modal.Run();
    std::scoped_lock lock(mutex);
    // Removed under the lock, so Wake cannot call the finisher once modal is gone.
    wait.reset();
    woken = false;
    return waited;
  }

  std::mutex mutex;
  std::vector<std::shared_ptr<Thread>> threads;
  std::optional<runtime::ModalWait::Finisher> wait;
  bool woken = false;
};

StartedWindows::StartedWindows() : shared_(std::make_shared<Shared>()) {}

StartedWindows::~StartedWindows() { CloseAll(); }

int StartedWindows::Start(WindowProcedure procedure) {
  win32::CheckThread(owner_);
  auto thread = std::make_shared<Shared::Thread>();
  std::scoped_lock lock(shared_->mutex);  // the thread cannot report its end before it is listed
  int number = runtime::Start(
      [shared = shared_, thread, procedure] {
        procedure();
        // Comes before ended is set, so a close waits until the thread has detached as well.
        runtime::DetachThread();
        thread->ended = true;
        shared->Wake();
      },
      kWindowStack);
  if (number == 0) return 0;
  thread->number = number;
  shared_->threads.push_back(std::move(thread));
  return number;
}

std::vector<int> StartedWindows::Running() const { return shared_->Running(); }

void StartedWindows::CloseAll() {
  win32::CheckThread(owner_);
  if (Running().empty()) return;
  // Wakes the close every 50 ms until CloseAll returns; the jthread's destructor then requests a
  // stop, which ends wait_for early, and joins.
  std::jthread ticker([shared = shared_](std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any tick;
    std::unique_lock lock(mutex);
    while (!tick.wait_for(lock, stop, kRecheck, [&] { return stop.stop_requested(); })) {
      shared->Wake();
    }
  });
  std::map<int, HWND> told;
  for (;;) {
    std::vector<int> running = Running();
    if (running.empty()) return;
    for (int number : running) {
      HWND active = runtime::ActiveWindowOfThread(number);
      // One close event while a window stays active: if thread 7 was told for window A, it is
      // skipped until another window B is active, which gets its own event. A thread without an
      // active window is looked at again next round.
      if (active == nullptr || told[number] == active) continue;
      runtime::PostEvent(active, runtime::kEventCloseWindow);
      told[number] = active;
    }
    if (!shared_->WaitForWake()) return;
  }
}

}  // namespace orvalt
