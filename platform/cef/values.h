// The in-process value objects: a slot holds one typed value; dictionaries and lists are
// containers of slots that hold their dictionary, list and binary children by reference.
// Objects are used by one thread at a time, and a writable one is written only by the thread
// that made it (checked in debug builds); only their reference counts are atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/cef/include/cef_values.h"
#include "platform/cef/ref_counted.h"
#include "platform/win32/thread_checker.h"

namespace cef_impl {

class BinaryValue;
class DictionaryValue;
class ListValue;

// Counts the containers that hold an object (its is_owned).
class Ownable {
 public:
  int owned() const { return holders_.load(std::memory_order_relaxed) > 0 ? 1 : 0; }
  void AddHolder() { holders_.fetch_add(1, std::memory_order_relaxed); }
  void DropHolder() { holders_.fetch_sub(1, std::memory_order_relaxed); }

 private:
  std::atomic<int> holders_{0};
};

template <typename Table>
struct ImplOf;
template <>
struct ImplOf<cef_binary_value_t> { using type = BinaryValue; };
template <>
struct ImplOf<cef_dictionary_value_t> { using type = DictionaryValue; };
template <>
struct ImplOf<cef_list_value_t> { using type = ListValue; };

// A child held by a slot: one reference, and one count as a holder.
template <typename Table>
class Child {
 public:
  using Impl = typename ImplOf<Table>::type;
  // `ref` must hold one of this API's objects (SlotFromChild checks).
  explicit Child(Ref<Table> ref) : ref_(std::move(ref)) { Count(); }
  Child(const Child& other) : ref_(other.ref_) { Count(); }
  Child(Child&& other) noexcept : ref_(std::move(other.ref_)) {}
  Child& operator=(Child other) noexcept {
    std::swap(ref_, other.ref_);
    return *this;
  }
  ~Child() {
    if (Impl* held = impl()) held->DropHolder();
  }

  Impl* impl() const { return Impl::Ours(ref_.get()); }
  Table* NewReference() const { return ref_.NewReference(); }

 private:
  void Count() {
    if (Impl* held = impl()) held->AddHolder();
  }
  Ref<Table> ref_;
};

using Slot = std::variant<std::monostate, bool, int, double, std::u16string,
                          Child<cef_binary_value_t>, Child<cef_dictionary_value_t>,
                          Child<cef_list_value_t>>;

// The slot's value type (null for std::monostate).
cef_value_type_t TypeOf(const Slot& slot);
// Readers answer the neutral value when the slot is absent or of another type; get_double
// also reads an int.
int BoolOf(const Slot* slot);
int IntOf(const Slot* slot);
double DoubleOf(const Slot* slot);
cef_string_userfree_t StringOf(const Slot* slot);
cef_binary_value_t* BinaryOf(const Slot* slot);
cef_dictionary_value_t* DictionaryOf(const Slot* slot);
cef_list_value_t* ListOf(const Slot* slot);
bool SlotsEqual(const Slot& a, const Slot& b);
// A deep copy: children are copied too, never shared.
Slot DeepCopy(const Slot& slot);

// A dictionary or a list: valid until its message is sent, read-only when received.
class Container : public Ownable {
 public:
  virtual ~Container() = default;

  bool valid() const { return valid_; }
  bool read_only() const { return read_only_; }
  // Checks that the caller is the thread that made the container.
  bool Writable() const {
    if (!valid_ || read_only_) return false;
    win32::CheckThread(owner_thread_);
    return true;
  }
  // Apply to this container and every container below it.
  void MarkReadOnly();
  void Invalidate();
  // Whether `target` is this container or lies anywhere below it.
  bool Contains(const Container* target) const;
  // Whether a slot holding `slot` may be stored here: refuses a container that would hold itself.
  bool Accepts(const Slot& slot) const;

  virtual void ForEachSlot(const std::function<void(const Slot&)>& visit) const = 0;
  virtual bool Empty() const = 0;

 private:
  bool valid_ = true;
  bool read_only_ = false;
  win32::ThreadChecker owner_thread_;
};

// The container a slot holds, or nullptr.
Container* ContainerOf(const Slot& slot);

// Takes over an adopted child as a slot; false (the reference released) when the table is
// not one of this API's objects.
template <typename Table>
bool SlotFromChild(Ref<Table> child, Slot& out) {
  if (ImplOf<Table>::type::Ours(child.get()) == nullptr) return false;
  out.template emplace<Child<Table>>(std::move(child));
  return true;
}
// The slot of a generic value (its copy, children shared); false when it is not one of ours.
bool SlotFromValue(cef_value_t* value, Slot& out);

class BinaryValue : public CountedObject<cef_binary_value_t, BinaryValue>, public Ownable {
 public:
  explicit BinaryValue(std::vector<std::uint8_t> bytes);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A generic value: one slot, always valid and writable, never held by a container.
class Value : public CountedObject<cef_value_t, Value> {
 public:
  explicit Value(Slot slot = {});
  const Slot& slot() const { return slot_; }
  static bool Equal(const Value& a, const Value& b) { return SlotsEqual(a.slot_, b.slot_); }

  bool valid() const { return true; }
  int owned() const { return 0; }
  bool read_only() const { return false; }
  const Slot* Find() const { return &slot_; }
  // Checks that the caller is the thread that made the value.
  int Store(Slot&& slot) {
    win32::CheckThread(owner_thread_);
    slot_ = std::move(slot);
    return 1;
  }

 private:
  Slot slot_;
  win32::ThreadChecker owner_thread_;
};

class DictionaryValue : public CountedObject<cef_dictionary_value_t, DictionaryValue>,
                        public Container {
 public:
  DictionaryValue();
  using Entry = std::pair<std::u16string, Slot>;
  const std::vector<Entry>& entries() const { return entries_; }
  // The same dictionary, or the same keys with equal values in any order.
  static bool Equal(const DictionaryValue& a, const DictionaryValue& b);

  const Slot* Find(const cef_string_t* key) const;
  // Replaces the key's value in place, or appends a new key. 0 when not writable or refused.
  int Store(const cef_string_t* key, Slot&& slot);
  void Append(std::u16string key, Slot slot) { entries_.emplace_back(std::move(key), std::move(slot)); }
  void ForEachSlot(const std::function<void(const Slot&)>& visit) const override;
  bool Empty() const override { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
  friend struct DictionaryEntries;
};

class ListValue : public CountedObject<cef_list_value_t, ListValue>, public Container {
 public:
  ListValue();
  const std::vector<Slot>& slots() const { return slots_; }
  // The same list, or equal values in the same order.
  static bool Equal(const ListValue& a, const ListValue& b);

  const Slot* Find(size_t index) const;
  // Lengthens with nulls up to the index. 0 when not writable or refused.
  int Store(size_t index, Slot&& slot);
  void Append(Slot slot) { slots_.push_back(std::move(slot)); }
  void ForEachSlot(const std::function<void(const Slot&)>& visit) const override;
  bool Empty() const override { return slots_.empty(); }

 private:
  std::vector<Slot> slots_;
  friend struct ListEntries;
};

}  // namespace cef_impl
