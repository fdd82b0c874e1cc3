// CEF_BuiltTableClass<Owner, Table>: base of a callback table the library builds for CEF. The
// object starts with its creator's reference; CEF gets one more through GetReference(1) or
// NewReference, and finds the object again through the owner pointer behind the table.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "browser/core/base_ref_counted.h"
#include "browser/core/wrapped_call.h"

template <typename Owner, typename Table, std::int32_t Marker = 0>
class CEF_BuiltTableClass : public CEF_BaseRefCountedClass {
 public:
  // The table's address; with `addReference` non-zero one reference is added for CEF first.
  Table* GetReference(std::uint8_t addReference) {
    if (addReference != 0) add_ref();
    return &Table_T.table;
  }
  // A new reference for CEF to take over.
  CefRef<Table> NewReference() { return CefRef<Table>::Adopt(GetReference(1)); }

  OwnedTable<Table> Table_T;

 protected:
  // The table's owner pointer is this base (the derived object is not built yet when it is set);
  // lookups cast down once the object is whole.
  using Entries = RefCountedEntries<CEF_BuiltTableClass, Table, Marker>;

  // The owner of a table CEF passed back, or nullptr when the table is not one of ours.
  static Owner* OwnerOf(const void* address) {
    return static_cast<Owner*>(Entries::OwnerOf(address));
  }

  // The entry routine of a member that CEF calls: forwards to `Method` of the owner and answers
  // its answer; does nothing and answers the neutral value when the table is not one of ours.
  template <auto Method, typename... Args>
  static auto CEF_CALLBACK Forward(Table* self, Args... args) {
    using Result = decltype((std::declval<Owner&>().*Method)(args...));
    Owner* owner = OwnerOf(self);
    if (owner == nullptr) return Result();
    return (owner->*Method)(args...);
  }

  explicit CEF_BuiltTableClass(std::string_view name) {
    Init(name);
    Entries::Fill(Table_T, this);
    add_ref();
  }
};
