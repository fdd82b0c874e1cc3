// The globals every thread of the program has, the first thread included: its error status, the
// request and response that pass between the window procedures of the thread, the scroll request
// its window managers share, and the program's dictionary (its file managers for the thread).
//
// They are made when the thread is attached to the runtime (at its start for threads the runtime
// starts, on first use for the first thread and for foreign threads), in this order: the program's
// per-thread files and record buffers (declared with kThreadFilesOrder), the error status, the
// request, the response, the scroll request, the dictionary. They go in the reverse order when the
// thread ends, so the dictionary is taken down first and the files last. The first thread ends
// with the process; a program that wants its tear-down before its process objects go calls
// runtime::DetachThread at the end of its main routine.
#pragma once

#include "platform/appkit/error_class.h"
#include "platform/win32/types.h"

namespace appkit {

// The order of a program's own per-thread variables (runtime::ThreadVariable) that hold its
// files and record buffers.
inline constexpr int kThreadFilesOrder = 100;

// The calling thread's instances.
ErrorStatusClass& GlobalErrorStatus();
BYTE& GlobalRequest();
BYTE& GlobalResponse();
LONG& VCRRequest();

// The program's dictionary: `init` builds the calling thread's file managers, `kill` takes them
// down. `init` runs when a thread other than the first is set up (the first thread's managers are
// built by the main routine, once its error manager is ready); `kill` runs when any thread ends.
// Install it before the first thread other than the first starts; {} removes it.
struct Dictionary {
  void (*init)() = nullptr;
  void (*kill)() = nullptr;
};
void SetDictionary(Dictionary dictionary);

}  // namespace appkit
