// The conversions from CEF dictionaries and lists into V8 objects and arrays.
#include "browser/core/dictionary_value.h"
#include "browser/core/list_value.h"
#include "browser/core/v8_value.h"

namespace {

// The wrapper of one created value: once stored, the object or array holds its own reference.
struct Created {
  CEF_V8ValueClass value;
  ~Created() { value.Kill(1); }
};

// Stores a created value with `store`, logging `createFailed` or `storeFailed` through `owner`.
template <typename Owner, typename Store>
void Put(Owner& owner, Created& item, std::uint8_t created, std::string_view createFailed,
         std::string_view storeFailed, Store store) {
  if (created == 0) {
    owner.Log(createFailed);
  } else if (store(item.value) == 0) {
    owner.Log(storeFailed);
  }
}

std::uint8_t ReadText(CEF_DictionaryValueClass& source, std::string_view key, Corvex& text) {
  return source.get_string(key, text, Corvex::kAnsi, -1);
}
std::uint8_t ReadText(CEF_ListValueClass& source, std::uint32_t index, Corvex& text) {
  return source.get_string(index, text);
}

// Creates the V8 value of a null, bool, int, double or string entry and stores it; false for
// an entry of another type.
template <typename Source, typename Slot, typename Store>
bool PutScalar(Source& source, Slot slot, int type, Store store) {
  Created item;
  switch (type) {
    case VTYPE_NULL:
      Put(source, item, item.value.CreateNull(), "Failed to create null value",
          "Failed to set null value", store);
      return true;
    case VTYPE_BOOL:
      Put(source, item, item.value.CreateBool(source.get_bool(slot) != 0 ? 1 : 0),
          "Failed to create bool value", "Failed to set bool value", store);
      return true;
    case VTYPE_INT:
      Put(source, item, item.value.CreateInt(source.get_int(slot)), "Failed to create int value",
          "Failed to set int value", store);
      return true;
    case VTYPE_DOUBLE:
      Put(source, item, item.value.CreateDouble(source.get_double(slot)),
          "Failed to create double value", "Failed to set double value", store);
      return true;
    case VTYPE_STRING: {
      // CEF answers an empty string as no string at all: it stays an empty text.
      Corvex text;
      ReadText(source, slot, text);
      Put(source, item, item.value.CreateString(text),
          "failed to create string: " + text.GetValue(), "Failed to set string value", store);
      return true;
    }
    default:
      return false;
  }
}

// Makes `target` an empty V8 container when it holds nothing; false when it is not one.
template <typename Create, typename IsKind>
bool Ready(CEF_V8ValueClass& target, Create create, IsKind isKind, CEF_WrappedObjectClass& log) {
  if (target.is_valid() == 0 && create()) return true;
  if (target.is_valid() == 0 || isKind() == 0) {
    log.Log("failed to create the object or parameter is not an object.");
    return false;
  }
  return true;
}

}  // namespace

std::uint8_t CEF_DictionaryValueClass::ToV8Object(CEF_V8ValueClass& object) {
  Log("to v8object");
  if (!Ready(
          object, [&] { return object.CreateObject() != 0; }, [&] { return object.is_object(); },
          *this)) {
    return 0;
  }
  CEF_StringListClass keys;
  if (get_keys(keys) == 0) {
    ErrorTrap(-109, "CEF_DictionaryValueClass.ToV8Object", "Failed to get keys: " + Error());
    return 0;
  }
  for (int position = 0; position < keys.GetCount(); ++position) {
    std::string key = keys.GetValue(position);
    if (Logging()) Log("key: " + std::to_string(position) + " " + key);
    int type = get_type(key);
    auto store = [&](CEF_V8ValueClass& value) {
      return object.set_value_bykey(key, value, V8_PROPERTY_ATTRIBUTE_READONLY);
    };
    if (PutScalar(*this, std::string_view(key), type, store)) continue;
    if (type == VTYPE_BINARY) Log("binary value are not supported");
    if (type == VTYPE_DICTIONARY) Log("nested objects are not supported");
  }
  return 1;
}

std::uint8_t CEF_ListValueClass::ToV8Array(CEF_V8ValueClass& array) {
  Log("to ToV8Array ");
  if (!Ready(
          array, [&] { return array.CreateArray(get_size()) != 0; },
          [&] { return array.is_array(); }, *this)) {
    return 0;
  }
  int size = get_size();
  for (int i = 0; i < size; ++i) {
    auto index = static_cast<std::uint32_t>(i);
    if (Logging()) Log("index: " + std::to_string(i));
    int type = get_type(index);
    auto store = [&](CEF_V8ValueClass& value) { return array.set_value_byindex(i, value); };
    if (PutScalar(*this, index, type, store)) continue;
    Created item;
    if (type == VTYPE_BINARY) {
      Log("binary value are not supported");
    } else if (type == VTYPE_DICTIONARY) {
      CEF_DictionaryValueClass nested;
      if (nested.Adopt(get_dictionary(index))) {
        Put(*this, item, item.value.CreateObject(nested), "Failed to create object from dictionary",
            "failed to set value by index: " + std::to_string(i), store);
      }
    } else if (type == VTYPE_LIST) {
      CEF_ListValueClass nested;
      if (nested.Adopt(get_list(index))) {
        Put(*this, item, item.value.CreateArray(nested), "failed to create array from list",
            "failed to set array value", store);
      }
    }
  }
  return 1;
}
