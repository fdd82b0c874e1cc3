// Where tasks posted to a CEF thread id run. By default each id has a worker thread of its own;
// start-up routes TID_UI to the GUI thread, which owns every GTK and WebKit object.
#pragma once

#include <functional>

#include "platform/cef/include/cef_thread.h"

namespace cef_impl {

struct ThreadRoute {
  bool (*post)(std::function<void()> task) = nullptr;  // queues, never blocks; false: not run
  bool (*is_current)() = nullptr;
};

// Tasks posted to `id` from now on go through `route`; an empty route returns to the worker.
void RouteThread(cef_thread_id_t id, ThreadRoute route);

}  // namespace cef_impl
