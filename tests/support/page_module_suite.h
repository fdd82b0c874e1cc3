// Tests of controls whose pages answer DOM requests, scripts and page queries: the browser side
// starts once per test program with the page module (ORVALT_PAGE_MODULE) loaded into its web
// processes, and stops after the last test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "browser/core/app.h"
#include "browser/core/cef_string.h"
#include "browser/core/command_line.h"
#include "platform/cef/include/cef_api.h"
#include "platform/cef/webkit/browser_side.h"

namespace testing_support {

class PageModuleSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cef_webkit::InstallBrowserSide();
    app_ = new CEF_AppClass();
    app_->AddHandler(&disableGpu_);
    static CEF_StringClass module;
    module.SetValue(ORVALT_PAGE_MODULE, Corvex::kUtf8, 65001);
    cef_settings_t settings{};
    settings.size = sizeof(settings);
    settings.browser_subprocess_path = *static_cast<const cef_string_t*>(module.GetReference());
    ASSERT_EQ(cef_initialize(nullptr, &settings, app_->GetReference(1), nullptr), 1);
  }
  static void TearDownTestSuite() {
    cef_shutdown();
    app_->ReleaseAndDisposeWhenNoLongerReferenced();
  }

  // Waits up to `seconds` for `done`, checking it every 20 ms.
  static bool WaitFor(const std::function<bool()>& done, int seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return done();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

 private:
  struct DisableGpu : IAppHandler {
    void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) override {
      commandLine.SetCommand("disable-gpu");
    }
  };
  static inline CEF_AppClass* app_ = nullptr;
  static inline DisableGpu disableGpu_;
};

}  // namespace testing_support
