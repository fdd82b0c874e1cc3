// Slots: reading, comparing and copying one typed value; the rules shared by containers.
#include <cstring>

#include "platform/cef/strings.h"
#include "platform/cef/values.h"

namespace cef_impl {

// Depends on the alternatives of Slot standing in the order of cef_value_type_t from VTYPE_NULL
// on: int is index 2, giving VTYPE_INT. Reordering the variant breaks this without a compile
// error.
cef_value_type_t TypeOf(const Slot& slot) {
  return static_cast<cef_value_type_t>(VTYPE_NULL + slot.index());
}

int BoolOf(const Slot* slot) {
  const bool* b = slot != nullptr ? std::get_if<bool>(slot) : nullptr;
  return b != nullptr && *b ? 1 : 0;
}

int IntOf(const Slot* slot) {
  const int* i = slot != nullptr ? std::get_if<int>(slot) : nullptr;
  return i != nullptr ? *i : 0;
}

// The widening goes one way: an int 3 reads as 3.0, while IntOf on a double 3.5 gives 0.
double DoubleOf(const Slot* slot) {
  if (slot == nullptr) return 0.0;
  if (const double* d = std::get_if<double>(slot)) return *d;
  if (const int* i = std::get_if<int>(slot)) return *i;
  return 0.0;
}

// The caller gets a string of its own to free; null means absent or not a string.
cef_string_userfree_t StringOf(const Slot* slot) {
  const std::u16string* s = slot != nullptr ? std::get_if<std::u16string>(slot) : nullptr;
  return s != nullptr ? NewUserFree(*s) : nullptr;
}

// Hands out another reference to the held object, not a copy, so changes made through it show in
// the container too.
template <typename Table>
Table* ChildOf(const Slot* slot) {
  const Child<Table>* child = slot != nullptr ? std::get_if<Child<Table>>(slot) : nullptr;
  return child != nullptr ? child->NewReference() : nullptr;
}

cef_binary_value_t* BinaryOf(const Slot* slot) { return ChildOf<cef_binary_value_t>(slot); }
cef_dictionary_value_t* DictionaryOf(const Slot* slot) {
  return ChildOf<cef_dictionary_value_t>(slot);
}
cef_list_value_t* ListOf(const Slot* slot) { return ChildOf<cef_list_value_t>(slot); }

// Types must match first, so int 1 and double 1.0 differ even though DoubleOf reads both as 1.0.
bool SlotsEqual(const Slot& a, const Slot& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& value) -> bool {
        using T = std::decay_t<decltype(value)>;
        const T& other = std::get<T>(b);
        if constexpr (std::is_same_v<T, std::monostate>) {
          return true;
        } else if constexpr (std::is_same_v<T, Child<cef_binary_value_t>>) {
          return value.impl()->bytes() == other.impl()->bytes();
        } else if constexpr (std::is_same_v<T, Child<cef_dictionary_value_t>> ||
                             std::is_same_v<T, Child<cef_list_value_t>>) {
          // The pointer test spares a walk through the whole tree when both slots share one
          // container.
          return value.impl() == other.impl() || T::Impl::Equal(*value.impl(), *other.impl());
        } else {
          return value == other;
        }
      },
      a);
}

// Recurses through dictionaries and lists. The new containers start valid and writable, whatever
// the state of the source, because neither flag is carried over.
Slot DeepCopy(const Slot& slot) {
  if (auto* child = std::get_if<Child<cef_binary_value_t>>(&slot)) {
    // Leak gives up the new object's first reference and Adopt takes it, so the count stays right;
    // Child then adds itself as a holder.
    return Slot(Child<cef_binary_value_t>(
        Ref<cef_binary_value_t>::Adopt((new BinaryValue(child->impl()->bytes()))->Leak())));
  }
  if (auto* child = std::get_if<Child<cef_dictionary_value_t>>(&slot)) {
    auto* copy = new DictionaryValue();
    // Append goes around the checks in Store; a container made just now cannot already lie below
    // its own children.
    for (const auto& [key, value] : child->impl()->entries()) copy->Append(key, DeepCopy(value));
    return Slot(Child<cef_dictionary_value_t>(Ref<cef_dictionary_value_t>::Adopt(copy->Leak())));
  }
  if (auto* child = std::get_if<Child<cef_list_value_t>>(&slot)) {
    auto* copy = new ListValue();
    for (const Slot& value : child->impl()->slots()) copy->Append(DeepCopy(value));
    return Slot(Child<cef_list_value_t>(Ref<cef_list_value_t>::Adopt(copy->Leak())));
  }
  // What remains is null, a scalar or a string, and the variant's own copy shares nothing.
  return slot;
}

Container* ContainerOf(const Slot& slot) {
  if (auto* child = std::get_if<Child<cef_dictionary_value_t>>(&slot)) return child->impl();
  if (auto* child = std::get_if<Child<cef_list_value_t>>(&slot)) return child->impl();
  return nullptr;
}

// Recursion ends because Accepts keeps cycles out. A child shared by two parents becomes read-only
// for both; binaries have no such flag and are passed over.
void Container::MarkReadOnly() {
  read_only_ = true;
  ForEachSlot([](const Slot& slot) {
    if (Container* child = ContainerOf(slot)) child->MarkReadOnly();
  });
}

// Objects stay allocated while references remain, but Writable refuses from here on, in shared
// children as well.
void Container::Invalidate() {
  valid_ = false;
  ForEachSlot([](const Slot& slot) {
    if (Container* child = ContainerOf(slot)) child->Invalidate();
  });
}

bool Container::Contains(const Container* target) const {
  if (target == this) return true;
  bool found = false;
  ForEachSlot([&](const Slot& slot) {
    // The visit cannot be stopped early, so once found is set the remaining slots are skipped and
    // cannot overwrite it.
    if (Container* child = ContainerOf(slot); !found && child != nullptr) {
      found = child->Contains(target);
    }
  });
  return found;
}

// The search runs from the child down to this container. If A holds B, storing A into B is refused
// because A contains B; storing A into itself is refused too.
bool Container::Accepts(const Slot& slot) const {
  Container* child = ContainerOf(slot);
  return child == nullptr || !child->Contains(this);
}

// The copied slot shares its children and counts as one more holder of them. On failure `out` is
// left as it was.
bool SlotFromValue(cef_value_t* value, Slot& out) {
  Value* impl = Value::Ours(value);
  if (impl == nullptr) return false;
  out = impl->slot();
  return true;
}

}  // namespace cef_impl
