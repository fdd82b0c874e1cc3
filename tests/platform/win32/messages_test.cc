/*
 * Checks messages between threads: sends that wait for an answer, posts that only queue, nested
 * event loops, quitting, and subclassed windows. A window belongs to the thread that creates it,
 * so the tests create windows inside a WindowThread or a std::thread and send to them from
 * elsewhere. The window procedures give recognisable answers, such as wParam + 1, and several
 * count their calls, so a test can tell whether a procedure ran and which one. Call is relied on
 * to return after its function has run; Post is used where that function blocks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/event_loop.h"
#include "platform/win32/errors.h"
#include "platform/win32/messages.h"
#include "platform/win32/window_props.h"
#include "platform/win32/windows.h"
#include "tests/support/window_thread.h"

namespace {

using testing_support::TestClass;
using testing_support::WindowThread;

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kCallbackMessage = 0x799;
constexpr char kCountProperty[] = "PingCount";

// Answers wParam + 1 and counts the pings it got in the window's "PingCount" property.
LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The counter is atomic because the test's own thread reads it while the procedure runs on the
  // window's thread.
  if (message == kPing) {
    static_cast<std::atomic<int>*>(GetPropA(hwnd, kCountProperty))->fetch_add(1);
    return static_cast<LRESULT>(wparam + 1);
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

HWND CreateCountingWindow(std::atomic<int>* count) {
  HWND hwnd = CreateWindowExA(0, TestClass("OrvaltTestCounting", &CountingProc), "", 0, 0, 0, 0, 0,
                              nullptr, nullptr, nullptr, nullptr);
  // The property is set before the handle is returned, so it is there by the time another thread
  // can send a ping.
  SetPropA(hwnd, kCountProperty, count);
  return hwnd;
}

TEST(WinMessages, RingOfEightThreadsSendingWhileBeingSentTo) {
  constexpr int kThreads = 8;
  constexpr int kRoundTrips = 10000;
  std::vector<std::unique_ptr<WindowThread>> threads;
  std::vector<HWND> targets(kThreads);
  // The vector gets its full size at once, because atomics cannot be moved and each window keeps a
  // pointer to its element.
  std::vector<std::atomic<int>> received(kThreads);
  for (int i = 0; i < kThreads; ++i) {
    threads.push_back(std::make_unique<WindowThread>());
    threads[i]->Call([&, i] { targets[i] = CreateCountingWindow(&received[i]); });
  }
  std::vector<int> wrong_answers(kThreads, 0);
  std::latch finished(kThreads);
  for (int i = 0; i < kThreads; ++i) {
    // Posted, so every thread sends from its own event loop while the others send to it.
    threads[i]->Post([&, i] {
      // The last thread wraps round to the first: (7 + 1) % 8 = 0. Each window therefore has one
      // sender and must count exactly kRoundTrips pings. If a waiting send did not serve incoming
      // ones, the ring would lock up.
      HWND next = targets[(i + 1) % kThreads];
      for (int n = 0; n < kRoundTrips; ++n) {
        if (SendMessageA(next, kPing, static_cast<WPARAM>(n), 0) != n + 1) ++wrong_answers[i];
      }
      finished.count_down();
    });
  }
  // Each thread writes only its own element of wrong_answers, and the latch makes those writes
  // visible here before they are read.
  finished.wait();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(wrong_answers[i], 0) << "thread " << i;
    EXPECT_EQ(received[i].load(), kRoundTrips) << "window of thread " << i;
  }
}

TEST(WinMessages, SendsToDestroyedWindowAnswerZeroAtOnce) {
  WindowThread owner;
  std::atomic<int> count{0};
  HWND hwnd = nullptr;
  owner.Call([&] { hwnd = CreateCountingWindow(&count); });
  // This first ping shows that the window works and accounts for the count of 1 at the end; the
  // sends after the destruction must add nothing.
  ASSERT_EQ(SendMessageA(hwnd, kPing, 4, 0), 5);
  owner.Call([&] { EXPECT_TRUE(DestroyWindow(hwnd)); });
  SetLastError(0);
  EXPECT_EQ(SendMessageA(hwnd, kPing, 4, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(PostMessageA(hwnd, kPing, 0, 0));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(count.load(), 1);
}

TEST(WinMessages, SendsToWindowOfEndedThreadAnswerZeroAtOnce) {
  std::atomic<int> count{0};
  HWND hwnd = nullptr;
  // The thread ends without destroying its window, so its end alone has to make the handle
  // invalid.
  std::thread([&] { hwnd = CreateCountingWindow(&count); }).join();
  SetLastError(0);
  EXPECT_EQ(SendMessageA(hwnd, kPing, 1, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(count.load(), 0);
}

TEST(WinMessages, WaitingSendIsAnsweredWhenOwnerEndsOrDestroysFirst) {
  // The first pass lets the thread end with the send still queued. The second destroys the window
  // and then runs the queue, so the send meets a window that is gone. The sender must get the same
  // answer both ways.
  for (bool destroy_first : {false, true}) {
    std::atomic<int> count{0};
    std::promise<HWND> created;
    std::promise<void> send_queued;
    std::thread owner([&] {
      HWND hwnd = CreateCountingWindow(&count);
      created.set_value(hwnd);
      send_queued.get_future().wait();  // a wait that runs no messages
      if (destroy_first) {
        DestroyWindow(hwnd);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);  // runs the queued send, now for no window
      }
    });
    HWND hwnd = created.get_future().get();
    // Starting from -1 keeps a send that was never answered from passing for the expected 0.
    std::atomic<LRESULT> answer{-1};
    std::atomic<DWORD> error{0};
    std::thread sender([&] {
      answer = SendMessageA(hwnd, kPing, 1, 0);
      // The last error is per thread, so it has to be read here on the sending thread.
      error = GetLastError();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the send queue up
    send_queued.set_value();
    // Without the answer at thread end, the sender would wait for ever.
    sender.join();
    owner.join();
    EXPECT_EQ(answer.load(), 0) << "destroy first " << destroy_first;
    EXPECT_EQ(error.load(), ERROR_INVALID_WINDOW_HANDLE) << "destroy first " << destroy_first;
    EXPECT_EQ(count.load(), 0) << "destroy first " << destroy_first;
  }
}

TEST(WinMessages, NestedModalLoopStillRunsSentMessages) {
  WindowThread owner;
  std::atomic<int> count{0};
  HWND hwnd = nullptr;
  owner.Call([&] { hwnd = CreateCountingWindow(&count); });
  runtime::EventLoop modal;
  std::promise<void> modal_running;
  std::promise<int> modal_done;
  // This is posted because it does not return until the modal loop ends; a Call would hold up the
  // test before it could send or quit.
  owner.Post([&] {
    // Queued before Run starts, this can only run once the modal loop is handling the thread's
    // work, so the ping below surely meets the nested loop.
    owner.Post([&] { modal_running.set_value(); });  // runs inside the modal loop
    modal_done.set_value(modal.Run());
  });
  modal_running.get_future().wait();
  EXPECT_EQ(SendMessageA(hwnd, kPing, 41, 0), 42);
  // The modal loop itself has to run this call, and then ends with 7.
  owner.Call([&] { modal.Quit(7); });
  EXPECT_EQ(modal_done.get_future().get(), 7);
  EXPECT_EQ(SendMessageA(hwnd, kPing, 1, 0), 2) << "the outer loop goes on";
}

TEST(WinMessages, QuitMessageEndsNestedAndOuterLoops) {
  std::vector<int> codes;
  std::thread([&] {
    // A window procedure is a plain function pointer, so the lambda cannot capture codes and
    // reaches it through this static pointer.
    static thread_local std::vector<int>* log = nullptr;
    log = &codes;
    HWND hwnd = CreateWindowExA(
        0, TestClass("OrvaltTestModal", [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          if (m != kPing) return DefWindowProcA(h, m, w, l);
          // The quit is posted before the inner loop starts. That loop returns 3 and logs it, and
          // the outer loop must end with 3 as well; a quit used up by the inner one would leave
          // the outer running.
          PostQuitMessage(3);
          log->push_back(runtime::EventLoop().Run());
          return 0;
        }),
        "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    PostMessageA(hwnd, kPing, 0, 0);
    codes.push_back(runtime::EventLoop().Run());
  }).join();
  EXPECT_EQ(codes, (std::vector<int>{3, 3}));
}

// The browser control's side of subclassing: the control object sits in "CEFCLASSADDRESS" and
// its procedure answers the callback message itself.
struct Control {
  // The procedure that was in place before the subclassing; messages other than the callback go on
  // to it.
  WNDPROC old_proc = nullptr;
  int callbacks = 0;
};

LRESULT BaseProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // -1 cannot be mistaken for the subclass's 1000 + wParam, so the answer tells which procedure
  // took the message.
  if (message == kCallbackMessage) return -1;
  if (message == kPing) return 100 + static_cast<LRESULT>(wparam);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* control = static_cast<Control*>(GetPropA(hwnd, "CEFCLASSADDRESS"));
  if (control == nullptr) return 0;
  if (message == kCallbackMessage) {
    ++control->callbacks;
    return 1000 + static_cast<LRESULT>(wparam);
  }
  return CallWindowProcA(control->old_proc, hwnd, message, wparam, lparam);
}

TEST(WinMessages, SubclassedWindowTakesCallbackMessageAndChainsTheRest) {
  WindowThread owner;
  HWND hwnd = nullptr;
  owner.Call([&] {
    hwnd = CreateWindowExA(0, TestClass("OrvaltTestBase", &BaseProc), "", 0, 0, 0, 0, 0, nullptr,
                           nullptr, nullptr, nullptr);
  });
  Control control;
  // The property comes before the change of procedure, because SubclassProc finds its Control
  // there and answers 0 to everything without it. Undoing goes the other way: first the procedure,
  // then the property.
  ASSERT_TRUE(SetPropA(hwnd, "CEFCLASSADDRESS", &control));
  control.old_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  ASSERT_EQ(control.old_proc, &BaseProc);
  EXPECT_EQ(GetPropA(hwnd, "cefclassaddress"), &control) << "names are case-insensitive";

  // The callback is answered by the subclass as 1000 + 6, while the ping goes through old_proc and
  // gives 100 + 5.
  EXPECT_EQ(SendMessageA(hwnd, kCallbackMessage, 6, 0), 1006);
  EXPECT_EQ(SendMessageA(hwnd, kPing, 5, 0), 105);
  owner.Call([&] { EXPECT_EQ(SendMessageA(hwnd, kCallbackMessage, 7, 0), 1007); });
  EXPECT_EQ(control.callbacks, 2);
  // A second subclassing answers the control's own procedure, which the layer takes as a refusal.
  EXPECT_EQ(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)),
            reinterpret_cast<LONG_PTR>(&SubclassProc));

  EXPECT_EQ(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control.old_proc)),
            reinterpret_cast<LONG_PTR>(&SubclassProc));
  EXPECT_EQ(RemovePropA(hwnd, "CEFCLASSADDRESS"), &control);
  EXPECT_EQ(GetPropA(hwnd, "CEFCLASSADDRESS"), nullptr);
  EXPECT_EQ(SendMessageA(hwnd, kCallbackMessage, 6, 0), -1) << "back to the runtime's procedure";
  EXPECT_EQ(control.callbacks, 2);
}

TEST(WinMessages, PostedMessagesRunInOrderFromTheLoop) {
  std::vector<WPARAM> seen;
  std::thread([&] {
    static thread_local std::vector<WPARAM>* log = nullptr;
    log = &seen;
    HWND hwnd = CreateWindowExA(
        0, TestClass("OrvaltTestLog", [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          if (m == kPing) log->push_back(w);
          return DefWindowProcA(h, m, w, l);
        }),
        "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    for (WPARAM w : {1u, 2u, 3u}) PostMessageA(hwnd, kPing, w, 0);
    // The quit is posted after the three pings, and the loop must still deliver all of them before
    // it ends.
    PostQuitMessage(0);
    EXPECT_TRUE(seen.empty()) << "posting never runs the message at once";
    runtime::EventLoop().Run();
  }).join();
  EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2, 3}));
}

}  // namespace
