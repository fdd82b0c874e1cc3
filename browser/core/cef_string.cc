/*
 * Moves text between Corvex and CEF's UTF-16 strings, and wraps CEF's string lists and multimaps
 * on top of that. Text going in is converted to UTF-16 and copied into a buffer CEF allocates;
 * text coming out is copied into the caller's Corvex and then converted there. CefStringType
 * decides how Free releases a string, so it has to change together with String_T. The containers
 * pass short-lived CEF_StringClass objects for keys and values, whose destructors release whatever
 * CEF put in them.
 */
#include "browser/core/cef_string.h"

#include "browser/core/clipped.h"
#include "browser/core/used_bytes.h"

CEF_StringClass::~CEF_StringClass() {
  Log("destructing string");
  Free();
}

void CEF_StringClass::Log(std::string_view text, int force) {
  if (!Logging(force)) return;
  CEF_BaseClass::Log("[CEF_StringClass] " + std::string(text), force);
}

// Copies only the record, not its text, so String_T and the caller's record point at one buffer
// and the kind settles who releases it. With a null record the object stays empty, as Free left
// it.
void CEF_StringClass::SetValue(const cef_string_t* record, int kind) {
  if (Logging()) Log("string setvalue: " + std::to_string(kind));
  Free();
  CefStringType = kind;
  // String_T is a copy of the record, while the user-free function needs the address of the record
  // CEF allocated, so that address is kept apart.
  if (kind == UserFree) UserFreeAddress = const_cast<cef_string_t*>(record);
  if (record != nullptr) {
    String_T = *record;
  } else {
    Log("no stringreference passed");
  }
}

// Converts in a working copy, so the caller's text keeps its encoding. UTF-16 passes through as it
// is, UTF-8 and ANSI are converted, and any other encoding gives an empty string.
void CEF_StringClass::SetValue(const Corvex& text) {
  Free();
  Corvex utf16(UsedBytes(text));
  utf16.Encoding = text.Encoding;
  utf16.Endian = text.Endian;
  switch (text.Encoding) {
    case Corvex::kUtf16:
      break;
    case Corvex::kUtf8:
      utf16.ToUnicode(Corvex::kUtf16);
      break;
    case Corvex::kAnsi:
      utf16.ToUnicode(Corvex::kUtf16, text.CodePage);
      break;
    default:
      utf16.SetValue(std::string_view());
  }
  // A conversion that failed leaves 8-bit text, which must not pass for UTF-16.
  if (utf16.Encoding != Corvex::kUtf16) utf16.SetValue(std::string_view());
  // CEF counts 16-bit units, not bytes: 10 bytes of data are 5 units.
  size_t units = static_cast<size_t>(utf16._DataEnd) / 2;
  // The last argument, 1, makes CEF copy the text. The working copy dies on return, so sharing its
  // buffer would leave String_T dangling; the copy is also what makes the kind Owned.
  cef_string_utf16_set(reinterpret_cast<const char16_t*>(utf16.Value.Address), units, &String_T, 1);
  CefStringType = Owned;
}

// Only labels the bytes with their encoding and code page; the conversion itself happens in the
// Corvex overload.
void CEF_StringClass::SetValue(std::string_view text, int encoding, int codePage) {
  Corvex temporary(Clipped(text));
  temporary.Encoding = static_cast<std::uint8_t>(encoding);
  temporary.CodePage = codePage;
  SetValue(temporary);
}

// A record with a buffer but length 0 counts as holding nothing. Otherwise 1 is answered whatever
// the requested encoding; a value other than ANSI or UTF-8 leaves the text as UTF-16.
std::uint8_t CEF_StringClass::GetValue(Corvex& out, int desiredEncoding, int desiredCodePage) {
  std::uint8_t answer = 0;
  if (String_T.str == nullptr || String_T.length == 0) {
    Log("No string allocated");
  } else {
    if (Logging()) {
      Log("string, getvalue, length: " + std::to_string(String_T.length) + " address: " +
          std::to_string(reinterpret_cast<std::uintptr_t>(String_T.str)));
    }
    // The length is in 16-bit units and the copy is sized in bytes, so 5 units take 10 bytes. The
    // encoding must be marked as UTF-16 before the conversions below, which start from it.
    out.SetValueByAddress(String_T.str, static_cast<int>(String_T.length * 2));
    out.Encoding = Corvex::kUtf16;
    out.Endian = 0;
    if (desiredEncoding == Corvex::kAnsi) {
      out.ToAnsi(Corvex::kUtf16, desiredCodePage);
    } else if (desiredEncoding == Corvex::kUtf8) {
      out.ToUnicode(Corvex::kUtf8);
    }
    answer = 1;
  }
  if (Logging()) Log("returning from cef_stringclass.getvalue: " + std::to_string(answer));
  return answer;
}

std::string CEF_StringClass::GetValue() {
  Corvex text;
  return GetValue(text, Corvex::kAnsi, -1) != 0 ? text.GetValue() : std::string();
}

// A Borrowed string matches neither release branch: its record is merely forgotten, since the
// buffer belongs to the caller.
void CEF_StringClass::Free() {
  if (Logging()) {
    Log("about to free string: " +
        std::to_string(reinterpret_cast<std::uintptr_t>(String_T.str)) +
        " type: " + std::to_string(CefStringType));
  }
  // A user-free record is freed even when it holds no text: the record itself is CEF's.
  if (CefStringType == UserFree && UserFreeAddress != nullptr) {
    cef_string_userfree_utf16_free(UserFreeAddress);
  } else if (CefStringType == Owned && String_T.str != nullptr) {
    cef_string_utf16_clear(&String_T);
  }
  // Back to an empty Owned string, for which both release branches are skipped, so a second Free,
  // or the destructor after an explicit one, releases nothing twice.
  String_T = cef_string_t{};
  CefStringType = Owned;
  UserFreeAddress = nullptr;
  Log("string freed");
}

// If CEF allocates no list, Allocated stays 0 and the methods answer 0 or do nothing instead of
// passing a null list to CEF.
CEF_StringListClass::CEF_StringListClass() : Cef_String_List_T(cef_string_list_alloc()) {
  Allocated = Cef_String_List_T != nullptr ? 1 : 0;
}

CEF_StringListClass::~CEF_StringListClass() { Free(); }

int CEF_StringListClass::GetCount() {
  return Allocated != 0 ? static_cast<int>(cef_string_list_size(Cef_String_List_T)) : 0;
}

namespace {

// A string CEF filled in (a non-zero answer), read as ANSI text in the default code page.
std::uint8_t TakeAnsi(int filled, CEF_StringClass& text, Corvex& out) {
  if (filled == 0) return 0;
  text.GetValue(out, Corvex::kAnsi, -1);
  return 1;
}

}  // namespace

// A negative index is refused before the cast, because −1 as size_t would become a huge position.
// The upper bound is left to CEF, whose zero answer becomes 0 here.
std::uint8_t CEF_StringListClass::GetValue(int index, Corvex& value) {
  if (Allocated == 0 || index < 0) return 0;
  CEF_StringClass element;
  return TakeAnsi(
      cef_string_list_value(Cef_String_List_T, static_cast<size_t>(index), element.GetReference()),
      element, value);
}

std::string CEF_StringListClass::GetValue(int index) {
  Corvex value;
  if (GetValue(index, value) == 0) {
    Log("Failed to get value");
    return {};
  }
  return value.GetValue();
}

void CEF_StringListClass::Append(std::string_view text) {
  if (Allocated == 0) return;
  CEF_StringClass element;
  element.SetValue(text, Corvex::kAnsi, -1);
  cef_string_list_append(Cef_String_List_T, element.GetReference());
}

void CEF_StringListClass::ClearList() {
  if (Allocated != 0) cef_string_list_clear(Cef_String_List_T);
}

// Final for this object: nothing allocates a new list, so later reads find no entries and Append
// is ignored. ClearList is the call that empties the list and keeps it usable.
void CEF_StringListClass::Free() {
  if (Allocated == 0) return;
  cef_string_list_free(Cef_String_List_T);
  Cef_String_List_T = nullptr;
  Allocated = 0;
}

CEF_StringMultiMapClass::CEF_StringMultiMapClass()
    : Cef_String_Multi_Map_T(cef_string_multimap_alloc()) {
  Allocated = Cef_String_Multi_Map_T != nullptr ? 1 : 0;
}

CEF_StringMultiMapClass::~CEF_StringMultiMapClass() { Free(); }

int CEF_StringMultiMapClass::GetCount() {
  return Allocated != 0 ? static_cast<int>(cef_string_multimap_size(Cef_String_Multi_Map_T)) : 0;
}

int CEF_StringMultiMapClass::GetCount(std::string_view key) {
  if (Allocated == 0) return 0;
  CEF_StringClass k;
  k.SetValue(key, Corvex::kAnsi, -1);
  return static_cast<int>(cef_string_multimap_find_count(Cef_String_Multi_Map_T, k.GetReference()));
}

// `n` counts from 0 among the values of this one key: a key appended twice has values at 0 and 1.
std::uint8_t CEF_StringMultiMapClass::GetValue(std::string_view key, int n, Corvex& value) {
  if (Allocated == 0 || n < 0) return 0;
  CEF_StringClass k, v;
  k.SetValue(key, Corvex::kAnsi, -1);
  return TakeAnsi(cef_string_multimap_enumerate(Cef_String_Multi_Map_T, k.GetReference(),
                                                static_cast<size_t>(n), v.GetReference()),
                  v, value);
}

// The index runs over all entries, not over distinct keys, and the indexed GetValue uses the same
// numbering, so equal indexes give a key and its own value.
std::uint8_t CEF_StringMultiMapClass::GetKey(int index, Corvex& key) {
  if (Allocated == 0 || index < 0) return 0;
  CEF_StringClass k;
  return TakeAnsi(
      cef_string_multimap_key(Cef_String_Multi_Map_T, static_cast<size_t>(index), k.GetReference()),
      k, key);
}

std::uint8_t CEF_StringMultiMapClass::GetValue(int index, Corvex& value) {
  if (Allocated == 0 || index < 0) return 0;
  CEF_StringClass v;
  return TakeAnsi(cef_string_multimap_value(Cef_String_Multi_Map_T, static_cast<size_t>(index),
                                            v.GetReference()),
                  v, value);
}

// Key and value are each converted by their own encoding, so the two may differ.
std::uint8_t CEF_StringMultiMapClass::Append(const Corvex& key, const Corvex& value) {
  if (Allocated == 0) return 0;
  CEF_StringClass k, v;
  k.SetValue(key);
  v.SetValue(value);
  return cef_string_multimap_append(Cef_String_Multi_Map_T, k.GetReference(), v.GetReference()) != 0
             ? 1
             : 0;
}

std::uint8_t CEF_StringMultiMapClass::Append(std::string_view key, const Corvex& value) {
  return Append(Corvex(key), value);
}

std::uint8_t CEF_StringMultiMapClass::Append(std::string_view key, std::string_view value) {
  return Append(Corvex(key), Corvex(value));
}

void CEF_StringMultiMapClass::ClearMultiMap() {
  if (Allocated != 0) cef_string_multimap_clear(Cef_String_Multi_Map_T);
}

void CEF_StringMultiMapClass::Free() {
  if (Allocated == 0) return;
  cef_string_multimap_free(Cef_String_Multi_Map_T);
  Cef_String_Multi_Map_T = nullptr;
  Allocated = 0;
}

// The holder takes ownership before the conversion, and its destructor frees the record on return,
// also when the text is empty and the answer is 0. The caller must not free `string` again.
std::uint8_t TakeUserFreeString(cef_string_userfree_t string, Corvex& out, int desiredEncoding,
                                int desiredCodePage) {
  if (string == nullptr) return 0;
  CEF_StringClass holder;
  holder.SetValue(string, UserFree);
  return holder.GetValue(out, desiredEncoding, desiredCodePage);
}

// The field receives the pointer and length, not a copy of the text, so the holder must outlive
// every use of the field and must not be set or freed meanwhile.
void ShareText(CEF_StringClass& holder, std::string_view text, cef_string_t& field) {
  holder.SetValue(text, Corvex::kAnsi, -1);
  field = *holder.GetReference();
}
