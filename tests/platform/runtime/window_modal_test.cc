/*
 * Runs a second window from inside a handler, on the same thread, and checks that the outer
 * window's events are held back while sent messages still get through. The handler opens the
 * dialog and calls its Run, which returns once the dialog closes; the test thread follows this
 * through atomics and drives both windows from outside. A posted event for the outer window stays
 * queued until then, but a send to its region is answered during the dialog. The region is also
 * checked as a window with its own geometry, properties and procedure.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/runtime/screen_input.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_properties.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/window_props.h"
#include "tests/support/recording_display.h"
#include "tests/support/running_window.h"

namespace {

using namespace runtime;
using testing_support::Describe;
using testing_support::RecordingDisplay;
using testing_support::RunningWindow;

constexpr int kUserEvent = 0x5166;

WindowDefinition WithButton(const char* caption) {
  return {.caption = caption,
          .at = {0, 0, 100, 50},
          .controls = {Button("?OPEN", "Open").At(4, 4, 40, 14)}};
}

// Polls for about five seconds (500 * 10 ms) and asks done once more at the end, so a condition
// met during the last sleep still counts.
bool WaitUntil(const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 500 && !done(); ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

TEST(WindowModal, ADialogOnTheSameThreadHoldsBackTheOuterWindowsEvents) {
  RecordingDisplay display;
  std::atomic<HWND> dialog{nullptr};
  std::atomic<HWND> dialog_owner{nullptr};
  std::atomic<int> dialog_events{0};
  RunningWindow outer([] { return WithButton("Outer"); },
                      [&](Window& w) {
                        if (w.Event() != kEventAccepted) return kAnswerGoOn;
                        Window inner(WithButton("Dialog"));
                        inner.Open();
                        dialog_owner = display.LastView().owner;
                        // Stored after the owner: the test waits for dialog to be set and then
                        // reads dialog_owner, which has its value by then.
                        dialog = inner.Handle();
                        inner.Run([&](Window&) {
                          // The dialog's opened event and the posted one make up the 2 that the
                          // test waits for.
                          ++dialog_events;
                          return kAnswerGoOn;
                        });
                        dialog = nullptr;
                        return kAnswerGoOn;
                      });
  screen::Pressed(outer.handle(), 1);
  ASSERT_TRUE(WaitUntil([&] { return dialog.load() != nullptr; }));
  EXPECT_EQ(dialog_owner.load(), outer.handle()) << "the dialog is modal over the outer window";
  // Posted to the outer window before the dialog, so by the time the dialog has its event, a loop
  // that did not hold back the outer one would have had its chance to deliver it.
  PostEvent(outer.handle(), kUserEvent, 0);
  PostEvent(dialog.load(), kUserEvent, 0);
  ASSERT_TRUE(WaitUntil([&] { return dialog_events == 2; }));
  EXPECT_EQ(Describe(outer.Seen()), "203h@0 1h@1 ") << "the outer window waits";
  screen::CloseRequested(dialog.load());
  ASSERT_TRUE(outer.WaitForCount(3));
  EXPECT_EQ(Describe(outer.Seen()), "203h@0 1h@1 5166h@0 ") << "its event was kept";
}

constexpr UINT kRegionCall = WM_USER + 7;

// A window procedure is a plain function without captures, so the procedure it replaces is kept
// here for RegionProc to pass other messages on to.
WNDPROC region_before = nullptr;

LRESULT RegionProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The reply differs from what was sent, 41 giving 42, so the test can tell that this procedure
  // answered.
  if (message == kRegionCall) return static_cast<LRESULT>(wparam) + 1;
  return CallWindowProcA(region_before, hwnd, message, wparam, lparam);
}

// What a browser needs of its region: a logical window that keeps its geometry while hidden, can
// be subclassed, holds properties and answers sends while its thread is busy in a dialog.
TEST(WindowModal, TheRegionIsALogicalWindowOfItsOwn) {
  std::atomic<HWND> region{nullptr};
  std::atomic<bool> in_dialog{false};
  RunningWindow window(
      [] {
        return WindowDefinition{.caption = "Region",
                                .at = {0, 0, 200, 120},
                                .controls = {Region("?CEFCONTROL").At(4, 4, 100, 80)}};
      },
      [&](Window& w) {
        if (w.Event() != kUserEvent) return kAnswerGoOn;
        Window dialog(WithButton("Sign In"));
        dialog.Open();
        // Set before Run and cleared after it, so true means that the thread is in the dialog's
        // loop or about to enter it.
        in_dialog = true;
        dialog.Run([](Window&) { return kAnswerGoOn; });
        in_dialog = false;
        return kAnswerGoOn;
      },
      [&](Window& w) {
        region = w.ControlHandle(1);
        // Hidden before it is moved, so the rectangle checked later shows that a hidden region
        // still takes a new place.
        w.Hide(1);
        region_before = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(region, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RegionProc)));
        SetPropA(region, "CEF_Class", reinterpret_cast<HANDLE>(0x1234));
        // These are pixels, not design units: the height of 90 replaces the designed 80 units,
        // which are 150 pixels.
        SetWindowPos(region, nullptr, 10, 20, 150, 90,
                     SWP_NOZORDER);  // the resizer moves it while hidden
      });
  RECT r{};
  ASSERT_TRUE(GetWindowRect(region.load(), &r));
  RECT top{};
  GetWindowRect(window.handle(), &top);
  EXPECT_EQ(r.left - top.left, 10);
  EXPECT_EQ(r.bottom - r.top, 90);
  EXPECT_FALSE(IsWindowVisible(region.load()));
  EXPECT_EQ(GetPropA(region.load(), "CEF_Class"), reinterpret_cast<HANDLE>(0x1234));
  window.Call([](Window& w) {
    EXPECT_EQ(w.Property(1, kPropHide).AsInteger(), 1);
    EXPECT_EQ(w.Property(0, kPropClientHandle).AsInteger(),
              reinterpret_cast<std::intptr_t>(w.Handle()))
        << "the browser's parent: the window's client area";
  });
  PostEvent(window.handle(), kUserEvent, 0);
  ASSERT_TRUE(WaitUntil([&] { return in_dialog.load(); }));
  // Sent from the test's thread, this returns after the region's thread has handled it, although
  // that thread is still inside the dialog.
  EXPECT_EQ(SendMessageA(region.load(), kRegionCall, 41, 0), 42)
      << "a send reaches the region during the dialog";
  // Asked on the window's thread, ActiveWindow gives the dialog, so the close goes there and not
  // to the outer window.
  window.Call([](Window&) { PostEvent(ActiveWindow(), kEventCloseWindow, 0); });
  ASSERT_TRUE(WaitUntil([&] { return !in_dialog.load(); }));
}

}  // namespace
