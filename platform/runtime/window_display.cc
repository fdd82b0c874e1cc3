/*
 * Holds the process-wide display pointer in an atomic, so threads may read it while another
 * replaces it.
 */
#include "platform/runtime/window_display.h"

#include <atomic>

namespace runtime {
namespace {

std::atomic<WindowDisplay*> current_display{nullptr};

}  // namespace

void SetWindowDisplay(WindowDisplay* display) { current_display.store(display); }

WindowDisplay* CurrentWindowDisplay() { return current_display.load(); }

}  // namespace runtime
