/*
 * Keeps the latest key state in one atomic word, replaced whole. Relaxed order is enough for the
 * value itself but makes no other data visible to the reader.
 */
#include "platform/runtime/key_codes.h"

#include <atomic>

namespace runtime {
namespace {

std::atomic<int> current_key_state{0};

}  // namespace

int CurrentKeyState() { return current_key_state.load(std::memory_order_relaxed); }

void SetCurrentKeyState(int key_state) {
  current_key_state.store(key_state, std::memory_order_relaxed);
}

}  // namespace runtime
