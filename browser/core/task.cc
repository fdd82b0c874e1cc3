/*
 * Lets CEF run a C++ object as a task: the constructor fills the C record, and CEF's call to
 * execute is traced back from the record's address to the object, whose ExecuteTask does the work.
 */
#include "browser/core/task.h"

namespace {

constexpr std::int32_t kTaskMarker = 0x552;
using TaskEntries = RefCountedEntries<CEF_TaskClass, cef_task_t, kTaskMarker>;

}  // namespace

CEF_TaskClass::CEF_TaskClass() {
  Init(std::string_view("CEF_TaskClass"));
  TaskEntries::Fill(Task_T, this);
  Task_T.table.execute = &Execute;
  add_ref();
}

CEF_TaskClass::~CEF_TaskClass() = default;

void CEF_TaskClass::Init(std::int32_t tag) { CallbackId = tag; }

void CEF_TaskClass::Init(ITaskExecute* executor, std::int32_t tag) {
  Init(tag);
  ITaskExec = executor;
}

cef_task_t* CEF_TaskClass::GetReference(std::uint8_t addRef) {
  if (addRef != 0) add_ref();
  return &Task_T.table;
}

CEF_TaskClass* CEF_TaskClass::Task_T_ToClassRef(const void* address) {
  return TaskEntries::OwnerOf(address);
}

void CEF_CALLBACK CEF_TaskClass::Execute(cef_task_t* self) {
  // When no owner is found for the record, nothing runs.
  if (CEF_TaskClass* owner = Task_T_ToClassRef(self)) owner->ExecuteTask();
}
