/*
 * Sets the changed flag on each resize or write, while Load fills the BLOB through the base class
 * so that the file's own bytes don't count as a change.
 */
#include "platform/appkit/record_blob.h"

namespace appkit {

bool RecordBlob::SetSize(std::int32_t size) {
  changed_ = true;
  return MemoryBlob::SetSize(size);
}

void RecordBlob::Write(std::int32_t offset, const void* in, std::int32_t count) {
  changed_ = true;
  MemoryBlob::Write(offset, in, count);
}

bool RecordBlob::Load(const void* bytes, std::int32_t size) {
  if (!MemoryBlob::SetSize(size)) return false;
  MemoryBlob::Write(0, bytes, size);
  changed_ = false;
  return true;
}

}  // namespace appkit
