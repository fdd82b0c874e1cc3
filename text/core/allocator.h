// The one allocator of Corvex buffers: buffers handed to _StealValue and _SetValuePointer, and
// those ToCString returns, come from CorvexMalloc and go back through CorvexFree (malloc/free).
#pragma once

#include <cstddef>

void* CorvexMalloc(std::size_t size);
void* CorvexRealloc(void* buffer, std::size_t size);
void CorvexFree(void* buffer);

// While alive, on this thread, allocations larger than `limit` bytes fail (for tests).
class CorvexAllocationLimit {
 public:
  explicit CorvexAllocationLimit(std::size_t limit);
  ~CorvexAllocationLimit();
  CorvexAllocationLimit(const CorvexAllocationLimit&) = delete;
  CorvexAllocationLimit& operator=(const CorvexAllocationLimit&) = delete;

 private:
  std::size_t previous_;
};
