// The generic value and the binary value.
#include <algorithm>
#include <cstring>

#include "platform/cef/strings.h"
#include "platform/cef/values.h"

namespace cef_impl {

struct ValueEntries {
  static Value* Self(cef_value_t* t) { return Value::Ours(t); }
  static const Slot* Find(cef_value_t* t) { return Self(t) != nullptr ? &Self(t)->slot_ : nullptr; }
  static int Put(cef_value_t* t, Slot slot) {
    if (Self(t) == nullptr) return 0;
    Self(t)->slot_ = std::move(slot);
    return 1;
  }
  template <typename Child>
  static int PutChild(cef_value_t* t, Child* child) {
    Slot slot;
    if (!SlotFromChild(Ref<Child>::Adopt(child), slot)) return 0;
    return Put(t, std::move(slot));
  }

  static int CEF_CALLBACK is_valid(cef_value_t* t) { return Self(t) != nullptr ? 1 : 0; }
  static int CEF_CALLBACK is_owned(cef_value_t*) { return 0; }
  static int CEF_CALLBACK is_read_only(cef_value_t*) { return 0; }
  static int CEF_CALLBACK is_same(cef_value_t* t, cef_value_t* that) {
    if (t == that) return 1;
    // Two values are the same when they hold the same container or binary.
    const Slot* a = Find(t);
    const Slot* b = Find(that);
    if (a == nullptr || b == nullptr || a->index() != b->index()) return 0;
    Container* ca = ContainerOf(*a);
    if (ca != nullptr) return ca == ContainerOf(*b) ? 1 : 0;
    auto* ba = std::get_if<Child<cef_binary_value_t>>(a);
    return ba != nullptr && ba->impl() == std::get<Child<cef_binary_value_t>>(*b).impl() ? 1 : 0;
  }
  static int CEF_CALLBACK is_equal(cef_value_t* t, cef_value_t* that) {
    const Slot* a = Find(t);
    const Slot* b = Find(that);
    return a != nullptr && b != nullptr && SlotsEqual(*a, *b) ? 1 : 0;
  }
  static cef_value_t* CEF_CALLBACK copy(cef_value_t* t) {
    const Slot* slot = Find(t);
    return slot != nullptr ? (new Value(DeepCopy(*slot)))->Leak() : nullptr;
  }
  static cef_value_type_t CEF_CALLBACK get_type(cef_value_t* t) {
    return Find(t) != nullptr ? TypeOf(*Find(t)) : VTYPE_INVALID;
  }
  static int CEF_CALLBACK get_bool(cef_value_t* t) { return BoolOf(Find(t)); }
  static int CEF_CALLBACK get_int(cef_value_t* t) { return IntOf(Find(t)); }
  static double CEF_CALLBACK get_double(cef_value_t* t) { return DoubleOf(Find(t)); }
  static cef_string_userfree_t CEF_CALLBACK get_string(cef_value_t* t) { return StringOf(Find(t)); }
  static cef_binary_value_t* CEF_CALLBACK get_binary(cef_value_t* t) { return BinaryOf(Find(t)); }
  static cef_dictionary_value_t* CEF_CALLBACK get_dictionary(cef_value_t* t) {
    return DictionaryOf(Find(t));
  }
  static cef_list_value_t* CEF_CALLBACK get_list(cef_value_t* t) { return ListOf(Find(t)); }
  static int CEF_CALLBACK set_null(cef_value_t* t) { return Put(t, Slot()); }
  static int CEF_CALLBACK set_bool(cef_value_t* t, int value) { return Put(t, Slot(value != 0)); }
  static int CEF_CALLBACK set_int(cef_value_t* t, int value) { return Put(t, Slot(value)); }
  static int CEF_CALLBACK set_double(cef_value_t* t, double value) { return Put(t, Slot(value)); }
  static int CEF_CALLBACK set_string(cef_value_t* t, const cef_string_t* value) {
    return Put(t, Slot(std::u16string(View(value))));
  }
  static int CEF_CALLBACK set_binary(cef_value_t* t, cef_binary_value_t* value) {
    return PutChild(t, value);
  }
  static int CEF_CALLBACK set_dictionary(cef_value_t* t, cef_dictionary_value_t* value) {
    return PutChild(t, value);
  }
  static int CEF_CALLBACK set_list(cef_value_t* t, cef_list_value_t* value) {
    return PutChild(t, value);
  }
};

Value::Value(Slot slot) : slot_(std::move(slot)) {
  cef_value_t& t = *table();
  t.is_valid = &ValueEntries::is_valid;
  t.is_owned = &ValueEntries::is_owned;
  t.is_read_only = &ValueEntries::is_read_only;
  t.is_same = &ValueEntries::is_same;
  t.is_equal = &ValueEntries::is_equal;
  t.copy = &ValueEntries::copy;
  t.get_type = &ValueEntries::get_type;
  t.get_bool = &ValueEntries::get_bool;
  t.get_int = &ValueEntries::get_int;
  t.get_double = &ValueEntries::get_double;
  t.get_string = &ValueEntries::get_string;
  t.get_binary = &ValueEntries::get_binary;
  t.get_dictionary = &ValueEntries::get_dictionary;
  t.get_list = &ValueEntries::get_list;
  t.set_null = &ValueEntries::set_null;
  t.set_bool = &ValueEntries::set_bool;
  t.set_int = &ValueEntries::set_int;
  t.set_double = &ValueEntries::set_double;
  t.set_string = &ValueEntries::set_string;
  t.set_binary = &ValueEntries::set_binary;
  t.set_dictionary = &ValueEntries::set_dictionary;
  t.set_list = &ValueEntries::set_list;
}

namespace {

BinaryValue* Binary(cef_binary_value_t* t) { return BinaryValue::Ours(t); }

int CEF_CALLBACK BinaryIsValid(cef_binary_value_t* t) { return Binary(t) != nullptr ? 1 : 0; }
int CEF_CALLBACK BinaryIsOwned(cef_binary_value_t* t) {
  return Binary(t) != nullptr ? Binary(t)->owned() : 0;
}
int CEF_CALLBACK BinaryIsSame(cef_binary_value_t* t, cef_binary_value_t* that) {
  return t == that ? 1 : 0;
}
int CEF_CALLBACK BinaryIsEqual(cef_binary_value_t* t, cef_binary_value_t* that) {
  return Binary(t) != nullptr && Binary(that) != nullptr &&
                 Binary(t)->bytes() == Binary(that)->bytes()
             ? 1
             : 0;
}
cef_binary_value_t* CEF_CALLBACK BinaryCopy(cef_binary_value_t* t) {
  return Binary(t) != nullptr ? (new BinaryValue(Binary(t)->bytes()))->Leak() : nullptr;
}
size_t CEF_CALLBACK BinaryGetSize(cef_binary_value_t* t) {
  return Binary(t) != nullptr ? Binary(t)->bytes().size() : 0;
}
size_t CEF_CALLBACK BinaryGetData(cef_binary_value_t* t, void* buffer, size_t buffer_size,
                                  size_t data_offset) {
  if (Binary(t) == nullptr || buffer == nullptr) return 0;
  const auto& bytes = Binary(t)->bytes();
  if (data_offset >= bytes.size()) return 0;
  size_t count = std::min(buffer_size, bytes.size() - data_offset);
  std::memcpy(buffer, bytes.data() + data_offset, count);
  return count;
}

}  // namespace

BinaryValue::BinaryValue(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  cef_binary_value_t& t = *table();
  t.is_valid = &BinaryIsValid;
  t.is_owned = &BinaryIsOwned;
  t.is_same = &BinaryIsSame;
  t.is_equal = &BinaryIsEqual;
  t.copy = &BinaryCopy;
  t.get_size = &BinaryGetSize;
  t.get_data = &BinaryGetData;
}

}  // namespace cef_impl

extern "C" {

cef_value_t* cef_value_create(void) { return (new cef_impl::Value())->Leak(); }

cef_binary_value_t* cef_binary_value_create(const void* data, size_t data_size) {
  if (data == nullptr && data_size > 0) return nullptr;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return (new cef_impl::BinaryValue(std::vector<std::uint8_t>(bytes, bytes + data_size)))->Leak();
}

}  // extern "C"
