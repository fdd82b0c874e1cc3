// The dictionary value: keys in insertion order.
#include <algorithm>

#include "platform/cef/slot_entries.h"

namespace cef_impl {

using DictionarySlots = SlotEntries<DictionaryValue, cef_dictionary_value_t, const cef_string_t*>;

// Static functions with the C signatures of the table; the constructor stores their addresses
// there. Readers start from Self and test valid() themselves, while clear and remove start from
// Writable, so a dictionary that may not change answers 0 before anything is touched.
struct DictionaryEntries {
  static DictionaryValue* Self(cef_dictionary_value_t* t) { return DictionaryValue::Ours(t); }
  // Folds "not one of ours" and "not writable now" into one null, so a changing entry needs a
  // single test before it uses entries_.
  static DictionaryValue* Writable(cef_dictionary_value_t* t) {
    DictionaryValue* self = Self(t);
    return self != nullptr && self->Writable() ? self : nullptr;
  }

  // With exclude_empty_children set, a direct child that is an empty container is left out: {a:
  // {}, b: 1} copies to {b: 1}. Plain values have no container, so ContainerOf gives null and they
  // stay. An invalid source yields NULL rather than an empty dictionary.
  static cef_dictionary_value_t* CEF_CALLBACK copy(cef_dictionary_value_t* t,
                                                   int exclude_empty_children) {
    DictionaryValue* self = Self(t);
    if (self == nullptr || !self->valid()) return nullptr;
    auto* copy = new DictionaryValue();
    for (const auto& [key, slot] : self->entries_) {
      Container* child = ContainerOf(slot);
      if (exclude_empty_children != 0 && child != nullptr && child->Empty()) continue;
      // Keys in entries_ are already unique, so the copy needs no lookup, and walking in order
      // keeps the insertion order. The slot is deep-copied so that later changes to a child do not
      // show in both dictionaries.
      copy->Append(key, DeepCopy(slot));
    }
    return copy->Leak();
  }
  // An invalid dictionary and an empty one both answer 0, so the size alone does not tell them
  // apart.
  static size_t CEF_CALLBACK get_size(cef_dictionary_value_t* t) {
    DictionaryValue* self = Self(t);
    return self != nullptr && self->valid() ? self->entries_.size() : 0;
  }
  static int CEF_CALLBACK clear(cef_dictionary_value_t* t) {
    DictionaryValue* self = Writable(t);
    if (self == nullptr) return 0;
    self->entries_.clear();
    return 1;
  }
  static int CEF_CALLBACK has_key(cef_dictionary_value_t* t, const cef_string_t* key) {
    return DictionarySlots::Find(t, key) != nullptr ? 1 : 0;
  }
  // Adds to whatever `keys` already holds, in insertion order. An empty dictionary still answers
  // 1; 0 means that nothing could be read or that there was no list to fill.
  static int CEF_CALLBACK get_keys(cef_dictionary_value_t* t, cef_string_list_t keys) {
    DictionaryValue* self = Self(t);
    if (self == nullptr || !self->valid() || keys == nullptr) return 0;
    for (const auto& entry : self->entries_) {
      cef_string_t key{};
      // The final 0 asks for no copy: the record refers to the entry's own characters, so it needs
      // no clearing after the append.
      cef_string_utf16_set(entry.first.data(), entry.first.size(), &key, 0);
      cef_string_list_append(keys, &key);
    }
    return 1;
  }
  // Answers 1 only when an entry went away; an absent key gives 0, as an unwritable dictionary
  // does. Erasing the first match is enough because Store never adds a second entry for a key.
  static int CEF_CALLBACK remove(cef_dictionary_value_t* t, const cef_string_t* key) {
    DictionaryValue* self = Writable(t);
    if (self == nullptr) return 0;
    auto it = std::find_if(self->entries_.begin(), self->entries_.end(),
                           [&](const auto& entry) { return entry.first == View(key); });
    if (it == self->entries_.end()) return 0;
    self->entries_.erase(it);
    return 1;
  }
};

DictionaryValue::DictionaryValue() {
  cef_dictionary_value_t& t = *table();
  DictionarySlots::Fill(t);
  t.copy = &DictionaryEntries::copy;
  t.get_size = &DictionaryEntries::get_size;
  t.clear = &DictionaryEntries::clear;
  t.has_key = &DictionaryEntries::has_key;
  t.get_keys = &DictionaryEntries::get_keys;
  t.remove = &DictionaryEntries::remove;
}

// A linear search, case-sensitive. The pointer leads into entries_, so it must not be kept across
// a Store, remove or clear.
const Slot* DictionaryValue::Find(const cef_string_t* key) const {
  for (const auto& entry : entries_) {
    if (entry.first == View(key)) return &entry.second;
  }
  return nullptr;
}

// Keeps keys unique: a known key gets its value replaced in place and keeps its position, so
// storing a, b, then a again leaves the order a, b. When the call is refused, the slot has not
// been moved from.
int DictionaryValue::Store(const cef_string_t* key, Slot&& slot) {
  if (!Writable() || !Accepts(slot)) return 0;
  for (auto& entry : entries_) {
    if (entry.first == View(key)) {
      entry.second = std::move(slot);
      return 1;
    }
  }
  entries_.emplace_back(std::u16string(View(key)), std::move(slot));
  return 1;
}

void DictionaryValue::ForEachSlot(const std::function<void(const Slot&)>& visit) const {
  for (const auto& entry : entries_) visit(entry.second);
}

// Order does not count: {x: 1, y: 2} equals {y: 2, x: 1}. With unique keys, equal sizes plus a
// match in b for each key of a prove both sides the same; without the size test, {x: 1} would
// equal {x: 1, y: 2}.
bool DictionaryValue::Equal(const DictionaryValue& a, const DictionaryValue& b) {
  if (&a == &b) return true;
  if (a.entries_.size() != b.entries_.size()) return false;
  for (const auto& [key, slot] : a.entries_) {
    // Find takes a C string record, so the key is wrapped without copying. The null destructor
    // marks it as not owned, and the const_cast only satisfies the field type, since Find just
    // reads.
    cef_string_t k{const_cast<char16_t*>(key.data()), key.size(), nullptr};
    const Slot* other = b.Find(&k);
    if (other == nullptr || !SlotsEqual(slot, *other)) return false;
  }
  return true;
}

}  // namespace cef_impl

extern "C" cef_dictionary_value_t* cef_dictionary_value_create(void) {
  return (new cef_impl::DictionaryValue())->Leak();
}
