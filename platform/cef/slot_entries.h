// The entry points that values, dictionaries and lists share, written once over the way each
// finds its slot: by key (dictionary), by index (list) or none at all (the value's one slot).
// `Impl` answers valid(), owned(), read_only(), Find(key...), Store(key..., slot) and Equal(a, b).
#pragma once

#include "platform/cef/strings.h"
#include "platform/cef/values.h"

namespace cef_impl {

// Key is the parameter pack that sits between the table pointer and the value: empty for a single
// slot, one key or index for a container. Reads pass through Find and writes through Put, so the
// lookup and null checks stay in those two. Setters return Store's result, or 0 when the table or
// the argument is refused earlier.
template <typename Impl, typename Table, typename... Key>
struct SlotEntries {
  static Impl* Self(Table* t) { return Impl::Ours(t); }
  // Null covers three cases alike: a table that is not ours, an object no longer valid, and a key
  // without a slot.
  static const Slot* Find(Table* t, Key... key) {
    Impl* self = Self(t);
    return self != nullptr && self->valid() ? self->Find(key...) : nullptr;
  }
  // Checks only that the table is ours; validity and read-only state are left for Impl's Store to
  // judge, so a new Impl must refuse such writes there.
  static int Put(Table* t, Key... key, Slot&& slot) {
    Impl* self = Self(t);
    return self != nullptr ? self->Store(key..., std::move(slot)) : 0;
  }
  template <typename Child>
  static int PutChild(Table* t, Key... key, Child* child) {
    Slot slot;
    // The child's reference is adopted before the target is looked at, so it is not leaked when
    // the target turns out to be unusable.
    if (!SlotFromChild(Ref<Child>::Adopt(child), slot)) return 0;
    return Put(t, key..., std::move(slot));
  }

  static int CEF_CALLBACK is_valid(Table* t) { return Self(t) != nullptr && Self(t)->valid(); }
  static int CEF_CALLBACK is_owned(Table* t) { return Self(t) != nullptr ? Self(t)->owned() : 0; }
  static int CEF_CALLBACK is_read_only(Table* t) {
    return Self(t) != nullptr && Self(t)->read_only();
  }
  // The argument carries a reference that is released here.
  static int CEF_CALLBACK is_same(Table* t, Table* that) {
    Ref<Table> other = Ref<Table>::Adopt(that);
    // Compares table addresses, not content: two separate objects holding equal data give 0 here
    // and are a matter for is_equal.
    return t == other.get() ? 1 : 0;
  }
  static int CEF_CALLBACK is_equal(Table* t, Table* that) {
    // Adopted ahead of the checks so that the early return releases the reference too.
    Ref<Table> other = Ref<Table>::Adopt(that);
    Impl* a = Self(t);
    Impl* b = Self(other.get());
    if (a == nullptr || b == nullptr) return 0;
    return Impl::Equal(*a, *b) ? 1 : 0;
  }
  static cef_value_type_t CEF_CALLBACK get_type(Table* t, Key... key) {
    const Slot* slot = Find(t, key...);
    return slot != nullptr ? TypeOf(*slot) : VTYPE_INVALID;
  }
  static cef_value_t* CEF_CALLBACK get_value(Table* t, Key... key) {
    const Slot* slot = Find(t, key...);
    // Builds a new Value on each call, so two reads of one key return different objects and
    // is_same on them gives 0.
    return slot != nullptr ? (new Value(*slot))->Leak() : nullptr;
  }
  // The getters from here to get_list pass Find's result on unchecked, so BoolOf, ListOf and their
  // siblings must accept a null slot.
  static int CEF_CALLBACK get_bool(Table* t, Key... key) { return BoolOf(Find(t, key...)); }
  static int CEF_CALLBACK get_int(Table* t, Key... key) { return IntOf(Find(t, key...)); }
  static double CEF_CALLBACK get_double(Table* t, Key... key) { return DoubleOf(Find(t, key...)); }
  static cef_string_userfree_t CEF_CALLBACK get_string(Table* t, Key... key) {
    return StringOf(Find(t, key...));
  }
  static cef_binary_value_t* CEF_CALLBACK get_binary(Table* t, Key... key) {
    return BinaryOf(Find(t, key...));
  }
  static cef_dictionary_value_t* CEF_CALLBACK get_dictionary(Table* t, Key... key) {
    return DictionaryOf(Find(t, key...));
  }
  static cef_list_value_t* CEF_CALLBACK get_list(Table* t, Key... key) {
    return ListOf(Find(t, key...));
  }
  static int CEF_CALLBACK set_value(Table* t, Key... key, cef_value_t* value) {
    // Holding the reference for the whole call keeps the value alive while its slot is taken, and
    // releases it on both return paths.
    Ref<cef_value_t> held = Ref<cef_value_t>::Adopt(value);
    Slot slot;
    if (!SlotFromValue(held.get(), slot)) return 0;
    return Put(t, key..., std::move(slot));
  }
  static int CEF_CALLBACK set_null(Table* t, Key... key) { return Put(t, key..., Slot()); }
  static int CEF_CALLBACK set_bool(Table* t, Key... key, int value) {
    // The comparison makes a real bool: 5 is stored as true, whereas Slot(value) would store an
    // integer, as set_int does.
    return Put(t, key..., Slot(value != 0));
  }
  static int CEF_CALLBACK set_int(Table* t, Key... key, int value) {
    return Put(t, key..., Slot(value));
  }
  static int CEF_CALLBACK set_double(Table* t, Key... key, double value) {
    return Put(t, key..., Slot(value));
  }
  static int CEF_CALLBACK set_string(Table* t, Key... key, const cef_string_t* value) {
    // The view points into the caller's record, so the slot gets its own string. NULL stores empty
    // text.
    return Put(t, key..., Slot(std::u16string(View(value))));
  }
  static int CEF_CALLBACK set_binary(Table* t, Key... key, cef_binary_value_t* value) {
    return PutChild(t, key..., value);
  }
  static int CEF_CALLBACK set_dictionary(Table* t, Key... key, cef_dictionary_value_t* value) {
    return PutChild(t, key..., value);
  }
  static int CEF_CALLBACK set_list(Table* t, Key... key, cef_list_value_t* value) {
    return PutChild(t, key..., value);
  }

  // Sets only the shared members; the owner of the table must fill in those specific to its kind.
  // With an empty Key the last two assignments are not instantiated, so that table need not have
  // these members.
  static void Fill(Table& table) {
    table.is_valid = &is_valid;
    table.is_owned = &is_owned;
    table.is_read_only = &is_read_only;
    table.is_same = &is_same;
    table.is_equal = &is_equal;
    table.get_type = &get_type;
    table.get_bool = &get_bool;
    table.get_int = &get_int;
    table.get_double = &get_double;
    table.get_string = &get_string;
    table.get_binary = &get_binary;
    table.get_dictionary = &get_dictionary;
    table.get_list = &get_list;
    table.set_null = &set_null;
    table.set_bool = &set_bool;
    table.set_int = &set_int;
    table.set_double = &set_double;
    table.set_string = &set_string;
    table.set_binary = &set_binary;
    table.set_dictionary = &set_dictionary;
    table.set_list = &set_list;
    if constexpr (sizeof...(Key) > 0) {  // only containers hand out and take generic values
      table.get_value = &get_value;
      table.set_value = &set_value;
    }
  }
};

}  // namespace cef_impl
