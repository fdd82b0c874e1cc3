/*
 * Holds a BLOB's bytes in a vector, leaving range checks to the caller.
 */
#include "platform/runtime/blob.h"

#include <cstring>
#include <new>

namespace runtime {

std::int32_t MemoryBlob::Size() const { return static_cast<std::int32_t>(bytes_.size()); }

bool MemoryBlob::SetSize(std::int32_t size) {
  // Refused before the cast, which would turn a negative size into a huge one.
  if (size < 0) return false;
  try {
    bytes_.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void MemoryBlob::Read(std::int32_t offset, void* out, std::int32_t count) const {
  // An empty vector may have a null data pointer, which memcpy must not get.
  if (count > 0) std::memcpy(out, bytes_.data() + offset, static_cast<size_t>(count));
}

void MemoryBlob::Write(std::int32_t offset, const void* in, std::int32_t count) {
  if (count > 0) std::memcpy(bytes_.data() + offset, in, static_cast<size_t>(count));
}

}  // namespace runtime
