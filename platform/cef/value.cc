// The generic value and the binary value.
#include <algorithm>
#include <cstring>

#include "platform/cef/slot_entries.h"

namespace cef_impl {

using ValueSlots = SlotEntries<Value, cef_value_t>;

// The two entries that need more than the slot helper offers: identity of the held object, and a
// deep copy into a new value.
struct ValueEntries {
  // Two values are the same when they hold the same container or binary.
  static int CEF_CALLBACK is_same(cef_value_t* t, cef_value_t* argument) {
    // The argument comes with a reference that is now ours; adopting it here releases it on every
    // return path below.
    Ref<cef_value_t> held = Ref<cef_value_t>::Adopt(argument);
    cef_value_t* that = held.get();
    if (t == that) return 1;
    const Slot* a = ValueSlots::Find(t);
    const Slot* b = ValueSlots::Find(that);
    // Equal indexes mean equal types, so the std::get further down cannot throw.
    if (a == nullptr || b == nullptr || a->index() != b->index()) return 0;
    Container* ca = ContainerOf(*a);
    if (ca != nullptr) return ca == ContainerOf(*b) ? 1 : 0;
    // Scalars and strings have no identity: two separate values both holding the int 5 answer 0
    // here, though a value compared with itself answered 1 above.
    auto* ba = std::get_if<Child<cef_binary_value_t>>(a);
    return ba != nullptr && ba->impl() == std::get<Child<cef_binary_value_t>>(*b).impl() ? 1 : 0;
  }
  static cef_value_t* CEF_CALLBACK copy(cef_value_t* t) {
    const Slot* slot = ValueSlots::Find(t);
    return slot != nullptr ? (new Value(DeepCopy(*slot)))->Leak() : nullptr;
  }
};

Value::Value(Slot slot) : slot_(std::move(slot)) {
  cef_value_t& t = *table();
  // Fill runs first so that the two entries set after it are the ones that stay.
  ValueSlots::Fill(t);
  t.is_same = &ValueEntries::is_same;
  t.copy = &ValueEntries::copy;
}

namespace {

// Null means the table is not a BinaryValue, which each entry tests before it touches the bytes.
BinaryValue* Binary(cef_binary_value_t* t) { return BinaryValue::Ours(t); }

int CEF_CALLBACK BinaryIsValid(cef_binary_value_t* t) { return Binary(t) != nullptr ? 1 : 0; }
int CEF_CALLBACK BinaryIsOwned(cef_binary_value_t* t) {
  return Binary(t) != nullptr ? Binary(t)->owned() : 0;
}
// Identity, not content: two objects with the same bytes answer 0 here and 1 from BinaryIsEqual.
int CEF_CALLBACK BinaryIsSame(cef_binary_value_t* t, cef_binary_value_t* argument) {
  Ref<cef_binary_value_t> that = Ref<cef_binary_value_t>::Adopt(argument);
  return t == that.get() ? 1 : 0;
}
int CEF_CALLBACK BinaryIsEqual(cef_binary_value_t* t, cef_binary_value_t* argument) {
  Ref<cef_binary_value_t> held = Ref<cef_binary_value_t>::Adopt(argument);
  cef_binary_value_t* that = held.get();
  return Binary(t) != nullptr && Binary(that) != nullptr &&
                 Binary(t)->bytes() == Binary(that)->bytes()
             ? 1
             : 0;
}
// The copy has its own bytes and no holders, so it reports itself as not owned even when the
// source sits in a container.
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
  // Also keeps the subtraction below from wrapping around. With 10 bytes, offset 8 and a buffer of
  // 16, min(16, 2) copies 2 bytes; offset 10 copies none.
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
  // Null data with size 0 passes and makes an empty binary, since the range from null to null plus
  // 0 is empty.
  if (data == nullptr && data_size > 0) return nullptr;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return (new cef_impl::BinaryValue(std::vector<std::uint8_t>(bytes, bytes + data_size)))->Leak();
}

}  // extern "C"
