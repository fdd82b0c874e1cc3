// A test suite whose tests use real browsers: the browser side and CEF start once for the suite
// (with the program's custom schemes and without hardware acceleration) and stop after it.
#pragma once

#include <gtest/gtest.h>

#include "browser/core/app.h"
#include "browser/core/command_line.h"
#include "platform/cef/include/cef_api.h"
#include "platform/cef/webkit/browser_side.h"

namespace testing_support {

class BrowserSideSuite : public ::testing::Test {
 protected:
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
