/*
 * Keeps a list of script objects with their native state and finds a state by comparing object
 * pointers, one entry after another.
 */
#include "platform/cef/page/object_registry.h"

namespace cef_page {

std::shared_ptr<ObjectState> ObjectRegistry::Add(glib::Ref<JSCValue> object,
                                                 std::shared_ptr<ObjectState> state) {
  if (!state) state = std::make_shared<ObjectState>();
  entries_.push_back(Entry{std::move(object), state});
  return state;
}

// The pointer is borrowed: the registry's entry keeps the state alive until Clear.
ObjectState* ObjectRegistry::Find(JSCValue* object) const { return Share(object).get(); }

std::shared_ptr<ObjectState> ObjectRegistry::Share(JSCValue* object) const {
  // If an object was added twice, its first entry wins.
  for (const Entry& entry : entries_) {
    if (entry.object.get() == object) return entry.state;
  }
  return nullptr;
}

}  // namespace cef_page
