// The window template's steps with the browser engine's start faked: each browser object starts
// on its region and runs its set-up, none of it when CEF does not start (the window then closes
// at once, its place still saved); the browser objects see every event first, in order; and a
// completion waits while an editor's text is outstanding.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "app/demo_window.h"
#include "app/process_globals.h"
#include "platform/appkit/thread_globals.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_definition.h"
#include "tests/support/fake_process.h"
#include "tests/support/procedure_thread.h"
#include "tests/support/recorder.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::ProcedureThread;

using Steps = control_test::CallLog;

std::string Hex(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(number));
  return text;
}

// A browser object that notes its start, the events it sees (of those the tests post) and its
// end; it consumes the event numbered `consumes`.
class NotingBrowser : public CEF_Class {
 public:
  NotingBrowser(Steps& steps, std::string name) : steps_(steps), name_(std::move(name)) {}
  std::int32_t Init(std::int32_t control) override {
    steps_.Add(name_ + " init " + std::to_string(control));
    return CEF_Class::Init(control);
  }
  std::int32_t TakeEvent() override {
    const int event = GetWindow()->Event();
    if (event == runtime::kEventCloseWindow || event == runtime::kEventCompleted ||
        event == EditorSavedEvent) {
      steps_.Add(name_ + " event " + Hex(event));
    }
    return event == consumes ? 1 : 0;
  }
  void Kill() override {
    steps_.Add(name_ + " kill");
    CEF_Class::Kill();
  }
  int consumes = 0;

 protected:
  Steps& steps_;
  std::string name_;
};

// What the template needs of an editor object.
class NotingEditor : public NotingBrowser {
 public:
  using NotingBrowser::NotingBrowser;
  void SetThen(std::int32_t bits) { steps_.Add(name_ + " then " + std::to_string(bits)); }
  std::uint8_t Dirty = 1;
};

runtime::WindowDefinition Definition() {
  return {.caption = "Steps",
          .at = {0, 0, 200, 120},
          .centered = false,
          .controls = {runtime::Button("?CLOSE", "Close").At(150, 100, 45, 14),  // 1
                       runtime::Region("?ONE").At(4, 4, 90, 90),                  // 2
                       runtime::Region("?TWO").At(100, 4, 90, 90)}};              // 3
}

// Two browser objects (or two editors) on regions 2 and 3, each with its set-up.
template <typename Browser>
class StepsWindow : public orvalt::DemoWindowClass {
 public:
  StepsWindow(runtime::Window& window, Steps& steps)
      : DemoWindowClass(window, "StepsWindow"), first(steps, "first"), second(steps, "second"),
        steps_(steps) {
    CloseControl = 1;
    if constexpr (std::is_same_v<Browser, NotingEditor>) {
      AddEditor(first, 2, [this] { steps_.Add("first set up"); });
      AddEditor(second, 3, [this] { steps_.Add("second set up"); });
    } else {
      AddBrowser(first, 2, [this] { steps_.Add("first set up"); });
      AddBrowser(second, 3, [this] { steps_.Add("second set up"); });
    }
  }
  int Init() override {
    int answer = DemoWindowClass::Init();
    steps_.Add("set up " + std::to_string(answer));
    return answer;
  }
  int TakeWindowEvent() override {
    if (Window().Event() == runtime::kEventCloseWindow) steps_.Add("window closes");
    return DemoWindowClass::TakeWindowEvent();
  }
  int TakeCompleted() override {
    steps_.Add("completed");
    return DemoWindowClass::TakeCompleted();
  }

  Browser first;
  Browser second;

 private:
  Steps& steps_;
};

class DemoWindowSteps : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_TRUE(orvalt::INIMgr().Init(Path("Orvalt.INI")));
  }
  void TearDown() override {
    thread_.reset();
    orvalt::CEFGLOBAL().Kill();
    orvalt::INIMgr().Kill();
    TempFolderTest::TearDown();
  }

  // Runs the window on a thread of its own; answers its window once it is open (nullptr when it
  // closed again at once).
  template <typename Browser>
  HWND Start(StepsWindow<Browser>** window = nullptr) {
    thread_ = std::make_unique<ProcedureThread>([this, window] {
      runtime::Window definition(Definition());
      StepsWindow<Browser> ThisWindow(definition, steps_);
      if (window != nullptr) *window = &ThisWindow;
      response_ = ThisWindow.Run();
      if (window != nullptr) *window = nullptr;
    });
    return thread_->WaitForWindow();
  }
  void Post(HWND window, int event) {
    runtime::PostEvent(window, event);
    thread_->Settle();
  }

  FakeProcess fake_;
  orvalt::ProcessGlobals globals_;
  Steps steps_;
  std::unique_ptr<ProcedureThread> thread_;
  BYTE response_ = 0;
};

TEST_F(DemoWindowSteps, EachObjectStartsOnItsRegionThenRunsItsSetUpAndGoesAfterTheWindow) {
  HWND window = Start<NotingBrowser>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(steps_.Take(), (std::vector<std::string>{"first init 2", "first set up",
                                                     "second init 3", "second set up",
                                                     "set up 0"}));
  EXPECT_EQ(fake_.initializes, 1) << "CEF starts once";
  Post(window, runtime::kEventCloseWindow);
  ASSERT_TRUE(thread_->Join());
  EXPECT_EQ(steps_.Take(),
            (std::vector<std::string>{"first event 201", "second event 201", "window closes",
                                      "first kill", "second kill"}));
  EXPECT_NE(Read("Orvalt.INI").find("[StepsWindow]"), std::string::npos);
}

// CEF's start fails: no object's Init or set-up runs, the window closes without waiting, its
// place is saved, and the next window starts CEF.
TEST_F(DemoWindowSteps, WithoutCefNoObjectStartsAndTheWindowClosesAtOnce) {
  fake_.initialize_answer = 0;
  Start<NotingBrowser>();
  ASSERT_TRUE(thread_->Join()) << "the window waited for input";
  EXPECT_EQ(steps_.Take(), (std::vector<std::string>{"set up 5", "first kill", "second kill"}));
  EXPECT_EQ(response_, appkit::kRequestCancelled);
  EXPECT_NE(Read("Orvalt.INI").find("[StepsWindow]"), std::string::npos);
  fake_.initialize_answer = 1;
  HWND window = Start<NotingBrowser>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(steps_.Take()[0], "first init 2");
  Post(window, runtime::kEventCloseWindow);
  EXPECT_TRUE(thread_->Join());
}

// The first object holds a close back (its handshake): neither the second nor the window sees
// it, and the window stays; the next close goes through.
TEST_F(DemoWindowSteps, AnEventABrowserObjectConsumesGoesNoFurther) {
  StepsWindow<NotingBrowser>* running = nullptr;
  HWND window = Start<NotingBrowser>(&running);
  ASSERT_NE(window, nullptr);
  thread_->Call([&] { running->first.consumes = runtime::kEventCloseWindow; });
  steps_.Take();
  Post(window, runtime::kEventCloseWindow);
  EXPECT_EQ(steps_.Take(), (std::vector<std::string>{"first event 201"}));
  EXPECT_FALSE(thread_->Finished());
  thread_->Call([&] { running->first.consumes = 0; });
  Post(window, runtime::kEventCloseWindow);
  EXPECT_TRUE(thread_->Join());
  EXPECT_EQ(steps_.Take()[2], "window closes");
}

TEST_F(DemoWindowSteps, ACompletionWaitsUntilEveryEditorHasDeliveredItsText) {
  StepsWindow<NotingEditor>* running = nullptr;
  HWND window = Start<NotingEditor>(&running);
  ASSERT_NE(window, nullptr);
  steps_.Take();
  Post(window, runtime::kEventCompleted);
  EXPECT_EQ(steps_.Take(), (std::vector<std::string>{"first event 225", "second event 225",
                                                     "first then 4", "second then 4"}));
  // The first editor's text arrives: the second's is still out.
  thread_->Call([&] { running->first.Dirty = 0; });
  Post(window, EditorSavedEvent);
  EXPECT_EQ(steps_.Take(), (std::vector<std::string>{"first event 5168", "second event 5168"}));
  thread_->Call([&] { running->second.Dirty = 0; });
  Post(window, EditorSavedEvent);
  thread_->Settle();
  EXPECT_EQ(steps_.Take(),
            (std::vector<std::string>{"first event 5168", "second event 5168", "first event 225",
                                      "second event 225", "completed"}));
  Post(window, runtime::kEventCloseWindow);
  EXPECT_TRUE(thread_->Join());
}

}  // namespace
