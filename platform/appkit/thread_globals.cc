/*
 * Keeps one set of globals for each thread behind the accessor functions. The two dictionary hooks
 * are shared by all threads instead, and a thread looks them up when its ThreadDictionary is made
 * and when it is destroyed.
 */
#include "platform/appkit/thread_globals.h"

#include <atomic>

#include "platform/runtime/thread_number.h"
#include "platform/runtime/thread_variables.h"

namespace appkit {
namespace {

constexpr int kGlobalsOrder = 200;

std::atomic<void (*)()> dictionary_init{nullptr};
std::atomic<void (*)()> dictionary_kill{nullptr};

// Builds the thread's file managers when it is made and takes them down when it goes.
struct ThreadDictionary {
  ThreadDictionary() {
    // Only the building is skipped for the first thread; the destructor calls the kill hook there
    // too.
    if (runtime::ThreadNumber() == 1) return;
    // Loaded once, so the pointer tested is the pointer called even if SetDictionary runs in
    // between.
    if (void (*init)() = dictionary_init.load()) init();
  }
  ~ThreadDictionary() {
    if (void (*kill)() = dictionary_kill.load()) kill();
  }
  ThreadDictionary(const ThreadDictionary&) = delete;
  ThreadDictionary& operator=(const ThreadDictionary&) = delete;
};

// The numbers lie above kThreadFilesOrder, so the files exist before the dictionary's hook builds
// managers on them.
runtime::ThreadVariable<ErrorStatusClass> error_status(kGlobalsOrder);
runtime::ThreadVariable<BYTE> request(kGlobalsOrder + 1);
runtime::ThreadVariable<BYTE> response(kGlobalsOrder + 2);
runtime::ThreadVariable<LONG> vcr_request(kGlobalsOrder + 3);
runtime::ThreadVariable<ThreadDictionary> dictionary(kGlobalsOrder + 4);

}  // namespace

ErrorStatusClass& GlobalErrorStatus() { return *error_status; }
BYTE& GlobalRequest() { return *request; }
BYTE& GlobalResponse() { return *response; }
LONG& VCRRequest() { return *vcr_request; }

void SetDictionary(Dictionary d) {
  dictionary_init = d.init;
  dictionary_kill = d.kill;
}

}  // namespace appkit
