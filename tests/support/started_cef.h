// CEF over the browser side on WebKit, started with "disable-gpu" as the program starts it, and
// with the page module in its web processes where the test program names one
// (ORVALT_PAGE_MODULE): StartedCef for a test that starts it itself, CefSuite for a fixture that
// starts it once for its whole suite.
#pragma once

#include <gtest/gtest.h>

#include "browser/core/app.h"
#include "browser/core/cef_string.h"
#include "platform/cef/include/cef_api.h"
#include "platform/cef/webkit/browser_side.h"

namespace control_test {

class StartedCef {
 public:
  // cef_initialize's answer.
  bool Start() {
    cef_webkit::InstallBrowserSide();
    app_ = new CEF_AppClass();
    app_->AddHandler(&disableGpu_);
    cef_settings_t settings{};
    settings.size = sizeof(settings);
#ifdef ORVALT_PAGE_MODULE
    module_.SetValue(ORVALT_PAGE_MODULE, Corvex::kUtf8, 65001);
    settings.browser_subprocess_path = *module_.GetReference();
#endif
    return cef_initialize(nullptr, &settings, app_->GetReference(1), nullptr) == 1;
  }
  void Stop() {
    cef_shutdown();
    app_->ReleaseAndDisposeWhenNoLongerReferenced();
    app_ = nullptr;
  }

 private:
  struct DisableGpu : IAppHandler {
    void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) override {
      commandLine.SetCommand("disable-gpu");
    }
  };

  CEF_AppClass* app_ = nullptr;
  DisableGpu disableGpu_;
  CEF_StringClass module_;
};

template <typename Base = ::testing::Test>
class CefSuite : public Base {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(cef_.Start()); }
  static void TearDownTestSuite() { cef_.Stop(); }

 private:
  static inline StartedCef cef_;
};

}  // namespace control_test
