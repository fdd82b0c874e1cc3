// Three windows on three threads, each with a control loading a page at once, closed in random
// order, twenty rounds: every window closes (a watchdog ends the program after 60 s of a round
// that hangs), and the sanitizer build checks that nothing leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "browser/control/cef_class.h"
#include "browser/core/app.h"
#include "browser/core/command_line.h"
#include "platform/cef/include/cef_api.h"
#include "platform/cef/webkit/browser_side.h"
#include "tests/support/control_window.h"
#include "tests/support/loopback_site.h"

namespace {

using testing_support::LoopbackSite;

struct DisableGpu : IAppHandler {
  void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) override {
    commandLine.SetCommand("disable-gpu");
  }
};

// Ends the program when `Done` is not called within the time.
class Watchdog {
 public:
  // The predicate makes wait_for ignore wakeups without cause and return at once if done_ was set
  // before the wait began. It gives false only when the limit has passed with done_ still false.
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!changed_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "watchdog: the windows did not close within %lld s\n",
                         static_cast<long long>(limit.count()));
            // _Exit runs no destructors and no exit handlers, which could themselves wait for the
            // windows that hang.
            std::_Exit(1);
          }
        }) {}
  ~Watchdog() {
    {
      // The flag is set under the mutex so that the change cannot fall between the thread's check
      // and its sleep, where the notification would be lost. The join then keeps the members alive
      // until the thread is done with them.
      std::scoped_lock lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  // Declared last so that the mutex, the condition and the flag exist before the thread starts to
  // use them.
  std::thread thread_;
};

TEST(ControlStress, ThreeWindowsLoadingAtOnceCloseInRandomOrder) {
  cef_webkit::InstallBrowserSide();
  DisableGpu disableGpu;
  auto* app = new CEF_AppClass();
  app->AddHandler(&disableGpu);
  cef_settings_t settings{};
  settings.size = sizeof(settings);
  // GetReference(1) takes a further reference for CEF. The creator's own reference stays with the
  // test until it is given up after the shutdown.
  ASSERT_EQ(cef_initialize(nullptr, &settings, app->GetReference(1), nullptr), 1);
  {
    LoopbackSite site({{"/a", 200, "<title>A</title>a"},
                       {"/b", 200, "<title>B</title><script>location.hash='x'</script>b"},
                       {"/c", 200, "<title>C</title><img src='/none.png'>c"}});
    // A constant seed gives the same run of random numbers each time, though thread timing still
    // varies.
    std::mt19937 random(20);
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      // Declared before the windows and so destroyed after them: the limit covers loading,
      // closing, joining and the destruction of the windows in this round.
      Watchdog watchdog(std::chrono::seconds(60));
      using Window = control_test::ControlWindow<CEF_Class>;
      std::vector<std::unique_ptr<Window>> windows;
      for (const char* path : {"/a", "/b", "/c"}) {
        windows.push_back(std::make_unique<Window>(site.Url(path)));
      }
      // A pause of 0 to 299 ms lets the closing meet the pages at different stages of loading.
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 300));
      std::shuffle(windows.begin(), windows.end(), random);
      for (auto& window : windows) {
        // Post only queues the close and does not wait for it, so several windows can be closing
        // at once. The joins come after all three were asked.
        window->Call([](CEF_Class&, runtime::Window& w) { w.Post(runtime::kEventCloseWindow); });
        if (random() % 2 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(random() % 20));
      }
      for (auto& window : windows) EXPECT_TRUE(window->Join());
    }
  }
  cef_shutdown();
  app->ReleaseAndDisposeWhenNoLongerReferenced();
}

}  // namespace
