// CEF_StringClass: one CEF UTF-16 string and who owns its buffer, converted to and from Corvex
// text. Each buffer is released exactly once, by the function that fits its owner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/core/base_class.h"
#include "platform/cef/include/cef_api_base.h"

enum StringOwnershipKind : int {
  Owned = 0,     // allocated for this object by cef_string_utf16_set
  UserFree = 1,  // returned by a CEF getter, freed with cef_string_userfree_utf16_free
  Borrowed = 2,  // passed into a callback; never freed here
};

class CEF_StringClass : public CEF_BaseClass {
 public:
  CEF_StringClass() = default;
  ~CEF_StringClass() override;

  // The record CEF functions read as input or fill as output.
  cef_string_t* GetReference() { return &String_T; }
  // Adopts a record CEF produced or passed, with its kind.
  void SetValue(const cef_string_t* record, int kind);
  // An owned UTF-16 copy of the text, converted by the object's encoding and code page.
  void SetValue(const Corvex& text);
  // The text without its trailing spaces, in the given encoding and code page.
  void SetValue(std::string_view text, int encoding, int codePage);
  // The held text into `out`: encoding 0 ANSI in `codePage` (−1 the default), 1 UTF-8,
  // 2 UTF-16. 0 (out unchanged) when nothing is held.
  std::uint8_t GetValue(Corvex& out, int desiredEncoding, int desiredCodePage);
  // The held text as ANSI in the default code page; empty when nothing is held.
  std::string GetValue();
  void Free();
  void Log(std::string_view text, int force = 0) override;

  cef_string_t String_T{};
  int CefStringType = Owned;
  cef_string_userfree_t UserFreeAddress = nullptr;
};

// A CEF string list, allocated for the object's life.
class CEF_StringListClass : public CEF_BaseClass {
 public:
  CEF_StringListClass();
  ~CEF_StringListClass() override;

  virtual int GetCount();
  virtual std::uint8_t GetValue(int index, Corvex& value);
  virtual std::string GetValue(int index);
  virtual void Append(std::string_view text);
  virtual void ClearList();
  virtual void Free();
  cef_string_list_t GetReference() { return Cef_String_List_T; }

  cef_string_list_t Cef_String_List_T = nullptr;
  std::uint8_t Allocated = 0;
};

// A CEF string multimap (keys may repeat), allocated for the object's life.
class CEF_StringMultiMapClass : public CEF_BaseClass {
 public:
  CEF_StringMultiMapClass();
  ~CEF_StringMultiMapClass() override;

  virtual int GetCount();
  virtual int GetCount(std::string_view key);
  virtual std::uint8_t GetValue(std::string_view key, int n, Corvex& value);
  virtual std::uint8_t GetKey(int index, Corvex& key);
  virtual std::uint8_t GetValue(int index, Corvex& value);
  // Text keys and values are taken as they are, trailing spaces included.
  virtual std::uint8_t Append(std::string_view key, std::string_view value);
  virtual std::uint8_t Append(std::string_view key, const Corvex& value);
  virtual std::uint8_t Append(const Corvex& key, const Corvex& value);
  virtual void ClearMultiMap();
  virtual void Free();
  cef_string_multimap_t GetReference() { return Cef_String_Multi_Map_T; }

  cef_string_multimap_t Cef_String_Multi_Map_T = nullptr;
  std::uint8_t Allocated = 0;
};

// Converts a user-free string a CEF getter answered into `out` and frees it; 0 (out unchanged)
// when CEF answered none.
std::uint8_t TakeUserFreeString(cef_string_userfree_t string, Corvex& out, int desiredEncoding,
                                int desiredCodePage);

// A record field that shares the holder's buffer: the holder takes the text without its trailing
// spaces (ANSI, default code page) and stays the buffer's owner.
void ShareText(CEF_StringClass& holder, std::string_view text, cef_string_t& field);
