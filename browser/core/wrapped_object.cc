/*
 * Holds one reference to a CEF object from adoption to release. Init stores the address and a copy
 * of the counting functions, then sets Inited. From then on the counting methods go through
 * Wrapped, which checks Inited and takes SyncRoot. Kill gives the reference back and clears the
 * address and the flag, after which calls are refused until another Init.
 */
#include "browser/core/wrapped_object.h"

#include "text/corvex.h"

CEF_WrappedObjectClass::CEF_WrappedObjectClass() : ObjectName(30, ' ') {
  Log("constructing wrapped object");
}

CEF_WrappedObjectClass::~CEF_WrappedObjectClass() {
  // The derived part is already destroyed here, so the call names this class's own Kill.
  if (Inited != 0) CEF_WrappedObjectClass::Kill(0);
}

std::string CEF_WrappedObjectClass::Name() const {
  return std::string(Corvex::Clipped(ObjectName));
}

void CEF_WrappedObjectClass::Init(void* address, const cef_base_ref_counted_t& base,
                                  std::string_view typeName) {
  // The name is kept at exactly 30 characters: a longer one is cut, a shorter one padded, and Name
  // clips the padding off for the logs.
  ObjectName.assign(typeName.substr(0, 30));
  ObjectName.resize(30, ' ');
  if (Logging()) Log("wrapped init " + Name() + " [" + std::to_string(_Rid) + "]");
  if (address == nullptr) {
    Log("!!!! object address = 0!");
    return;
  }
  // A wrapper that holds an object has to be killed before it adopts another, since the
  // assignments below release nothing.
  if (Inited != 0) ErrorTrap(-65, "CEF_WrappedObjectClass.Init");
  std::scoped_lock lock(SyncRoot);
  ObjectAddress = address;
  Ref_Counted_T = base;
  Inited = 1;
}

void CEF_WrappedObjectClass::Kill(std::uint8_t leaveReferences) {
  if (Logging()) {
    Log("Killing wrapped object. " + Name() + " inited= " + std::to_string(Inited.load()) +
        " leave references: " + std::to_string(leaveReferences));
  }
  std::scoped_lock lock(SyncRoot);
  if (Inited == 0) {
    if (Logging()) Log("!!wrapped object kill, not inited " + Name());
    return;
  }
  if (Logging()) {
    Log("releasing wrapped object " + Name() + ": has one: " + std::to_string(Has_One_Ref()));
  }
  // This must come before the fields are cleared, because Release needs the address and is refused
  // once Inited is 0. It takes SyncRoot again, which the recursive mutex allows. CEF answers 1
  // when the last reference went and 0 while others remain.
  int n = Release();
  if (Logging()) {
    Log("released wrapped object. " + Name() + ": " + std::to_string(n));
    if (leaveReferences == 0 && n != 1) {
      Log("!!Killed wrapped object but return from final release was: " + std::to_string(n) +
          ". That should have been 1");
    }
  }
  ObjectAddress = nullptr;
  Inited = 0;
}

void CEF_WrappedObjectClass::Kill() { Kill(0); }

std::uint8_t CEF_WrappedObjectClass::IsInitialized() { return Inited; }

void CEF_WrappedObjectClass::Add_Ref() {
  Wrapped("CEF_WrappedObjectClass.Add_Ref", 0, [this] {
    if (Logging()) Log("wrapped object,adding ref " + Name());
    auto* base = static_cast<cef_base_ref_counted_t*>(ObjectAddress);
    Ref_Counted_T.add_ref(base);
    return 0;
  });
}

int CEF_WrappedObjectClass::Release() {
  return Wrapped("CEF_WrappedObjectClass.Release", 0, [this] {
    if (Logging()) Log("wrapped object, release ref " + Name());
    return Ref_Counted_T.release(static_cast<cef_base_ref_counted_t*>(ObjectAddress));
  });
}

int CEF_WrappedObjectClass::Has_One_Ref() {
  return Wrapped("CEF_WrappedObjectClass.Has_One_Ref", 0, [this] {
    return Ref_Counted_T.has_one_ref(static_cast<cef_base_ref_counted_t*>(ObjectAddress));
  });
}

int CEF_WrappedObjectClass::Has_At_Least_One_Ref() {
  return Wrapped("CEF_WrappedObjectClass.Has_At_Least_One_Ref", 0, [this] {
    return Ref_Counted_T.has_at_least_one_ref(
        static_cast<cef_base_ref_counted_t*>(ObjectAddress));
  });
}

void* CEF_WrappedObjectClass::GetReference() {
  if (ObjectAddress == nullptr) Log("!!!!! object address is 0 in getreference");
  // The receiver gets a reference of its own and the wrapper keeps the adopted one. On an empty
  // wrapper Add_Ref traps without counting, and the answer is null.
  Add_Ref();
  return ObjectAddress;
}
