// Starting a procedure on a new thread of the runtime.
#pragma once

#include <cstddef>
#include <functional>

namespace runtime {

inline constexpr std::size_t kMinimumStackSize = 1u << 20;

// Starts `procedure` on a new thread with a stack of `stack_size` bytes, at least 1 MiB. The new
// thread is attached (number, per-thread variables) before the procedure and detached after it.
// Answers the new thread's number at once, or 0 when no thread could be started.
int Start(std::function<void()> procedure, std::size_t stack_size);

}  // namespace runtime
