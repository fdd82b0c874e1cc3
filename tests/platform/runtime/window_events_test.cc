/*
 * Follows events from a post, a simulated press or key, or another thread through the window's
 * loop to the handler, and checks their order and what the handler's answer does to the window.
 * RunningWindow takes the definition, then an optional handler, then an optional setup that runs
 * before the loop. It records what was delivered, and Describe prints an entry as the event in
 * hex, "h@" and the control number. WaitForCount serves for events that must come, Settle for
 * showing that none did.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/runtime/key_codes.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/thread_number.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_properties.h"
#include "tests/support/running_window.h"

namespace {

using namespace runtime;
using testing_support::Describe;
using testing_support::RunningWindow;
using testing_support::SeenEvent;

constexpr int kUserEvent = 0x5165;

// Use binds the entry to the caller's buffer, so the tests declare the buffer before the
// RunningWindow: locals are destroyed in reverse order, and the window goes first.
WindowDefinition Simple(char (&name)[32]) {
  return {.caption = "Events",
          .at = {0, 0, 200, 100},
          .controls = {
              Entry("?NAME").Use(name).At(10, 10, 100, 10),             // 1
              Button("?OK", "&OK").At(10, 30, 40, 14),                  // 2
              Button("?CLOSE", "Close").At(60, 30, 40, 14).StdClose(),  // 3
          }};
}

TEST(WindowEvents, OpenedComesFirstThenEventsPostedBeforeTheLoopThenOthers) {
  char name[32] = {};
  RunningWindow window([&] { return Simple(name); }, {},
                       [](Window& w) {
                         w.Post(kUserEvent, 2);
                         w.Post(kEventAccepted, 1);
                       });
  // Posted from another thread for control 0, this event is expected last, after the two that the
  // setup queued.
  std::thread([&] { EXPECT_TRUE(PostEvent(window.handle(), kUserEvent + 1, 0)); }).join();
  ASSERT_TRUE(window.WaitForCount(4));
  EXPECT_EQ(Describe(window.Seen()), "203h@0 5165h@2 1h@1 5166h@0 ");
}

// A message sent to the window's thread while its loop waits posts an event there (as the
// browser control does when a CEF thread hands it a close): without the wake the loop slept on
// until some other message came.
TEST(WindowEvents, AnEventPostedInsideASentMessageWakesTheWaitingLoop) {
  char name[32] = {};
  RunningWindow window([&] { return Simple(name); });
  ASSERT_TRUE(window.WaitForCount(1));
  // Without settling first, the loop might still be busy with the opened event and find the new
  // one without having to be woken.
  window.Settle();
  window.Call([](Window& w) { w.Post(kUserEvent + 3, 2); });
  ASSERT_TRUE(window.WaitForCount(2)) << Describe(window.Seen());
  EXPECT_EQ(window.Seen().back(), (SeenEvent{kUserEvent + 3, 2, 0}));
}

TEST(WindowEvents, PostToAThreadReachesItsActiveWindow) {
  char name[32] = {};
  std::atomic<int> thread{0};
  // The setup runs on the window's own thread, so ThreadNumber gives the number that
  // PostEventToThread needs.
  RunningWindow window([&] { return Simple(name); }, {}, [&](Window&) { thread = ThreadNumber(); });
  EXPECT_TRUE(PostEventToThread(thread, kUserEvent + 2, 3));
  EXPECT_FALSE(PostEventToThread(thread + 1000, kUserEvent, 0)) << "no window on that thread";
  ASSERT_TRUE(window.WaitForCount(2));
  EXPECT_EQ(window.Seen().back(), (SeenEvent{kUserEvent + 2, 3, 0}));
}

TEST(WindowEvents, AButtonWithTheStandardCloseActionClosesUnlessTheHandlerConsumesIt) {
  char name[32] = {};
  std::atomic<bool> hold{true};
  RunningWindow window([&] { return Simple(name); },
                       [&](Window& w) {
                         // The press leads to 1h@3 for the button and then 201h@0 for the close
                         // request; consuming the second stops the close there. With hold false,
                         // the same handler lets the next request through.
                         return w.Event() == kEventCloseWindow && hold ? kAnswerConsumed
                                                                       : kAnswerGoOn;
                       });
  screen::Pressed(window.handle(), 3);
  ASSERT_TRUE(window.WaitForCount(3));
  EXPECT_EQ(Describe(window.Seen()), "203h@0 1h@3 201h@0 ");
  EXPECT_TRUE(IsWindow(window.handle())) << "the consumed close request left the window open";
  hold = false;
  screen::CloseRequested(window.handle());
  ASSERT_TRUE(window.WaitFor([](auto& seen) { return seen.size() == 4; }));
  window.Stop();
  EXPECT_FALSE(IsWindow(window.handle()));
  EXPECT_EQ(window.answer(), kAnswerGoOn);
}

TEST(WindowEvents, ADisabledButtonIsNotPressedByTheUserNorByItsHotKey) {
  char name[32] = {};
  RunningWindow window([&] { return Simple(name); }, {}, [](Window& w) {
    w.SetProperty(2, kPropHotKey, kKeyF12);
    w.SetProperty(2, kPropDisable, 1);
  });
  window.Call([](Window& w) { EXPECT_EQ(w.Property(2, kPropDisable).AsInteger(), 1); });
  screen::Pressed(window.handle(), 2);
  screen::Key(window.handle(), 1, kKeyF12, 0);
  // An event that should not come cannot be waited for, so the window is left to finish its work
  // before the record is compared.
  window.Settle();
  EXPECT_EQ(Describe(window.Seen()), "203h@0 ") << "nothing reaches the program";
  window.Call([](Window& w) { w.SetProperty(2, kPropDisable, 0); });
  // The same press now gives 1h@2, which shows that the silence above came from kPropDisable and
  // not from lost input.
  screen::Pressed(window.handle(), 2);
  ASSERT_TRUE(window.WaitForCount(2));
  EXPECT_EQ(Describe(window.Seen()), "203h@0 1h@2 ");
}

TEST(WindowEvents, AFatalAnswerEndsTheLoopAndClosesTheWindow) {
  char name[32] = {};
  RunningWindow window(
      [&] { return Simple(name); },
      [](Window& w) { return w.Event() == kUserEvent ? kAnswerFatal : kAnswerGoOn; });
  PostEvent(window.handle(), kUserEvent, 0);
  // Join, not Stop: the loop has to end by itself, from the handler's answer.
  window.Join();
  EXPECT_EQ(window.answer(), kAnswerFatal);
  EXPECT_FALSE(IsWindow(window.handle()));
}

}  // namespace
