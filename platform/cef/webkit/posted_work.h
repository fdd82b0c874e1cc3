// Work for the named threads of the C API, as a task of our own.
#pragma once

#include <functional>

#include "platform/cef/include/cef_thread.h"

namespace cef_webkit {

// Runs `work` once on `thread` (cef_post_task); false when the post was refused.
bool PostWork(cef_thread_id_t thread, std::function<void()> work);

}  // namespace cef_webkit
