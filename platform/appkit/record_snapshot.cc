/*
 * Copies a record's fields and BLOBs so that the buffer can later be compared with the copy or put
 * back to it. Take must come first: without a copy, Differs answers false and Restore does
 * nothing. The file passed later must have the layout of the one copied, since values are matched
 * by number alone.
 */
#include "platform/appkit/record_snapshot.h"

namespace appkit {
namespace {

int Fields(const DataFile& file) { return static_cast<int>(file.Layout().fields.size()); }
int Blobs(const DataFile& file) { return static_cast<int>(file.Layout().blobs.size()); }

}  // namespace

void RecordSnapshot::Take(DataFile& file) {
  fields_.clear();
  blobs_.clear();
  // Fields and BLOBs are numbered from 1, the vectors from 0, hence the n - 1 when they are read
  // back.
  for (int n = 1; n <= Fields(file); ++n) fields_.emplace_back(file.Value(n));
  for (int n = 1; n <= Blobs(file); ++n) blobs_.push_back(file.Blob(n).Bytes());
  taken_ = true;
}

void RecordSnapshot::Forget() {
  fields_.clear();
  blobs_.clear();
  taken_ = false;
}

bool RecordSnapshot::Differs(DataFile& file) const {
  if (!taken_) return false;
  for (int n = 1; n <= Fields(file); ++n) {
    if (file.Value(n) != fields_[static_cast<std::size_t>(n - 1)]) return true;
  }
  for (int n = 1; n <= Blobs(file); ++n) {
    if (file.Blob(n).Bytes() != blobs_[static_cast<std::size_t>(n - 1)]) return true;
  }
  return false;
}

void RecordSnapshot::Restore(DataFile& file) const {
  if (!taken_) return;
  for (int n = 1; n <= Fields(file); ++n) {
    const std::string& value = fields_[static_cast<std::size_t>(n - 1)];
    if (file.Value(n) != value) runtime::Store(file.Field(n), value);
  }
  for (int n = 1; n <= Blobs(file); ++n) {
    const std::vector<std::uint8_t>& bytes = blobs_[static_cast<std::size_t>(n - 1)];
    RecordBlob& blob = file.Blob(n);
    // Equal BLOBs are skipped because SetSize and Write would mark them as changed even with the
    // same bytes.
    if (blob.Bytes() == bytes) continue;
    blob.SetSize(static_cast<std::int32_t>(bytes.size()));
    blob.Write(0, bytes.data(), static_cast<std::int32_t>(bytes.size()));
  }
}

}  // namespace appkit
