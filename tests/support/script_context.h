// A script context of its own (no web page) for tests of the page side's script values: the
// page side's creators are installed and the context is entered for the test's scope.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cef/page/current_context.h"
#include "platform/cef/page/v8_context.h"
#include "platform/cef/page/v8_creators.h"
#include "platform/cef/v8_functions.h"
#include "tests/support/cef_test_util.h"

namespace page_test {

using ValueRef = cef_impl::Ref<cef_v8value_t>;

class ScriptContextTest : public ::testing::Test {
 protected:
  ScriptContextTest()
      : previous_(CurrentCreators()),
        context_(new cef_page::V8Context(glib::Ref<JSCContext>::Adopt(jsc_context_new()))) {
    cef_page::EnterContext(*context_);
  }
  ~ScriptContextTest() override {
    cef_page::ExitContext(*context_);
    context_->Release();
    context_->table()->base.release(&context_->table()->base);
    cef_impl::InstallV8Functions(previous_);
  }

  cef_v8context_t* context() { return context_->table(); }
  // Gives up the native objects made in the context (before the test's own fakes go).
  void ForgetObjects() { context_->objects().Clear(); }

  // The value of a script, or a failure of the test when it threw.
  ValueRef Eval(const std::u16string& code) {
    cef_string_t text = cef_test::S(code);
    cef_v8value_t* value = nullptr;
    cef_v8exception_t* exception = nullptr;
    int ok = context()->eval(context(), &text, nullptr, 0, &value, &exception);
    EXPECT_EQ(ok, 1) << std::string(code.begin(), code.end());
    if (exception != nullptr) cef_test::Release(exception);
    return ValueRef::Adopt(value);
  }

  static std::u16string Text(cef_v8value_t* value) {
    return cef_test::Take(value->get_string_value(value));
  }

 private:
  static cef_impl::V8Functions CurrentCreators() {
    cef_impl::V8Functions previous = cef_impl::InstallV8Functions({});
    cef_page::InstallV8Creators();
    return previous;
  }

  cef_impl::V8Functions previous_;
  cef_page::V8Context* context_;
};

}  // namespace page_test
