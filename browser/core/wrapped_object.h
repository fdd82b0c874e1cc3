// CEF_WrappedObjectClass: base of every wrapper of a CEF-owned object. It adopts the one
// reference it is given, calls the object only under its own (recursive) lock, refuses every
// call before a successful Init, and releases the reference exactly once in Kill.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "browser/core/base_class.h"
#include "platform/cef/include/cef_base.h"

class CEF_WrappedObjectClass : public CEF_BaseClass {
 public:
  CEF_WrappedObjectClass();
  ~CEF_WrappedObjectClass() override;

  // Releases the adopted reference; `leaveReferences` only silences the "should have been 1"
  // warning when others are known to hold the object.
  virtual void Kill(std::uint8_t leaveReferences);
  virtual void Kill();
  virtual std::uint8_t IsInitialized();
  virtual void Add_Ref();
  virtual int Release();
  virtual int Has_One_Ref();
  virtual int Has_At_Least_One_Ref();
  // Adopts the object at `address` with the reference that came with it; 0 when refused.
  virtual std::uint8_t Init(void* address) = 0;
  // Init with an object CEF answered; a refused object's reference is given back at once.
  // Answers whether the wrapper holds it.
  template <typename Counted>
  bool Adopt(Counted* object) {
    if (object == nullptr) return false;
    if (Init(object) != 0) return true;
    object->base.release(&object->base);
    return false;
  }

  // A new reference for CEF to take over, and the address.
  void* GetReference();

  // The wrapper call pattern: trap −1 and answer `neutral` unless initialised, both before and
  // after taking the lock, so no call ever goes through a cleared table.
  template <typename Neutral, typename Call>
  Neutral Wrapped(std::string_view method, Neutral neutral, Call&& call) {
    if (Inited == 0) {
      ErrorTrap(-1, method);
      return neutral;
    }
    std::scoped_lock lock(SyncRoot);
    if (Inited == 0) {
      ErrorTrap(-1, method);
      return neutral;
    }
    return call();
  }

  std::recursive_mutex SyncRoot;
  cef_base_ref_counted_t Ref_Counted_T{};
  std::string ObjectName;  // 30 characters, padded with spaces
  void* ObjectAddress = nullptr;
  std::atomic<std::uint8_t> Inited{0};

 protected:
  // The adoption itself, after a subclass checked and copied the structure.
  void Init(void* address, const cef_base_ref_counted_t& base, std::string_view typeName);
  std::string Name() const;
};
