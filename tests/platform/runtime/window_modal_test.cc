#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/runtime/screen_input.h"
#include "platform/runtime/window.h"
#include "tests/platform/support/recording_display.h"
#include "tests/platform/support/running_window.h"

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
                        dialog = inner.Handle();
                        inner.Run([&](Window&) {
                          ++dialog_events;
                          return kAnswerGoOn;
                        });
                        dialog = nullptr;
                        return kAnswerGoOn;
                      });
  screen::Pressed(outer.handle(), 1);
  ASSERT_TRUE(WaitUntil([&] { return dialog.load() != nullptr; }));
  EXPECT_EQ(dialog_owner.load(), outer.handle()) << "the dialog is modal over the outer window";
  PostEvent(outer.handle(), kUserEvent, 0);
  PostEvent(dialog.load(), kUserEvent, 0);
  ASSERT_TRUE(WaitUntil([&] { return dialog_events == 2; }));
  EXPECT_EQ(Describe(outer.Seen()), "203h@0 1h@1 ") << "the outer window waits";
  screen::CloseRequested(dialog.load());
  ASSERT_TRUE(outer.WaitForCount(3));
  EXPECT_EQ(Describe(outer.Seen()), "203h@0 1h@1 5166h@0 ") << "its event was kept";
}

}  // namespace
