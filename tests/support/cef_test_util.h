// Small helpers for tests of the in-process CEF objects.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/cef/include/cef_api.h"

namespace cef_test {

// A record pointing at `text` (not owned).
inline cef_string_t S(const std::u16string& text) {
  return cef_string_t{const_cast<char16_t*>(text.data()), text.size(), nullptr};
}

// The text of a user-free string, which is freed; "<null>" for NULL.
inline std::u16string Take(cef_string_userfree_t s) {
  if (s == nullptr) return u"<null>";
  std::u16string text(s->str, s->length);
  cef_string_userfree_utf16_free(s);
  return text;
}

template <typename T>
int HasOneRef(T* t) {
  auto* base = reinterpret_cast<cef_base_ref_counted_t*>(t);
  return base->has_one_ref(base);
}
template <typename T>
void AddRef(T* t) {
  auto* base = reinterpret_cast<cef_base_ref_counted_t*>(t);
  base->add_ref(base);
}
// A new reference for an argument that the callee releases.
template <typename T>
T* Shared(T* t) {
  AddRef(t);
  return t;
}
template <typename T>
int Release(T* t) {
  auto* base = reinterpret_cast<cef_base_ref_counted_t*>(t);
  return base->release(base);
}

// A table of any API type, built in the test, whose reference counting is counted: adds and
// releases are tallied and nothing is freed (the test owns it). Tests install the members they
// need and may count their calls in `calls`.
template <typename Table>
struct CountingFake {
  Table table{};
  std::atomic<int> refs{1};
  std::atomic<int> add_refs{0};
  std::atomic<int> releases{0};
  std::atomic<int> calls{0};

  explicit CountingFake(std::size_t size = sizeof(Table)) {
    table.base.size = size;
    table.base.add_ref = [](cef_base_ref_counted_t* b) {
      Of(b)->add_refs++;
      Of(b)->refs++;
    };
    table.base.release = [](cef_base_ref_counted_t* b) {
      Of(b)->releases++;
      return --Of(b)->refs == 0 ? 1 : 0;
    };
    table.base.has_one_ref = [](cef_base_ref_counted_t* b) { return Of(b)->refs == 1 ? 1 : 0; };
    table.base.has_at_least_one_ref = [](cef_base_ref_counted_t* b) {
      return Of(b)->refs > 0 ? 1 : 0;
    };
  }
  static CountingFake* Of(void* t) { return reinterpret_cast<CountingFake*>(t); }
};

}  // namespace cef_test
