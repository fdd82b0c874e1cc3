// CEF_WrappedTableClass<Table, ClassName>: a wrapper that keeps a copy of its object's whole
// function table. Init reads the object's size word first and copies the table only when the size
// is the one this program was built for; every operation goes through Call (the wrapper call
// pattern) under the method text ClassName + "." + the operation.
#pragma once

#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

#include "browser/core/method_text.h"
#include "browser/core/wrapped_call.h"
#include "browser/core/wrapped_object.h"

// `Base` is CEF_WrappedObjectClass or a class derived from it.
template <typename Table, FixedString ClassName, typename Base = CEF_WrappedObjectClass>
class CEF_WrappedTableClass : public Base {
  using Wrapper = CEF_WrappedObjectClass;

 public:
  using TableType = Table;
  using Wrapper::ErrorTrap;
  using Wrapper::GetReference;
  using Wrapper::Inited;
  using Wrapper::Log;
  using Wrapper::Logging;
  using Wrapper::ObjectAddress;
  using Wrapper::Release;
  using Wrapper::SyncRoot;
  using Wrapper::Wrapped;

  ~CEF_WrappedTableClass() override {
    if (Logging()) {
      Log("destructing wrapped object " + Name() + " inited: " + std::to_string(Inited.load()));
    }
    Kill();
  }

  using Wrapper::Kill;
  // The table copy is cleared inside the lock, so no other thread calls through it half-cleared.
  void Kill(std::uint8_t leaveReferences) override {
    std::scoped_lock lock(SyncRoot);
    CEF_WrappedObjectClass::Kill(leaveReferences);
    TableCopy = Table{};
  }

  // A new reference to the held object, for CEF to take over; empty when none is held.
  CefRef<Table> NewReference() { return CefRef<Table>::Adopt(static_cast<Table*>(GetReference())); }

  using Wrapper::Adopt;
  template <typename Counted>
  bool Adopt(CefRef<Counted> object) {
    return Adopt(object.Release());
  }

  // "ClassName.Operation".
  template <FixedString Operation>
  static constexpr std::string_view Label() {
    return MethodText<ClassName, Operation>::kView;
  }

  Table TableCopy{};

 protected:
  using Wrapper::Name;

  struct Contract {
    std::int32_t alreadyInitedCode;
    std::string_view typeName;  // "ListValue"
    bool traceSize = false;     // trace "size: " with the sizes expected first
  };

  // Whether a structure whose size word reads `size` may be adopted.
  virtual bool SizeFits(std::size_t size) const { return size == sizeof(Table); }
  virtual void LogSizeMismatch(std::size_t size) {
    if (Logging()) Log("!! probably wrong, size does not match " + std::to_string(size));
  }

  // The Init contract of every wrapper. A held object is released once before the new one is
  // adopted; a refused structure leaves the wrapper as it was and the caller's reference alone.
  std::uint8_t InitTable(void* address, const Contract& contract) {
    if (Inited != 0) ErrorTrap(contract.alreadyInitedCode, Label<"Init">());
    if (contract.traceSize && Logging()) {
      Log("size: " + std::to_string(sizeof(Table)) + " " +
          std::to_string(sizeof(cef_base_ref_counted_t)));
    }
    if (address == nullptr) return 0;
    std::size_t size = 0;
    std::memcpy(&size, address, sizeof size);
    if (Logging()) Log("their size: " + std::to_string(size));
    if (!SizeFits(size)) {
      LogSizeMismatch(size);
      return 0;
    }
    Table copy{};
    std::memcpy(&copy, address, sizeof copy);
    std::scoped_lock lock(SyncRoot);
    if (Inited != 0) Release();
    TableCopy = copy;
    CEF_WrappedObjectClass::Init(address, *reinterpret_cast<const cef_base_ref_counted_t*>(&copy),
                                 contract.typeName);
    return 1;
  }

  // The create operation of a wrapper: a new object from `create`, adopted by Init (which
  // replaces a held one); an object Init refuses is released. `failCode` when CEF creates none.
  template <typename Create>
  std::uint8_t CreateTable(Create create, std::int32_t alreadyInitedCode, std::int32_t failCode,
                           std::string_view method) {
    if (Inited != 0) ErrorTrap(alreadyInitedCode, method);
    Table* created = create();
    if (created == nullptr) {
      ErrorTrap(failCode, method);
      return 0;
    }
    return Adopt(created) ? 1 : 0;
  }

  Table* Object() const { return static_cast<Table*>(ObjectAddress); }

  // Calls `member` of the copied table with the object and `args` (passed as wrapped_call::Pass
  // says); the neutral value (0, 0.0, nullptr) when the wrapper holds nothing or the table lacks
  // the member.
  template <typename R, typename... Params, typename... Args>
  R Call(std::string_view method, R(CEF_CALLBACK* Table::*member)(Table*, Params...),
         Args&&... args) {
    auto call = [&]() -> R {
      auto function = TableCopy.*member;
      if (function == nullptr) return R();
      return function(Object(), wrapped_call::Pass<Params>(std::forward<Args>(args))...);
    };
    if constexpr (std::is_void_v<R>) {
      Wrapped(method, 0, [&] {
        call();
        return 0;
      });
    } else {
      return Wrapped(method, R(), call);
    }
  }

  // Call with CEF's answer handed back in its seam type (wrapped_call::Answer).
  template <typename R, typename... Params, typename... Args>
  auto Operation(std::string_view method, R(CEF_CALLBACK* Table::*member)(Table*, Params...),
                 Args&&... args) {
    if constexpr (std::is_void_v<R>) {
      Call(method, member, std::forward<Args>(args)...);
    } else {
      return wrapped_call::Answer(Call(method, member, std::forward<Args>(args)...));
    }
  }
};
