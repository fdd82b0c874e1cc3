// A string visitor of the test's that keeps what it was given and counts its visits.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "platform/cef/include/cef_callbacks.h"
#include "platform/gui/gui_thread.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/test_client.h"

namespace webkit_test {

struct TextVisitor {
  cef_test::CountingFake<cef_string_visitor_t> fake;
  std::mutex mutex;
  std::u16string text;
  std::atomic<int> visits{0};
  std::atomic<bool> on_gui_thread{false};
  TextVisitor() {
    fake.table.visit = [](cef_string_visitor_t* t, const cef_string_t* s) {
      auto* self = reinterpret_cast<TextVisitor*>(t);
      std::scoped_lock lock(self->mutex);
      self->text += TextOf(s);
      self->on_gui_thread = gui::IsGuiThread();
      self->visits++;
    };
  }
  cef_string_visitor_t* Give() {
    cef_test::AddRef(&fake.table);
    return &fake.table;
  }
};

}  // namespace webkit_test
