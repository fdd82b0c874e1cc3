// Script values for tests: an in-memory cef_v8value_t with the number rules of our API, and the
// creators installed for a test's scope. Every value counts as live until its last release, so a
// test can check that the library gave back every reference it got.
#pragma once

#include <string>
#include <vector>

#include "platform/cef/include/cef_v8.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/v8_functions.h"

namespace fake_v8 {

enum class Type {
  Undefined,
  Null,
  Bool,
  Number,
  Date,
  String,
  Object,
  Array,
  Function,
  ArrayBuffer
};

using ValueRef = cef_impl::Ref<cef_v8value_t>;

class Value : public cef_impl::CountedObject<cef_v8value_t, Value> {
 public:
  explicit Value(Type type);
  ~Value() override;
  static int Live();

  struct Property {
    std::u16string key;
    ValueRef value;
    int attribute = 0;
  };

  // Drops the properties and elements (to undo a cycle a test made).
  void Clear();

  Type type;
  bool boolean = false;
  double number = 0;
  std::u16string text;
  std::vector<Property> properties;  // objects of every kind
  std::vector<ValueRef> elements;    // arrays
};

Value* Of(cef_v8value_t* value);
Value* Of(const ValueRef& value);

// New values, each with one reference.
ValueRef Make(Type type);
ValueRef Number(double number);
ValueRef Bool(bool value);
ValueRef String(std::u16string text);
// An array of the values given.
ValueRef Array(std::vector<ValueRef> elements);
// `value` joins the object under `key` (its own properties, in order).
void Set(const ValueRef& object, std::u16string key, ValueRef value);

// The creators behind cef_v8value_create_* for as long as the object lives; each creator call
// is counted.
class Creators {
 public:
  Creators();
  ~Creators();
  static int Calls();

 private:
  cef_impl::V8Functions previous_;
};

}  // namespace fake_v8
