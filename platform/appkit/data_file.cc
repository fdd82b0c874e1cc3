/*
 * Gives access to the record buffer by field number and runs SQL on one connection, with cached
 * statements and nested transactions. Write wraps a step in Begin and then Commit or Rollback;
 * depth_ counts the nesting, and doomed_ carries an inner rollback out to the outermost Commit.
 * Begin saves which record is current, and the outermost rollback restores it. SQLite failures go
 * through Failed, which also works out which unique key a write broke. Begin and Prepared refuse a
 * closed file.
 */
#include "platform/appkit/data_file.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "platform/appkit/file_errors.h"

namespace appkit {

DataFile::DataFile(const FileLayout& layout, void* record, std::string_view file_name)
    : layout_(layout),
      sql_(layout),
      record_(static_cast<char*>(record)),
      file_name_(file_name),
      blobs_(layout.blobs.size()),
      stored_sizes_(layout.fields.size()) {
  std::replace(file_name_.begin(), file_name_.end(), '\\', '/');
}

DataFile::~DataFile() {
  win32::CheckThread(owner_);
  Close();
}

runtime::StringRef DataFile::Field(int n) {
  assert(n >= 1 && n <= static_cast<int>(layout_.fields.size()));
  const FieldLayout& field = layout_.fields[static_cast<std::size_t>(n - 1)];
  return {std::span<char>(record_ + field.offset, field.size)};
}

std::string_view DataFile::Value(int n) const {
  assert(n >= 1 && n <= static_cast<int>(layout_.fields.size()));
  const FieldLayout& field = layout_.fields[static_cast<std::size_t>(n - 1)];
  const char* text = record_ + field.offset;
  std::size_t size = field.size;
  // Long fields are mostly padding: skip it a block of blanks at a time.
  static const std::array<char, 256> kBlanks = [] {
    std::array<char, 256> blanks;
    blanks.fill(' ');
    return blanks;
  }();
  // A 600-byte field holding 5 characters shrinks 600, 344, 88 by whole blocks, then by 16 down to
  // 8, and the last 3 blanks go singly. An all-blank field ends at size 0.
  while (size >= kBlanks.size() &&
         std::memcmp(text + size - kBlanks.size(), kBlanks.data(), kBlanks.size()) == 0) {
    size -= kBlanks.size();
  }
  while (size >= 16 && std::memcmp(text + size - 16, kBlanks.data(), 16) == 0) size -= 16;
  while (size > 0 && text[size - 1] == ' ') --size;
  return {text, size};
}

std::string_view DataFile::PageValue(int n) const {
  if (!in_page_) return Value(n);
  const FieldLayout& field = layout_.fields[static_cast<std::size_t>(n - 1)];
  return {record_ + field.offset, stored_sizes_[static_cast<std::size_t>(n - 1)]};
}

RecordBlob& DataFile::Blob(int n) {
  assert(n >= 1 && n <= static_cast<int>(blobs_.size()));
  return blobs_[static_cast<std::size_t>(n - 1)];
}

void DataFile::Clear() {
  std::memset(record_, 0, layout_.record_size);  // bytes between fields, if any
  // Zeros alone would not read as empty, since Value trims only blanks.
  for (int n = 1; n <= static_cast<int>(layout_.fields.size()); ++n) runtime::Store(Field(n), {});
  for (RecordBlob& blob : blobs_) blob.Load(nullptr, 0);
  current_ = {};
}

void DataFile::Close() {
  win32::CheckThread(owner_);
  if (depth_ > 0) {
    // Drops the nesting, so that Rollback acts as the outermost one instead of only marking the
    // transaction.
    depth_ = 1;
    Rollback();
  }
  // Statements go first: SQLite keeps a closed connection alive while it has unfinalized ones.
  statements_.clear();
  connection_.reset();
  current_ = {};
}

int DataFile::KeyIndex(const KeyLayout& key) const {
  // Found by address: an equal copy of a key is refused.
  auto at = std::find_if(layout_.keys.begin(), layout_.keys.end(),
                         [&](const KeyLayout& own) { return &own == &key; });
  if (at == layout_.keys.end()) {
    FileError(kErrorUnknownKey, "The key does not belong to the file");
    return -1;
  }
  return static_cast<int>(at - layout_.keys.begin());
}

sqlite3_stmt* DataFile::Prepared(const std::string& sql) {
  if (!IsOpen()) {
    FileError(kErrorFileNotOpen, "The file is not open");
    return nullptr;
  }
  // The cache is keyed by the text's address, so `sql` must stay in place as long as its
  // statement, as the members of sql_ do.
  auto found = statements_.find(&sql);
  if (found != statements_.end()) return found->second.get();
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v3(connection_.get(), sql.c_str(), static_cast<int>(sql.size() + 1),
                                  SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (result != SQLITE_OK) {
    Failed(result);
    return nullptr;
  }
  statements_.emplace(&sql, Statement(statement));
  return statement;
}

bool DataFile::Exec(const char* sql) {
  int result = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr);
  return result == SQLITE_OK || Failed(result);
}

bool DataFile::Failed(int result) {
  // A unique constraint names its columns as table.column: find the key they make up.
  std::string_view message = sqlite3_errmsg(connection_.get());
  duplicate_ = nullptr;
  for (const KeyLayout& key : layout_.keys) {
    // The low byte is the primary code: 2067 (a unique constraint) & 0xFF = 19, SQLITE_CONSTRAINT.
    bool named = (result & 0xFF) == SQLITE_CONSTRAINT && key.unique &&
                 std::all_of(key.components.begin(), key.components.end(), [&](int n) {
                   std::string column =
                       std::string(layout_.table) + "." +
                       std::string(layout_.fields[static_cast<std::size_t>(n - 1)].name);
                   return message.find(column) != std::string_view::npos;
                 });
    if (named) duplicate_ = &key;
  }
  return SqliteError(connection_.get(), result, duplicate_ != nullptr ? duplicate_->name : "");
}

bool DataFile::Begin() {
  if (!IsOpen()) return FileError(kErrorFileNotOpen, "The file is not open");
  if (depth_ == 0) {
    // Takes the write lock at once, so the wait for another writer comes here and not midway. On
    // failure depth_ stays 0 and no Commit or Rollback is due.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    saved_ = current_;
    doomed_ = false;
  }
  ++depth_;
  return true;
}

bool DataFile::Commit() {
  if (depth_ == 0) return true;
  if (--depth_ > 0) return true;
  if (!doomed_ && Exec("COMMIT")) return true;
  // depth_ is 0 by now, and Rollback does nothing at 0.
  depth_ = 1;
  Rollback();
  return false;
}

void DataFile::Rollback() {
  if (depth_ == 0) return;
  if (--depth_ > 0) {
    // After Begin, Begin, Rollback, the outer Commit finds doomed_ set, rolls everything back and
    // answers false.
    doomed_ = true;
    return;
  }
  // A failed COMMIT may have ended the transaction already; the error it left stays.
  if (sqlite3_get_autocommit(connection_.get()) == 0) {
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  current_ = saved_;
}

bool DataFile::Write(const std::function<bool()>& step) {
  if (!Begin()) return false;
  // Inside a caller's transaction, a failed step dooms the caller's work too.
  if (!step()) {
    Rollback();
    return false;
  }
  return Commit();
}

}  // namespace appkit
