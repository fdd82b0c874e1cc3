// The native state of the script objects made through this API in one context: a function's
// handler, an object's accessor and interceptor, user data, the memory the native side says it
// holds. Kept by the object's identity (JSC gives one JSCValue per live object, and the registry
// holds it, so the pointer is the identity) until the context is released; the functions that
// reach a state hold it weakly, so they do nothing once it is gone.
#pragma once

#include <jsc/jsc.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/cef/include/cef_v8.h"
#include "platform/cef/ref_counted.h"
#include "platform/glib/ref.h"

namespace cef_page {

struct ObjectState {
  std::u16string function_name;
  cef_impl::Ref<cef_v8handler_t> handler;
  cef_impl::Ref<cef_v8accessor_t> accessor;
  cef_impl::Ref<cef_v8interceptor_t> interceptor;
  cef_impl::Ref<cef_base_ref_counted_t> user_data;
  int external_memory = 0;
};

class ObjectRegistry {
 public:
  // Keeps `state` (a new one when none is given) as the state of a new object made through this
  // API, and answers it.
  std::shared_ptr<ObjectState> Add(glib::Ref<JSCValue> object,
                                   std::shared_ptr<ObjectState> state = nullptr);
  // The state of `object`, or nullptr when it was not made through this API.
  ObjectState* Find(JSCValue* object) const;
  // The same, shared: for the functions that reach the state.
  std::shared_ptr<ObjectState> Share(JSCValue* object) const;
  // Gives up every object and its state.
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    glib::Ref<JSCValue> object;
    std::shared_ptr<ObjectState> state;
  };
  std::vector<Entry> entries_;
};

}  // namespace cef_page
