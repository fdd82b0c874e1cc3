/*
 * Drives the command-line hook through a simulated CEF start and checks that the disable-gpu
 * switch is set each time. The fake process hands the test the cef_app_t during CefInitialize, and
 * the test calls the hook on it with two command lines. A handler registered beforehand records
 * what each line held when the inherited hook reached it.
 */
#include "app/orvalt_global.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/message_box.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/fake_process.h"

namespace {

int HasSwitch(cef_command_line_t* line, const std::u16string& name) {
  // The CEF string only borrows the characters of `name`. Its null destructor means that nothing
  // is freed, so `name` has to outlive the call.
  cef_string_t text{const_cast<char16_t*>(name.data()), name.size(), nullptr};
  return line->has_switch(line, &text);
}

// A further receiver of the hook: what the command line held when the inherited hook ran.
struct SeenLines : IGlobalHandler {
  void OnBeforeChildProcessLaunch(CEF_CommandLineClass&) override {}
  void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) override {
    Corvex line;
    commandLine.get_command_line_string(line);
    seen.push_back(line.GetValue());
  }
  std::int32_t OnAlreadyRunningAppRelaunch(CEF_CommandLineClass&, Corvex&) override { return 1; }
  std::vector<std::string> seen;
};

// Answers with the default button, so that no box waits for a user.
unsigned AnyBox(const runtime::MessageBoxRequest& request) { return request.default_button; }

TEST(OrvaltGlobal, EveryCommandLineCefBuildsCarriesDisableGpu) {
  FakeProcess fake;
  runtime::SetMessageBoxDrawer(&AnyBox);  // the test's folder holds no page module
  orvalt::OrvaltGlobalClass global;
  SeenLines handler;
  global.Handlers.push_back(&handler);
  ASSERT_EQ(global.Init(), 1);
  auto first = cef_impl::Ref<cef_command_line_t>::Adopt(cef_command_line_create());
  auto second = cef_impl::Ref<cef_command_line_t>::Adopt(cef_command_line_create());
  fake.during_initialize = [&](cef_app_t* app) {
    for (cef_command_line_t* line : {first.get(), second.get()}) {
      // Under CEF's C API the callee releases the reference it is passed. One is added for it
      // here, and the test's own stays valid for the checks below.
      cef_impl::Ref<cef_command_line_t>::Share(line).Release();  // the callee's reference
      app->on_before_command_line_processing(app, nullptr, line);
    }
  };
  ASSERT_EQ(global.CefInitialize(), 0);
  EXPECT_EQ(HasSwitch(first.get(), u"disable-gpu"), 1);
  EXPECT_EQ(HasSwitch(second.get(), u"disable-gpu"), 1) << "also when CEF asks again";
  ASSERT_EQ(handler.seen.size(), 2u) << "the inherited hook runs after the switch is set";
  for (const std::string& line : handler.seen) {
    EXPECT_NE(line.find("disable-gpu"), std::string::npos) << line;
  }
  // A count of one shows that the hook gave back the reference it was handed and kept none.
  EXPECT_EQ(cef_test::HasOneRef(first.get()), 1);
  global.Kill();
  runtime::SetMessageBoxDrawer(nullptr);
}

}  // namespace
