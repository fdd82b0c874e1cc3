/*
 * Wraps the C allocator in a per-thread size limit: a larger request returns null, and a refused
 * realloc leaves the old buffer intact, while scoped guards set the limit and put the previous one
 * back, so they must end in reverse order.
 */
#include "text/core/allocator.h"

#include <cstdlib>
#include <limits>

namespace {

thread_local std::size_t allocation_limit = std::numeric_limits<std::size_t>::max();

}  // namespace

void* CorvexMalloc(std::size_t size) {
  return size > allocation_limit ? nullptr : std::malloc(size);
}

void* CorvexRealloc(void* buffer, std::size_t size) {
  return size > allocation_limit ? nullptr : std::realloc(buffer, size);
}

void CorvexFree(void* buffer) { std::free(buffer); }

CorvexAllocationLimit::CorvexAllocationLimit(std::size_t limit) : previous_(allocation_limit) {
  allocation_limit = limit;
}

CorvexAllocationLimit::~CorvexAllocationLimit() { allocation_limit = previous_; }
