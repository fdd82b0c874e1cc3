/*
 * Keeps a process-wide list of variable slots and, on each thread, a store of instances indexed by
 * slot. RegisterThreadVariable appends a slot; AttachThread makes the instances for the slots
 * known so far, and ThreadVariableInstance adds later ones on demand. DetachThread or the end of
 * the thread destroys them, last made first.
 */
#include "platform/runtime/thread_variables.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/runtime/thread_number.h"

namespace runtime {
namespace {

struct Slot {
  int order;
  ThreadVariableMake make;
  ThreadVariableDestroy destroy;
};

struct Registry {
  std::mutex mutex;
  std::vector<Slot> slots;
};

Registry& TheRegistry() {
  static auto* registry = new Registry();  // variables register during static initialisation
  return *registry;
}

Slot SlotAt(int slot) {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  return registry.slots[static_cast<size_t>(slot)];
}

// One thread's instances, by slot, and the order they were made in.
struct ThreadStore {
  std::vector<void*> instances;
  std::vector<int> made;
  bool detached = false;

  bool Has(int slot) const {
    return static_cast<size_t>(slot) < instances.size() && instances[static_cast<size_t>(slot)] != nullptr;
  }

  // Made once: a constructor may already have asked for a variable made after its own.
  void Make(int slot) {
    if (Has(slot)) return;
    if (instances.size() <= static_cast<size_t>(slot)) instances.resize(static_cast<size_t>(slot) + 1);
    // A nested Make may resize the vector; the right side of the assignment runs first, so the
    // element is looked up after that.
    instances[static_cast<size_t>(slot)] = SlotAt(slot).make();
    // Recorded after the constructor returns, so a variable it asked for sits earlier in the list
    // and is destroyed later.
    made.push_back(slot);
  }

  void DestroyAll() {
    detached = true;
    while (!made.empty()) {
      int slot = made.back();
      made.pop_back();
      SlotAt(slot).destroy(instances[static_cast<size_t>(slot)]);
      instances[static_cast<size_t>(slot)] = nullptr;
    }
  }

  ~ThreadStore() { DestroyAll(); }
};

thread_local bool attached = false;

ThreadStore& Store() {
  thread_local ThreadStore store;
  return store;
}

}  // namespace

int RegisterThreadVariable(int order, ThreadVariableMake make, ThreadVariableDestroy destroy) {
  Registry& registry = TheRegistry();
  std::scoped_lock lock(registry.mutex);
  registry.slots.push_back({order, make, destroy});
  return static_cast<int>(registry.slots.size()) - 1;
}

void AttachThread() {
  if (attached) return;
  // Set before anything is made, so a constructor that calls ThreadVariableInstance does not start
  // the attachment again.
  attached = true;
  ThreadNumber();
  std::vector<int> slots;
  {
    Registry& registry = TheRegistry();
    std::scoped_lock lock(registry.mutex);
    for (size_t i = 0; i < registry.slots.size(); ++i) slots.push_back(static_cast<int>(i));
    // Orders 20, 10, 10 in slots 0, 1, 2 give 1, 2, 0; the stable sort keeps registration order
    // among equals.
    std::stable_sort(slots.begin(), slots.end(), [&registry](int a, int b) {
      return registry.slots[static_cast<size_t>(a)].order < registry.slots[static_cast<size_t>(b)].order;
    });
  }
  ThreadStore& store = Store();
  for (int slot : slots) store.Make(slot);
}

void DetachThread() {
  // Marks a thread that was never attached too, so later calls make nothing.
  attached = true;
  Store().DestroyAll();
}

void* ThreadVariableInstance(int slot) {
  AttachThread();
  ThreadStore& store = Store();
  // While a thread ends, a destructor may still use a variable made before its own.
  if (store.detached) return store.Has(slot) ? store.instances[static_cast<size_t>(slot)] : nullptr;
  store.Make(slot);
  return store.instances[static_cast<size_t>(slot)];
}

}  // namespace runtime
