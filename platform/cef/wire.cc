/*
 * Turns values and process messages into GVariants or bytes and back. A value is a tree of slots:
 * SlotToVariant() gives each kind its own variant type, and SlotFromVariant() recognises the kind
 * by that type, so no extra tag is written. Lists and dictionaries box their children as "v",
 * which lets one container mix kinds, and both directions recurse through them. Reading is all or
 * nothing: an unknown type or too deep a nesting anywhere inside makes the whole result nullptr.
 */
#include "platform/cef/wire.h"

#include "platform/cef/process_message.h"
#include "platform/cef/values.h"

namespace cef_wire {
namespace {

using cef_impl::Child;
using cef_impl::Ref;
using cef_impl::Slot;
using Variant = glib::Ref<GVariant>;

// Deeper nesting than any message needs; stops a hostile message from exhausting the stack.
constexpr int kMaxDepth = 32;

// Text travels as an array of 16-bit units, not as a GVariant string, which would have to be valid
// UTF-8 without embedded zeros. Unpaired surrogates and zeros therefore come through unchanged.
GVariant* StringToVariant(const std::u16string& s) {
  return g_variant_new_fixed_array(G_VARIANT_TYPE_UINT16, s.data(), s.size(), sizeof(char16_t));
}

// Declared ahead because lists contain slots and slots contain lists.
GVariant* SlotToVariant(const Slot& slot);

GVariant* ListToVariant(const cef_impl::ListValue& list) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("av"));
  for (const Slot& slot : list.slots()) g_variant_builder_add(&builder, "v", SlotToVariant(slot));
  return g_variant_builder_end(&builder);
}

// The types chosen here must match the tests in SlotFromVariant(); a new kind needs a branch in
// both. A slot that is none of the kinds tested becomes the empty tuple, which is read back as
// std::monostate.
GVariant* SlotToVariant(const Slot& slot) {
  if (auto* b = std::get_if<bool>(&slot)) return g_variant_new_boolean(*b);
  if (auto* i = std::get_if<int>(&slot)) return g_variant_new_int32(*i);
  if (auto* d = std::get_if<double>(&slot)) return g_variant_new_double(*d);
  if (auto* s = std::get_if<std::u16string>(&slot)) return StringToVariant(*s);
  if (auto* binary = std::get_if<Child<cef_binary_value_t>>(&slot)) {
    const auto& bytes = binary->impl()->bytes();
    return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
  }
  if (auto* dictionary = std::get_if<Child<cef_dictionary_value_t>>(&slot)) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(aqv)"));
    for (const auto& [key, value] : dictionary->impl()->entries()) {
      // "@aq" takes the key as a finished variant, while "v" puts the value in a box of its own.
      // The entries are an array of pairs and not a GVariant dictionary, whose keys must be of a
      // basic type.
      g_variant_builder_add(&builder, "(@aqv)", StringToVariant(key), SlotToVariant(value));
    }
    return g_variant_builder_end(&builder);
  }
  if (auto* list = std::get_if<Child<cef_list_value_t>>(&slot)) return ListToVariant(*list->impl());
  return g_variant_new_tuple(nullptr, 0);
}

std::u16string StringFromVariant(GVariant* v) {
  gsize count = 0;
  // The count is in 16-bit units, not bytes, and the data has no terminator, so the length has to
  // be passed on.
  const void* data = g_variant_get_fixed_array(v, &count, sizeof(char16_t));
  return std::u16string(static_cast<const char16_t*>(data), count);
}

bool SlotFromVariant(GVariant* v, int depth, Slot& out);

Variant ChildOf(GVariant* v, gsize index) {
  return Variant::Adopt(g_variant_get_child_value(v, index));
}

// The slot of a boxed ("v") child.
bool SlotFromBoxed(GVariant* boxed, int depth, Slot& out) {
  Variant inner = Variant::Adopt(g_variant_get_variant(boxed));
  return SlotFromVariant(inner.get(), depth, out);
}

Ref<cef_list_value_t> ListFromVariant(GVariant* v, int depth) {
  auto* list = new cef_impl::ListValue();
  // `held` owns the list from the start, so the early return below also releases the children read
  // so far; `list` is just the typed pointer for appending.
  auto held = Ref<cef_list_value_t>::Adopt(list->Leak());
  gsize n = g_variant_n_children(v);
  for (gsize i = 0; i < n; ++i) {
    Slot slot;
    // One bad child rejects the whole list, so a caller never sees one with gaps. The children
    // count as one level deeper than the list.
    if (!SlotFromBoxed(ChildOf(v, i).get(), depth + 1, slot)) return {};
    list->Append(std::move(slot));
  }
  return held;
}

Ref<cef_dictionary_value_t> DictionaryFromVariant(GVariant* v, int depth) {
  auto* dictionary = new cef_impl::DictionaryValue();
  auto held = Ref<cef_dictionary_value_t>::Adopt(dictionary->Leak());
  gsize n = g_variant_n_children(v);
  for (gsize i = 0; i < n; ++i) {
    Variant entry = ChildOf(v, i);
    Slot slot;
    // Child 1 of a pair is the boxed value and child 0 the key. The value is read first, so a bad
    // one ends the work before the key is copied.
    if (!SlotFromBoxed(ChildOf(entry.get(), 1).get(), depth + 1, slot)) return {};
    std::u16string name = StringFromVariant(ChildOf(entry.get(), 0).get());
    // The key record borrows the buffer of `name` and has no destructor function, so `name` has to
    // live until Store() returns.
    cef_string_t k{name.data(), name.size(), nullptr};
    dictionary->Store(&k, std::move(slot));
  }
  return held;
}

bool SlotFromVariant(GVariant* v, int depth, Slot& out) {
  // Checked on entry, before another level is read. A value starts at depth 0, so a number inside
  // 32 nested lists is at depth 32 and passes, while one more list puts it at 33 and fails.
  // Message arguments start at depth 2, which leaves them two levels less.
  if (depth > kMaxDepth) return false;
  const GVariantType* type = g_variant_get_type(v);
  if (g_variant_type_equal(type, G_VARIANT_TYPE_UNIT)) {
    out.emplace<std::monostate>();
  } else if (g_variant_type_equal(type, G_VARIANT_TYPE_BOOLEAN)) {
    out.emplace<bool>(g_variant_get_boolean(v) != FALSE);
  } else if (g_variant_type_equal(type, G_VARIANT_TYPE_INT32)) {
    out.emplace<int>(g_variant_get_int32(v));
  } else if (g_variant_type_equal(type, G_VARIANT_TYPE_DOUBLE)) {
    out.emplace<double>(g_variant_get_double(v));
  } else if (g_variant_type_equal(type, G_VARIANT_TYPE("aq"))) {
    out.emplace<std::u16string>(StringFromVariant(v));
  } else if (g_variant_type_equal(type, G_VARIANT_TYPE_BYTESTRING)) {
    gsize count = 0;
    const auto* data = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(v, &count, 1));
    auto* binary = new cef_impl::BinaryValue(std::vector<std::uint8_t>(data, data + count));
    // The containers and binaries return the result of SlotFromChild() directly, so a child it
    // refuses fails the read like an unknown type.
    return cef_impl::SlotFromChild(Ref<cef_binary_value_t>::Adopt(binary->Leak()), out);
  } else if (g_variant_type_equal(type, G_VARIANT_TYPE("a(aqv)"))) {
    Ref<cef_dictionary_value_t> dictionary = DictionaryFromVariant(v, depth);
    return dictionary && cef_impl::SlotFromChild(std::move(dictionary), out);
  } else if (g_variant_type_equal(type, G_VARIANT_TYPE("av"))) {
    Ref<cef_list_value_t> list = ListFromVariant(v, depth);
    return list && cef_impl::SlotFromChild(std::move(list), out);
  } else {
    // Other types are refused, even ones GLib could convert, such as a 64-bit integer, a GVariant
    // string or a box directly inside a box.
    return false;
  }
  return true;
}

std::string ToBytes(const Variant& v) {
  // A null variant, as given for a value or message that could not be converted, becomes an empty
  // string.
  if (!v) return {};
  return std::string(static_cast<const char*>(g_variant_get_data(v.get())),
                     g_variant_get_size(v.get()));
}

// An untrusted variant of `type` over a copy of the bytes.
Variant FromBytes(std::string_view bytes, const char* type) {
  // FALSE marks the data as untrusted: GLib then checks it while it is read and puts default
  // values in place of malformed parts, so bad bytes still give a variant of the requested type.
  auto data = glib::Ref<GBytes>::Adopt(g_bytes_new(bytes.data(), bytes.size()));
  return Variant::Adopt(g_variant_new_from_bytes(G_VARIANT_TYPE(type), data.get(), FALSE));
}

}  // namespace

Variant ValueToVariant(cef_value_t* value) {
  cef_impl::Value* impl = cef_impl::Value::Ours(value);
  if (impl == nullptr) return {};
  // The outer box gives each value the same type "v" whatever it holds, so DeserializeValue() can
  // name the type without knowing the content.
  return Variant::Adopt(g_variant_new_variant(SlotToVariant(impl->slot())));
}

cef_value_t* ValueFromVariant(GVariant* variant) {
  // The type is tested first because unboxing requires a variant of type "v". The caller receives
  // the reference to the new value.
  if (variant == nullptr || !g_variant_is_of_type(variant, G_VARIANT_TYPE_VARIANT)) return nullptr;
  Slot slot;
  if (!SlotFromBoxed(variant, 0, slot)) return nullptr;
  return (new cef_impl::Value(std::move(slot)))->Leak();
}

Variant ProcessMessageToVariant(cef_process_message_t* message) {
  cef_impl::ProcessMessage* impl = cef_impl::ProcessMessage::Ours(message);
  // A message that is no longer valid is treated like a table not of ours: no variant, and so no
  // bytes.
  if (impl == nullptr || !impl->valid()) return {};
  return Variant::Adopt(
      g_variant_new("(@aq@av)", StringToVariant(impl->name()), ListToVariant(*impl->arguments())));
}

cef_process_message_t* ProcessMessageFromVariant(GVariant* variant) {
  if (variant == nullptr || !g_variant_is_of_type(variant, G_VARIANT_TYPE("(aqav)"))) {
    return nullptr;
  }
  std::u16string text = StringFromVariant(ChildOf(variant, 0).get());
  // The argument list itself counts as depth 1, one level inside the message.
  Ref<cef_list_value_t> list = ListFromVariant(ChildOf(variant, 1).get(), 1);
  // A message needs a name. This also turns away bytes so malformed that GLib read the name as an
  // empty default.
  if (!list || text.empty()) return nullptr;
  auto* message = new cef_impl::ProcessMessage(std::move(text), std::move(list));
  // Marked before the reference is handed out, so the receiver never holds the message in another
  // state.
  message->MarkReceived();
  return message->Leak();
}

std::string SerializeValue(cef_value_t* value) { return ToBytes(ValueToVariant(value)); }

cef_value_t* DeserializeValue(std::string_view bytes) {
  return ValueFromVariant(FromBytes(bytes, "v").get());
}

std::string SerializeProcessMessage(cef_process_message_t* message) {
  return ToBytes(ProcessMessageToVariant(message));
}

cef_process_message_t* DeserializeProcessMessage(std::string_view bytes) {
  return ProcessMessageFromVariant(FromBytes(bytes, "(aqav)").get());
}

void MarkSent(cef_process_message_t* message) {
  // A table not of ours is left untouched.
  if (cef_impl::ProcessMessage* impl = cef_impl::ProcessMessage::Ours(message)) impl->MarkSent();
}

}  // namespace cef_wire
