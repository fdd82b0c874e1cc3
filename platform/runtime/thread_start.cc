/*
 * Runs a procedure on a new detached pthread, passing it and its reserved number in a heap record
 * that the new thread takes over and frees.
 */
#include "platform/runtime/thread_start.h"

#include <pthread.h>

#include <algorithm>
#include <memory>

#include "platform/runtime/thread_number.h"
#include "platform/runtime/thread_variables.h"

namespace runtime {
namespace {

struct StartRecord {
  std::function<void()> procedure;
  int number;
};

void* RunStarted(void* argument) {
  std::unique_ptr<StartRecord> record(static_cast<StartRecord*>(argument));
  // Comes before AttachThread, which would otherwise give the thread a different number through
  // ThreadNumber().
  AdoptThreadNumber(record->number);
  AttachThread();
  record->procedure();
  DetachThread();
  return nullptr;
}

}  // namespace

int Start(std::function<void()> procedure, std::size_t stack_size) {
  pthread_attr_t attributes;
  if (::pthread_attr_init(&attributes) != 0) return 0;
  ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  ::pthread_attr_setstacksize(&attributes, std::max(stack_size, kMinimumStackSize));
  auto record = std::make_unique<StartRecord>(StartRecord{std::move(procedure), ReserveThreadNumber()});
  int number = record->number;
  pthread_t thread;
  int failed = ::pthread_create(&thread, &attributes, &RunStarted, record.get());
  ::pthread_attr_destroy(&attributes);
  if (failed != 0) return 0;
  // The new thread owns the record by now; after a failed start the unique_ptr frees it here
  // instead.
  record.release();
  return number;
}

}  // namespace runtime
