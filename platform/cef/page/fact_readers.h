// The entry points of a read-only table whose object keeps copied facts (an exception, a stack
// frame): each member answers one field of the facts, or its neutral value for a table that is
// not one of this API's.
#pragma once

#include <string>

#include "platform/cef/strings.h"

namespace cef_page {

// `Object` is a CountedObject<Table, Object> with `const Facts& facts() const`.
template <typename Object, typename Table, typename Facts>
struct FactReaders {
  static const Facts* Of(Table* self) {
    Object* object = Object::Ours(self);
    return object != nullptr ? &object->facts() : nullptr;
  }
  template <std::u16string Facts::*Text>
  static cef_string_userfree_t CEF_CALLBACK TextOf(Table* self) {
    const Facts* facts = Of(self);
    return facts != nullptr ? cef_impl::NewUserFree(facts->*Text) : nullptr;
  }
  template <int Facts::*Number>
  static int CEF_CALLBACK NumberOf(Table* self) {
    const Facts* facts = Of(self);
    return facts != nullptr ? facts->*Number : 0;
  }
  // A fact the engine does not give.
  static int CEF_CALLBACK Unknown(Table*) { return 0; }
};

}  // namespace cef_page
