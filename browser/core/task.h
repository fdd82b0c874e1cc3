// CEF_TaskClass: the library-built cef_task_t, a piece of work posted to one of CEF's threads.
// A subclass supplies ExecuteTask. Created with the creator's reference; posting hands CEF one
// more (GetReference with 1).
#pragma once

#include <cstdint>

#include "browser/core/base_ref_counted.h"
#include "platform/cef/include/cef_task.h"

// Kept for subclasses that want a second party to run the work; the task itself never calls it.
class ITaskExecute {
 public:
  virtual ~ITaskExecute() = default;
};

class CEF_TaskClass : public CEF_BaseRefCountedClass {
 public:
  CEF_TaskClass();
  ~CEF_TaskClass() override;

  using CEF_BaseRefCountedClass::Init;
  virtual void Init(std::int32_t tag);
  virtual void Init(ITaskExecute* executor, std::int32_t tag);
  // Runs on the thread the task was posted to.
  virtual void ExecuteTask() = 0;

  // The address handed to cef_post_task; with addRef non-zero one reference is added first.
  cef_task_t* GetReference(std::uint8_t addRef);
  static CEF_TaskClass* Task_T_ToClassRef(const void* address);

  OwnedTable<cef_task_t> Task_T;
  std::int32_t CallbackId = 0;
  ITaskExecute* ITaskExec = nullptr;

 private:
  static void CEF_CALLBACK Execute(cef_task_t* self);
};
