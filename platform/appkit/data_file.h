// One thread's instance of a keyed data file kept as an SQLite database: the record buffer (owned
// by the caller, laid out as the file's layout says), the record's BLOBs, and the thread's own
// connection (WAL journal, a busy timeout while another connection holds the write lock, every
// write in a transaction). Made, used and destroyed on one thread.
//
// Reads put a record into the buffer, fields padded with blanks, and make it the current record;
// Put and Erase act on the current record. A call answers true, or leaves the error in the
// runtime's error state (file_errors.h) and answers false.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/appkit/file_layout.h"
#include "platform/appkit/file_sql.h"
#include "platform/win32/thread_checker.h"
#include "platform/appkit/record_blob.h"
#include "platform/runtime/variables.h"

namespace appkit {

// A place in one key's order: the key's field values (without their padding) and the row number
// that orders records with equal values.
struct KeyPosition {
  std::vector<std::string> values;
  std::int64_t row = 0;
};

class DataFile {
 public:
  // `record` must hold layout.record_size bytes and outlive the object.
  DataFile(const FileLayout& layout, void* record, std::string_view file_name);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  const FileLayout& Layout() const { return layout_; }
  const std::string& FileName() const { return file_name_; }

  // Field n (from 1) of the record buffer.
  runtime::StringRef Field(int n);
  // Field n without its trailing blanks.
  std::string_view Value(int n) const;
  // Inside a ReadPage callback, before the callback changes the buffer: field n as the page read
  // stored it, found without scanning its padding. Elsewhere the same as Value(n).
  std::string_view PageValue(int n) const;
  // BLOB n (from 1).
  RecordBlob& Blob(int n = 1);
  // Blanks every field, empties every BLOB and leaves no current record.
  void Clear();

  // Opens the file; a missing file is created when `create` is set. An existing file that is not
  // a data file of this layout is refused and left as it is. A lock held by another connection
  // is waited for up to `lock_wait_seconds`.
  bool Open(bool create, int lock_wait_seconds);
  void Close();
  bool IsOpen() const { return connection_ != nullptr; }

  // Reads the first record, in the key's order, whose key fields equal the buffer's; BLOBs too.
  bool Get(const KeyLayout& key);
  // Adds the buffer as a new record, which becomes the current one.
  bool Add();
  // Writes the buffer over the current record. Its BLOBs are written when they were read with it
  // or changed since; otherwise the stored ones stay. Refused when the record was changed or
  // deleted by another writer since it was read.
  bool Put();
  // Deletes the current record, with the same refusal.
  bool Erase();
  bool HasCurrent() const { return current_.row != 0; }
  // The current record's row number (0: none), the tie-break of every key.
  std::int64_t CurrentRow() const { return current_.row; }
  // The key a write was last refused under as a duplicate; nullptr when none.
  const KeyLayout* LastDuplicate() const { return duplicate_; }

  // Transactions nest: only the outermost begins and commits; a rollback inside makes the
  // outermost commit roll back. A rollback also restores which record is current.
  bool Begin();
  bool Commit();
  void Rollback();

  // Reads up to `count` records in the key's order, starting as `seek` says (from `from` unless
  // First or Last). Each is put in the buffer (BLOBs left empty, never read) and `each` runs.
  // Answers how many were read, or -1.
  int ReadPage(const KeyLayout& key, Seek seek, const KeyPosition& from, int count,
               const std::function<void()>& each);
  // The current record's position in the key's order, from the buffer.
  KeyPosition PositionOf(const KeyLayout& key) const;
  // The number of records; -1 on failure.
  std::int64_t Records();

 private:
  struct CloseConnection {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
  // Resets a statement when the scope ends, so that it holds no read snapshot or lock.
  class ResetAfter {
   public:
    explicit ResetAfter(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetAfter() { sqlite3_reset(statement_); }
    ResetAfter(const ResetAfter&) = delete;
    ResetAfter& operator=(const ResetAfter&) = delete;

   private:
    sqlite3_stmt* statement_;
  };
  // What a rollback brings back.
  struct Current {
    std::int64_t row = 0;
    std::int64_t changes = 0;
    bool blobs_read = false;
  };

  bool OpenConnection(int lock_wait_seconds);
  bool CheckLayout();
  bool CreateFile();
  // The statement for `sql` (one of sql_'s texts), prepared once; nullptr on failure.
  sqlite3_stmt* Prepared(const std::string& sql);
  bool Exec(const char* sql);
  bool Failed(int result);
  // Binds the trimmed fields from parameter 1, then (with `blobs`) the BLOBs.
  int BindRecord(sqlite3_stmt* statement, bool blobs);
  // Copies a row's columns (row, change count, fields, and from `blob_column` the BLOBs) in.
  bool TakeRow(sqlite3_stmt* statement, int blob_column);
  // Runs a write in a transaction of its own (or of the caller's).
  bool Write(const std::function<bool()>& step);
  // A write that changed no row: the record went, or another writer changed it.
  bool Missed();
  int KeyIndex(const KeyLayout& key) const;

  const FileLayout& layout_;
  const FileSql sql_;
  char* record_;
  std::string file_name_;
  std::vector<RecordBlob> blobs_;
  std::unique_ptr<sqlite3, CloseConnection> connection_;
  std::unordered_map<const std::string*, Statement> statements_;
  Current current_;
  Current saved_;
  const KeyLayout* duplicate_ = nullptr;
  std::vector<std::size_t> stored_sizes_;  // by field: the value's size as TakeRow stored it
  bool in_page_ = false;                   // a ReadPage callback runs
  int depth_ = 0;
  bool doomed_ = false;
  win32::ThreadChecker owner_;
};

}  // namespace appkit
