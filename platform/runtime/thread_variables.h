// Per-thread variables: one instance on every thread attached to the runtime, the first thread
// included. A thread's instances are made when it is attached (at its start for threads the
// runtime starts, on first use for the first thread and foreign threads), in ascending `order`
// and then in order of registration, and destroyed in the reverse order when the thread ends.
#pragma once

namespace runtime {

// Attaches the calling thread: gives it its thread number, then makes its per-thread variables.
// Cheap and idempotent (a thread-local flag).
void AttachThread();
// Destroys the calling thread's per-thread variables now rather than at thread end (threads the
// runtime starts do this when their procedure returns). Nothing is made again afterwards.
void DetachThread();

using ThreadVariableMake = void* (*)();
using ThreadVariableDestroy = void (*)(void*);
int RegisterThreadVariable(int order, ThreadVariableMake make, ThreadVariableDestroy destroy);
// The calling thread's instance of `slot`; attaches the thread when needed. A variable registered
// after the thread was attached is made on first use. Once the thread is detached nothing is made:
// nullptr, except for a variable not yet destroyed (a destructor may use one made before its own).
void* ThreadVariableInstance(int slot);

// A per-thread variable of type T (value-initialised). Declare it at namespace scope.
template <typename T>
class ThreadVariable {
 public:
  explicit ThreadVariable(int order) : slot_(RegisterThreadVariable(order, &Make, &Destroy)) {}
  ThreadVariable(const ThreadVariable&) = delete;
  ThreadVariable& operator=(const ThreadVariable&) = delete;

  T& operator*() const { return *Get(); }
  T* operator->() const { return Get(); }
  T* Get() const { return static_cast<T*>(ThreadVariableInstance(slot_)); }

 private:
  static void* Make() { return new T(); }
  static void Destroy(void* instance) { delete static_cast<T*>(instance); }

  int slot_;
};

}  // namespace runtime
