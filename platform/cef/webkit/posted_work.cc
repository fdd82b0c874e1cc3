/*
 * Wraps a function in a counted cef_task_t whose execute entry runs it, and hands that task to
 * cef_post_task.
 */
#include "platform/cef/webkit/posted_work.h"

#include <utility>

#include "platform/cef/include/cef_task.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {
namespace {

class WorkTask : public cef_impl::CountedObject<cef_task_t, WorkTask> {
 public:
  explicit WorkTask(std::function<void()> work) : work_(std::move(work)) {
    table()->execute = &Execute;
  }

 private:
  static void CEF_CALLBACK Execute(cef_task_t* task) {
    // Moved out first, so whatever the function captured is destroyed when this statement ends,
    // not with the task's last reference.
    if (WorkTask* self = Ours(task)) std::exchange(self->work_, nullptr)();
  }
  std::function<void()> work_;
};

}  // namespace

bool PostWork(cef_thread_id_t thread, std::function<void()> work) {
  return cef_post_task(thread, (new WorkTask(std::move(work)))->Leak()) != 0;
}

}  // namespace cef_webkit
