// CEF_BaseRefCountedClass: base of every callback table the library builds and hands to CEF.
// The object counts its references; a subclass embeds its table as an OwnedTable, whose size
// word counts the owner pointer behind it, and finds itself again with TableToOwner.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "browser/core/base_class.h"
#include "platform/cef/include/cef_base.h"

class CEF_BaseRefCountedClass : public CEF_BaseClass {
 public:
  CEF_BaseRefCountedClass();
  ~CEF_BaseRefCountedClass() override;

  // Prefixes "[BaseRefCountedClass: name] ".
  void Log(std::string_view text, int force = 0) override;
  virtual void Init(std::string_view name);
  virtual void SetDisposeOnFinalRelease(std::uint8_t flag);
  virtual void add_ref();
  // 1 when this release brought the count to 0; the object is then destroyed if so flagged.
  virtual int release();
  virtual int has_one_ref();
  virtual int has_at_least_one_ref();

  DWORD GetThreadId() const { return ThreadId; }
  // The holder gives up its reference; the object dies with the last one, now or later.
  void ReleaseAndDisposeWhenNoLongerReferenced();

  DWORD ThreadId = 0;
  std::atomic<std::int32_t> RefCount{0};
  std::string ObjectName;  // 30 characters, padded with spaces
  std::recursive_mutex SyncRoot;
  std::atomic<std::uint8_t> DisposeOnFinalRelease{0};
};

// A library-built table followed by the owner it belongs to.
template <typename Table>
struct OwnedTable {
  Table table{};
  void* OwnerBackPointer = nullptr;
};

// The size word of a library-built table.
template <typename Table>
inline constexpr std::size_t kOwnedTableSize = sizeof(Table) + sizeof(void*);

// The owner of a table that CEF passed back, or nullptr when its size word is not ours. Reads
// the size word before anything else; attaches a calling thread that is not the creator's.
template <typename Owner, typename Table>
Owner* TableToOwner(const void* address, std::int32_t marker) {
  if (marker != 0) CEF_BaseClass::_RawLog(marker);
  if (address == nullptr) return nullptr;
  std::size_t size = 0;
  std::memcpy(&size, address, sizeof size);
  if (size != kOwnedTableSize<Table>) return nullptr;
  void* owner = nullptr;
  std::memcpy(&owner, static_cast<const char*>(address) + sizeof(Table), sizeof owner);
  auto* found = static_cast<Owner*>(owner);
  if (found != nullptr && found->GetThreadId() != CEF_BaseClass::_GetCurrentThreadId()) {
    found->_AttachThreadToPlexa();
  }
  return found;
}

// The four counting entry points of a library-built table, forwarding to its owner.
template <typename Owner, typename Table, std::int32_t Marker>
struct RefCountedEntries {
  static Owner* OwnerOf(const void* table) { return TableToOwner<Owner, Table>(table, Marker); }

  static void CEF_CALLBACK add_ref(cef_base_ref_counted_t* self) {
    if (Owner* owner = OwnerOf(self)) owner->add_ref();
  }
  static int CEF_CALLBACK release(cef_base_ref_counted_t* self) {
    Owner* owner = OwnerOf(self);
    return owner != nullptr ? owner->release() : 0;
  }
  static int CEF_CALLBACK has_one_ref(cef_base_ref_counted_t* self) {
    Owner* owner = OwnerOf(self);
    return owner != nullptr ? owner->has_one_ref() : 0;
  }
  static int CEF_CALLBACK has_at_least_one_ref(cef_base_ref_counted_t* self) {
    Owner* owner = OwnerOf(self);
    return owner != nullptr ? owner->has_at_least_one_ref() : 0;
  }

  // Sets the size word, the counting entry points and the owner.
  static void Fill(OwnedTable<Table>& owned, Owner* owner) {
    cef_base_ref_counted_t& base = owned.table.base;
    base.size = kOwnedTableSize<Table>;
    base.add_ref = &add_ref;
    base.release = &release;
    base.has_one_ref = &has_one_ref;
    base.has_at_least_one_ref = &has_at_least_one_ref;
    owned.OwnerBackPointer = owner;
  }
};
