// Orvalt's CEF C API: tasks posted to named threads.
#pragma once

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_thread.h"

#ifdef __cplusplus
extern "C" {
#endif

// A piece of work run once on a named thread.
typedef struct _cef_task_t {
  cef_base_ref_counted_t base;
  void(CEF_CALLBACK* execute)(struct _cef_task_t* self);
} cef_task_t;

// Runs the task on the thread; the task's reference is released after it ran, or at once when
// the thread id is unknown (answer 0).
int cef_post_task(cef_thread_id_t thread_id, cef_task_t* task);

#ifdef __cplusplus
}
#endif
