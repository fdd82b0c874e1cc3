// Paged reads in key order: the few records a list shows, never the whole file.
#include "platform/appkit/data_file.h"
#include "platform/appkit/file_errors.h"

namespace appkit {

// Answers the number of rows read, or -1. Last and Before deliver their rows backwards, the
// nearest first. `from` is bound without a copy, so it must not change while `each` runs; First
// and Last ignore it.
int DataFile::ReadPage(const KeyLayout& key, Seek seek, const KeyPosition& from, int count,
                       const std::function<void()>& each) {
  int k = KeyIndex(key);
  if (k < 0) return -1;
  sqlite3_stmt* statement =
      Prepared(sql_.keys[static_cast<std::size_t>(k)].pages[static_cast<int>(seek)]);
  if (statement == nullptr) return -1;
  ResetAfter reset(statement);
  int parameter = 1;
  int result = SQLITE_OK;
  if (seek != Seek::First && seek != Seek::Last) {
    if (from.values.size() != key.components.size()) {
      FileError(kErrorUnknownKey, "The position does not fit the key");
      return -1;
    }
    for (const std::string& value : from.values) {
      if (result == SQLITE_OK) {
        result = sqlite3_bind_text(statement, parameter++, value.data(),
                                   static_cast<int>(value.size()), SQLITE_STATIC);
      }
    }
    if (result == SQLITE_OK) result = sqlite3_bind_int64(statement, parameter++, from.row);
  }
  // The limit takes the next free parameter: 1 for First, 4 for After on a two-field key (two
  // values, the row, the limit).
  if (result == SQLITE_OK) result = sqlite3_bind_int(statement, parameter, count);
  int read = 0;
  // A failed bind skips the loop and is reported below; a count of 0 steps straight to SQLITE_DONE
  // and answers 0.
  while (result == SQLITE_OK || result == SQLITE_ROW) {
    result = sqlite3_step(statement);
    if (result != SQLITE_ROW) break;
    if (!TakeRow(statement, 0)) return -1;
    ++read;
    if (each) {
      in_page_ = true;
      each();
      in_page_ = false;
    }
  }
  if (result != SQLITE_DONE) {
    Failed(result);
    return -1;
  }
  return read;
}

// The row number tells records with equal key values apart. The values are copied, so the position
// outlives the next read into the buffer.
KeyPosition DataFile::PositionOf(const KeyLayout& key) const {
  KeyPosition position;
  for (int n : key.components) position.values.emplace_back(Value(n));
  position.row = CurrentRow();
  return position;
}

std::int64_t DataFile::Records() {
  sqlite3_stmt* statement = Prepared(sql_.count);
  if (statement == nullptr) return -1;
  ResetAfter reset(statement);
  int result = sqlite3_step(statement);
  // A count yields one row, so even SQLITE_DONE is a failure here.
  if (result != SQLITE_ROW) {
    Failed(result);
    return -1;
  }
  return sqlite3_column_int64(statement, 0);
}

}  // namespace appkit
