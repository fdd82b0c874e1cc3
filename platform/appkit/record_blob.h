// A BLOB of a data file's record buffer: held in memory, and aware of whether it was changed
// since it was last read from the file or written to it.
#pragma once

#include "platform/runtime/blob.h"

namespace appkit {

class RecordBlob : public runtime::MemoryBlob {
 public:
  bool SetSize(std::int32_t size) override;
  void Write(std::int32_t offset, const void* in, std::int32_t count) override;

  bool Changed() const { return changed_; }
  // Takes the file's bytes (false when they do not fit in memory); not a change.
  bool Load(const void* bytes, std::int32_t size);
  // The content now matches the file's.
  void MarkStored() { changed_ = false; }

 private:
  bool changed_ = false;
};

}  // namespace appkit
