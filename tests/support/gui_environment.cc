// Every GUI test runs against one GUI thread, started before the first test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/gui/gui_thread.h"

namespace {

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // WebKit's sandbox refuses to start for root (as in CI containers).
    if (::geteuid() == 0) ::setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 0);
    ASSERT_TRUE(gui::StartGuiThread()) << "no display: run under xvfb-run";
  }
  void TearDown() override { gui::StopGuiThread(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
