// Browser controls over the browser side on WebKit: RealControl starts CEF once for its test
// suite (with "disable-gpu", as the program does) and gives each test a folder of its own;
// LoadedPage is a window procedure whose control loaded its start page, closed at the end as its
// user closes it (the close handshake).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "browser/core/app.h"
#include "browser/core/cef_string.h"
#include "platform/cef/include/cef_api.h"
#include "platform/cef/webkit/browser_side.h"
#include "tests/support/answering_control.h"
#include "tests/support/gui_wait.h"
#include "tests/support/temp_folder.h"
#include "tests/support/control_window.h"

namespace control_test {

class RealControl : public TempFolderTest {
 protected:
  struct DisableGpu : IAppHandler {
    void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) override {
      commandLine.SetCommand("disable-gpu");
    }
  };

  static void SetUpTestSuite() {
    cef_webkit::InstallBrowserSide();
    app_ = new CEF_AppClass();
    app_->AddHandler(&disableGpu_);
    cef_settings_t settings{};
    settings.size = sizeof(settings);
    ASSERT_EQ(cef_initialize(nullptr, &settings, app_->GetReference(1), nullptr), 1);
  }
  static void TearDownTestSuite() {
    cef_shutdown();
    app_->ReleaseAndDisposeWhenNoLongerReferenced();
  }

  static inline CEF_AppClass* app_ = nullptr;
  static inline DisableGpu disableGpu_;
};

// A window procedure (ControlWindow) whose control loaded its start page, with the control's
// answers in reach while the window is open.
template <typename Control = AnsweringControl>
class LoadedPage {
 public:
  explicit LoadedPage(const std::string& url) : window_(url) {
    window_.Call([&](Control& c, runtime::Window&) { control_ = &c; });
    loaded_ = control_ != nullptr && control_->WaitFor("loaded");
  }

  bool loaded() const { return loaded_; }
  Control& control() { return *control_; }
  // Runs `work` with the control on the window thread and waits for it.
  void Call(const std::function<void(Control&)>& work) {
    window_.Call([&](Control& c, runtime::Window&) { work(c); });
  }
  // Runs the script in the main frame.
  void RunScript(const std::string& script) {
    Call([&](Control& c) {
      std::unique_ptr<CEF_FrameClass> frame = c.GetMainFrame();
      ASSERT_NE(frame, nullptr);
      CEF_StringClass code, address;
      code.SetValue(script, Corvex::kUtf8, -1);
      frame->Execute_Java_Script(code.GetReference(), address.GetReference(), 0);
    });
  }
  // Runs a script that puts a text starting with `mark` into the title, and answers the first
  // such title shown after it ran (a late title of the page itself does not count).
  std::string TitleAfter(const std::string& script, const std::string& mark) {
    const std::size_t before = control().Of("title").size();
    RunScript(script);
    std::string title = "(no title came)";
    testing_support::WaitUntil([&] {
      const std::vector<Answer> titles = control().Of("title");
      for (std::size_t i = before; i < titles.size(); ++i) {
        if (titles[i].text.starts_with(mark)) {
          title = titles[i].text;
          return true;
        }
      }
      return false;
    });
    return title;
  }

 private:
  ControlWindow<Control> window_;
  Control* control_ = nullptr;
  bool loaded_ = false;
};

}  // namespace control_test
