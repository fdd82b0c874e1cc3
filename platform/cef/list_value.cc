// The list value.
#include "platform/cef/slot_entries.h"

namespace cef_impl {
namespace {

// Far beyond any message; keeps an index near SIZE_MAX from wrapping the resize.
constexpr size_t kMaxListSize = size_t{1} << 24;

}  // namespace

using ListSlots = SlotEntries<ListValue, cef_list_value_t, size_t>;

// The functions of the C table that act on the list as a whole. Those that change it go through
// Writable, so a null there covers both a table that gives no ListValue and a list that refuses
// changes.
struct ListEntries {
  static ListValue* Self(cef_list_value_t* t) { return ListValue::Ours(t); }
  static ListValue* Writable(cef_list_value_t* t) {
    ListValue* self = Self(t);
    return self != nullptr && self->Writable() ? self : nullptr;
  }

  static cef_list_value_t* CEF_CALLBACK copy(cef_list_value_t* t) {
    ListValue* self = Self(t);
    if (self == nullptr || !self->valid()) return nullptr;
    auto* copy = new ListValue();
    // Appends in index order, so positions are kept, and nested values are duplicated rather than
    // shared.
    for (const Slot& slot : self->slots_) copy->Append(DeepCopy(slot));
    return copy->Leak();
  }
  static int CEF_CALLBACK set_size(cef_list_value_t* t, size_t size) {
    ListValue* self = Writable(t);
    // The limit itself is allowed here: 16777216 entries, the same length Store reaches with its
    // highest index, 16777215.
    if (self == nullptr || size > kMaxListSize) return 0;
    self->slots_.resize(size);
    return 1;
  }
  static size_t CEF_CALLBACK get_size(cef_list_value_t* t) {
    ListValue* self = Self(t);
    return self != nullptr && self->valid() ? self->slots_.size() : 0;
  }
  static int CEF_CALLBACK clear(cef_list_value_t* t) {
    ListValue* self = Writable(t);
    if (self == nullptr) return 0;
    self->slots_.clear();
    return 1;
  }
  static int CEF_CALLBACK remove(cef_list_value_t* t, size_t index) {
    ListValue* self = Writable(t);
    if (self == nullptr || index >= self->slots_.size()) return 0;
    self->slots_.erase(self->slots_.begin() + static_cast<std::ptrdiff_t>(index));
    return 1;
  }
};

// Fill goes first; the assignments after it set the entries that ListEntries provides.
ListValue::ListValue() {
  cef_list_value_t& t = *table();
  ListSlots::Fill(t);
  t.copy = &ListEntries::copy;
  t.set_size = &ListEntries::set_size;
  t.get_size = &ListEntries::get_size;
  t.clear = &ListEntries::clear;
  t.remove = &ListEntries::remove;
}

// The pointer leads into the vector, so a later resize, erase or clear can leave it dangling.
const Slot* ListValue::Find(size_t index) const {
  return index < slots_.size() ? &slots_[index] : nullptr;
}

// All checks come before the resize, so a refused slot leaves the list unchanged and is not moved
// from. Storing at index 4 of a 2-entry list resizes it to 5: entries 2 and 3 are default slots
// and the new one lands at 4.
int ListValue::Store(size_t index, Slot&& slot) {
  if (!Writable() || index >= kMaxListSize || !Accepts(slot)) return 0;
  if (index >= slots_.size()) slots_.resize(index + 1);
  slots_[index] = std::move(slot);
  return 1;
}

void ListValue::ForEachSlot(const std::function<void(const Slot&)>& visit) const {
  for (const Slot& slot : slots_) visit(slot);
}

// Order counts. Comparing sizes first also keeps the index into `b` in range.
bool ListValue::Equal(const ListValue& a, const ListValue& b) {
  if (&a == &b) return true;
  if (a.slots_.size() != b.slots_.size()) return false;
  for (size_t i = 0; i < a.slots_.size(); ++i) {
    if (!SlotsEqual(a.slots_[i], b.slots_[i])) return false;
  }
  return true;
}

}  // namespace cef_impl

extern "C" cef_list_value_t* cef_list_value_create(void) {
  return (new cef_impl::ListValue())->Leak();
}
