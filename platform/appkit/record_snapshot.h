// A copy of a data file's record buffer, its fields and BLOBs, taken when a form starts: what the
// form's record is compared with before changes are thrown away, and what a cancelled change puts
// back. Made, used and destroyed on the file's thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/appkit/data_file.h"

namespace appkit {

class RecordSnapshot {
 public:
  void Take(DataFile& file);
  void Forget();
  bool Taken() const { return taken_; }
  // Whether the buffer holds anything else now; false when nothing was taken.
  bool Differs(DataFile& file) const;
  // Puts back what differs; a BLOB that is the same is left alone, so a BLOB that was never read
  // is not marked as changed.
  void Restore(DataFile& file) const;

 private:
  std::vector<std::string> fields_;
  std::vector<std::vector<std::uint8_t>> blobs_;
  bool taken_ = false;
};

}  // namespace appkit
