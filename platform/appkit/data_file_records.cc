// Reading one record by key, and the writes: add, put and erase.
#include <algorithm>

#include "platform/appkit/data_file.h"
#include "platform/appkit/file_errors.h"

namespace appkit {

// Binds the fields, then the BLOBs if asked, in the column order FileSql gives its insert and
// update; three fields and two BLOBs take parameters 1 to 5. Nothing is copied, so the record
// buffer and BLOBs must stay put until the statement has been stepped. Stops at the first failure
// and answers it.
int DataFile::BindRecord(sqlite3_stmt* statement, bool blobs) {
  int parameter = 1;
  int result = SQLITE_OK;
  for (int n = 1; n <= static_cast<int>(layout_.fields.size()) && result == SQLITE_OK; ++n) {
    std::string_view value = Value(n);
    result = sqlite3_bind_text(statement, parameter++, value.data(), static_cast<int>(value.size()),
                               SQLITE_STATIC);
  }
  for (std::size_t b = 0; blobs && b < blobs_.size() && result == SQLITE_OK; ++b) {
    const std::vector<std::uint8_t>& bytes = blobs_[b].Bytes();
    static const std::uint8_t kNone = 0;  // a zero-length BLOB rather than NULL
    result = sqlite3_bind_blob(statement, parameter++, bytes.empty() ? &kNone : bytes.data(),
                               static_cast<int>(bytes.size()), SQLITE_STATIC);
  }
  return result;
}

// Moves the row just stepped to into the record buffer. Column 0 is the row, 1 the change count,
// and field n lies in column n + 1. `blob_column` is the first BLOB's column, or 0 when the
// statement selects none.
bool DataFile::TakeRow(sqlite3_stmt* statement, int blob_column) {
  current_.row = sqlite3_column_int64(statement, 0);
  current_.changes = sqlite3_column_int64(statement, 1);
  for (int n = 1; n <= static_cast<int>(layout_.fields.size()); ++n) {
    // The text is asked for before its size: fetching it may convert the value, and the size must
    // be that of the converted text.
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, n + 1));
    int size = sqlite3_column_bytes(statement, n + 1);
    std::string_view value(text != nullptr ? text : "", static_cast<std::size_t>(size));
    runtime::Store(Field(n), value);
    // Keeps the length that counts, without trailing blanks and never beyond the field: "AB  "
    // counts 2, and 12 letters read into a field of 10 count 10.
    std::size_t stored = std::min(value.size(), layout_.fields[static_cast<std::size_t>(n - 1)].size);
    while (stored > 0 && value[stored - 1] == ' ') --stored;
    stored_sizes_[static_cast<std::size_t>(n - 1)] = stored;
  }
  current_.blobs_read = blob_column > 0;
  for (std::size_t b = 0; b < blobs_.size(); ++b) {
    // BLOBs that were not selected are emptied, so those of the previous record do not linger
    // beside the new fields.
    if (blob_column <= 0) {
      blobs_[b].Load(nullptr, 0);
      continue;
    }
    int column = blob_column + static_cast<int>(b);
    const void* bytes = sqlite3_column_blob(statement, column);
    if (!blobs_[b].Load(bytes, sqlite3_column_bytes(statement, column))) {
      // The buffer now holds only part of the record, so its row and change count are forgotten.
      current_ = {};
      return FileError(kErrorNotEnoughMemory, "Not enough memory");
    }
  }
  return true;
}

// Takes the key values from the record buffer and overwrites the buffer with the match. Of several
// equal records the one with the lowest row comes back. When none matches, the buffer and the
// current record stay as they were.
bool DataFile::Get(const KeyLayout& key) {
  int k = KeyIndex(key);
  sqlite3_stmt* statement =
      k < 0 ? nullptr : Prepared(sql_.keys[static_cast<std::size_t>(k)].equal);
  if (statement == nullptr) return false;
  ResetAfter reset(statement);
  int parameter = 1;
  int result = SQLITE_OK;
  for (int n : key.components) {
    std::string_view value = Value(n);
    // Copied: the row read overwrites the buffer the value lies in.
    if (result == SQLITE_OK) {
      result = sqlite3_bind_text(statement, parameter++, value.data(),
                                 static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
  }
  if (result == SQLITE_OK) result = sqlite3_step(statement);
  // The BLOBs follow the row, the change count and the fields: with three fields they start at
  // column 5.
  if (result == SQLITE_ROW) return TakeRow(statement, static_cast<int>(layout_.fields.size()) + 2);
  if (result == SQLITE_DONE) return FileError(kErrorRecordNotFound, "Record not found");
  return Failed(result);
}

bool DataFile::Add() {
  bool added = Write([this] {
    sqlite3_stmt* statement = Prepared(sql_.insert);
    if (statement == nullptr) return false;
    ResetAfter reset(statement);
    int result = BindRecord(statement, true);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result != SQLITE_DONE) return Failed(result);
    // The new record becomes the current one. Its change count of 0 matches the column's default
    // in the schema, and its BLOBs count as read because the buffer holds what was just written.
    current_ = {sqlite3_last_insert_rowid(connection_.get()), 0, true};
    return true;
  });
  if (added) {
    // Done only after Write has answered true, so a failed add does not mark the BLOBs as stored.
    for (RecordBlob& blob : blobs_) blob.MarkStored();
  }
  return added;
}

// Writes the buffer over the current record, provided its change count in the file is still the
// one that was read.
bool DataFile::Put() {
  if (!HasCurrent()) return FileError(kErrorNoCurrentRecord, "There is no current record");
  // After a page read the BLOBs in memory are empty. If none was changed since, only the fields
  // are written and the stored BLOBs survive.
  bool with_blobs =
      current_.blobs_read || std::any_of(blobs_.begin(), blobs_.end(),
                                         [](const RecordBlob& blob) { return blob.Changed(); });
  bool put = Write([&] {
    sqlite3_stmt* statement = Prepared(with_blobs ? sql_.update : sql_.update_fields);
    if (statement == nullptr) return false;
    ResetAfter reset(statement);
    int result = BindRecord(statement, with_blobs);
    // The row and change count come after the assigned columns: with three fields and two BLOBs
    // they are parameters 6 and 7, without the BLOBs 4 and 5.
    int parameter = static_cast<int>(layout_.fields.size() + (with_blobs ? blobs_.size() : 0)) + 1;
    if (result == SQLITE_OK) result = sqlite3_bind_int64(statement, parameter, current_.row);
    if (result == SQLITE_OK)
      result = sqlite3_bind_int64(statement, parameter + 1, current_.changes);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result != SQLITE_DONE) return Failed(result);
    // The update ran but matched nothing: the row is gone or its change count has moved on.
    if (sqlite3_changes(connection_.get()) == 0) return Missed();
    // Follows the +1 that the statement applied in the file; without it a second Put of the same
    // record would match no row.
    ++current_.changes;
    current_.blobs_read = current_.blobs_read || with_blobs;
    return true;
  });
  if (put && with_blobs) {
    for (RecordBlob& blob : blobs_) blob.MarkStored();
  }
  return put;
}

// Deletes under the same row and change count test as Put, then forgets the current record.
bool DataFile::Erase() {
  if (!HasCurrent()) return FileError(kErrorNoCurrentRecord, "There is no current record");
  return Write([this] {
    sqlite3_stmt* statement = Prepared(sql_.erase);
    if (statement == nullptr) return false;
    ResetAfter reset(statement);
    int result = sqlite3_bind_int64(statement, 1, current_.row);
    if (result == SQLITE_OK) result = sqlite3_bind_int64(statement, 2, current_.changes);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result != SQLITE_DONE) return Failed(result);
    if (sqlite3_changes(connection_.get()) == 0) return Missed();
    current_ = {};
    return true;
  });
}

// Finds out why an update or delete matched nothing. If the row still exists, its change count
// must differ, so someone changed it; otherwise it was deleted.
bool DataFile::Missed() {
  sqlite3_stmt* statement = Prepared(sql_.exists);
  if (statement == nullptr) return false;
  ResetAfter reset(statement);
  int result = sqlite3_bind_int64(statement, 1, current_.row);
  if (result == SQLITE_OK) result = sqlite3_step(statement);
  if (result == SQLITE_ROW) {
    return FileError(kErrorRecordChanged,
                     "The record was changed by another user since it was read");
  }
  if (result == SQLITE_DONE) {
    return FileError(kErrorRecordNotFound, "The record was deleted by another user");
  }
  return Failed(result);
}

}  // namespace appkit
