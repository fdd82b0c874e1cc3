/*
 * Counts references atomically and deletes the object when the last one goes, provided the dispose
 * flag is set. CEF reaches these methods through the entry points that RefCountedEntries fills
 * into a table, while library code calls them directly. The count starts at 0, so a holder has to
 * call add_ref before it may release.
 */
#include "browser/core/base_ref_counted.h"

#include "text/corvex.h"

CEF_BaseRefCountedClass::CEF_BaseRefCountedClass()
    : ThreadId(_GetCurrentThreadId()), ObjectName(30, ' ') {
  Log("constructing baseref");
}

CEF_BaseRefCountedClass::~CEF_BaseRefCountedClass() {
  if (Logging()) {
    Log("destructing baseref of " + ObjectName + " refs: " + std::to_string(RefCount.load()));
  }
}

void CEF_BaseRefCountedClass::Log(std::string_view text, int force) {
  if (!Logging(force)) return;
  std::string line = "[BaseRefCountedClass: ";
  line.append(Corvex::Clipped(ObjectName)).append("] ").append(text);
  CEF_BaseClass::Log(line, force);
}

void CEF_BaseRefCountedClass::Init(std::string_view name) {
  ObjectName.assign(name.substr(0, 30));
  ObjectName.resize(30, ' ');
  if (Logging()) {
    Log("initing " + std::string(Corvex::Clipped(name)) + " [" + std::to_string(_Rid) + "]");
  }
}

void CEF_BaseRefCountedClass::SetDisposeOnFinalRelease(std::uint8_t flag) {
  DisposeOnFinalRelease = flag;
}

void CEF_BaseRefCountedClass::add_ref() {
  Log("start f add_ref");
  std::int32_t n = RefCount.fetch_add(1) + 1;
  if (Logging()) Log("Add_ref: " + std::to_string(n));
}

int CEF_BaseRefCountedClass::release() {
  Log("start f release");
  // Read before the decrement, so with other threads at work the traced number is only a hint. The
  // decision below rests on the value fetch_sub returns.
  if (Logging()) Log("Release: " + std::to_string(RefCount.load() - 1));
  // Once its reference is gone, only the final releaser may touch the object.
  if (RefCount.fetch_sub(1) != 1) return 0;
  if (DisposeOnFinalRelease != 0) {
    Log("!!disposing myself");
    delete this;
  } else {
    Log("!!Final release, but not disposing myself");
  }
  // A constant, because no member may be read once the object has deleted itself.
  return 1;
}

int CEF_BaseRefCountedClass::has_one_ref() {
  Log("start of has one");
  return RefCount.load() == 1 ? 1 : 0;
}

int CEF_BaseRefCountedClass::has_at_least_one_ref() {
  Log("start f has at least");
  return RefCount.load() > 0 ? 1 : 0;
}

void CEF_BaseRefCountedClass::ReleaseAndDisposeWhenNoLongerReferenced() {
  // The flag goes first: release may drop the count from 1 to 0 at once, and the flag is read at
  // that moment.
  SetDisposeOnFinalRelease(1);
  release();
}
