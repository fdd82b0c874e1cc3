/*
 * Sends simulated keys to a window and checks what follows: an alert event to the handler, a hot
 * key's action on its control, or the window's own action for the key. An alert comes first, and
 * the handler can stop the action after it by setting the key code to 0. The steps run against one
 * window whose record keeps growing, so their order matters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/runtime/key_codes.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_properties.h"
#include "tests/support/running_window.h"

namespace {

using namespace runtime;
using testing_support::Describe;
using testing_support::RunningWindow;

WindowDefinition Keys(std::string& url, std::string& search) {
  return {.caption = "Keys",
          .at = {0, 0, 200, 100},
          .controls = {
              Entry("?URL").Use(url).At(4, 4, 100, 10),                           // 1
              Entry("?SEARCH").Use(search).At(4, 18, 100, 10).HotKey(kKeyCtrlF),  // 2
              Button("?DEV", "Dev Tools").At(4, 32, 40, 14).HotKey(kKeyF11),      // 3
              Button("?GO", "Go").At(50, 32, 40, 14).Default(),                   // 4
          }};
}

TEST(WindowKeys, AlertsHotKeysAndTheWindowsOwnActionForAKey) {
  std::string url, search;
  std::atomic<bool> clear_key{false};
  RunningWindow window([&] { return Keys(url, search); },
                       [&](Window& w) {
                         // The key's own action goes by the key code left when the handler
                         // returns, so 0 leaves Enter or Esc with nothing to do.
                         if (w.Event() == kEventAlertKey && clear_key) w.SetKeyCode(0);
                         return w.Event() == kEventCloseWindow ? kAnswerConsumed
                                                               : kAnswerGoOn;  // stays open
                       },
                       [](Window& w) { w.SetProperty(1, kPropAlert, kKeyEnter, 255); });
  struct Step {
    const char* what;
    int field, key, state;
    bool clear;
    const char* events;  // what follows
  } steps[] = {
      {"an alerted Enter, then Enter's own action: the default button", 1, kKeyEnter, 0, false,
       "Fh@1+key 1h@4 "},
      // Without the mend of the key code, the default button would be pressed as well.
      {"an alerted Enter whose key code the handler cleared", 1, kKeyEnter, 0, true, "Fh@1+key "},
      {"a hot key focuses its entry", 1, kKeyCtrlF, kKeyControl, false, "101h@2 "},
      {"a hot key presses its button", 2, kKeyF11, 0, false, "1h@3 "},
      {"Esc asks the window to close", 2, kKeyEsc, 0, false, "201h@0 "},
  };
  window.WaitForCount(1);
  std::string expected = "203h@0 ";
  for (const Step& step : steps) {
    // Set before the key is sent, because the handler reads it while the key is being handled.
    clear_key = step.clear;
    screen::Key(window.handle(), step.field, step.key, step.state);
    window.Settle();
    // The record is compared as a whole: after the second step it reads "203h@0 Fh@1+key 1h@4
    // Fh@1+key ".
    expected += step.events;
    EXPECT_EQ(Describe(window.Seen()), expected) << step.what;
  }
  window.Call([](Window& w) {
    EXPECT_EQ(w.Property(1, kPropAlert, 255).AsInteger(), kKeyEnter);
    EXPECT_EQ(w.Property(1, kPropAlert, 1).AsInteger(), 0) << "a free slot";
    // Ctrl+F moved the focus to 2, and F11 pressed its button without taking the focus away.
    EXPECT_EQ(w.Focus(), 2);
    w.SetProperty(0, kPropAlert, kKeyEsc, 1);  // now the window alerts Esc itself
  });
  clear_key = true;
  screen::Key(window.handle(), 2, kKeyEsc, kKeyStateCapsLock);
  window.Settle();
  // The alert was set on the window, yet the event names control 2, where the key was typed.
  EXPECT_EQ(Describe(window.Seen()), expected + "Fh@2+key ") << "cleared: no close request";
  EXPECT_EQ(CurrentKeyState(), kKeyStateCapsLock) << "the key state the display reported";
}

}  // namespace
