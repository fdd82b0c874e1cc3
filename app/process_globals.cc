/*
 * Publishes the shared objects through atomic pointers, so the accessors work from code that never
 * sees the holder.
 */
#include "app/process_globals.h"

#include <atomic>
#include <cassert>

#include "app/product.h"
#include "platform/appkit/thread_globals.h"

namespace orvalt {
namespace {

std::atomic<Corvex*> zq{nullptr};
std::atomic<OrvaltGlobalClass*> cef_global{nullptr};
std::atomic<appkit::ErrorClass*> global_errors{nullptr};
std::atomic<appkit::INIClass*> ini_manager{nullptr};

template <typename T>
T& Held(const std::atomic<T*>& object) {
  T* held = object.load();
  assert(held != nullptr && "used outside the program's life");
  return *held;
}

}  // namespace

ProcessGlobals::ProcessGlobals() {
  zq = &objects_.Add<Corvex>();
  cef_global = &objects_.Add<OrvaltGlobalClass>();
  global_errors = &objects_.Add<appkit::ErrorClass>();
  ini_manager = &objects_.Add<appkit::INIClass>();
  // The dictionary comes last: the managers that DctInit builds use GlobalErrors and GlobalZQ, so
  // both must be in place before a new thread can build them.
  appkit::SetDictionary({&DctInit, &DctKill});
}

ProcessGlobals::~ProcessGlobals() {
  // The dictionary is withdrawn first, then the pointers go null; the objects themselves are
  // destroyed only after this body, with the objects_ member.
  appkit::SetDictionary({});
  ini_manager = nullptr;
  global_errors = nullptr;
  cef_global = nullptr;
  zq = nullptr;
}

Corvex& GlobalZQ() { return Held(zq); }
OrvaltGlobalClass& CEFGLOBAL() { return Held(cef_global); }
appkit::ErrorClass& GlobalErrors() { return Held(global_errors); }
appkit::INIClass& INIMgr() { return Held(ini_manager); }

}  // namespace orvalt
