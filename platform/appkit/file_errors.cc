/*
 * Translates SQLite results into the library's error codes and leaves code and text in the
 * runtime's error state. Both functions answer false, so a failing bool method can return the call
 * itself. Related results share one code, and those without a case of their own become a general
 * file system error.
 */
#include "platform/appkit/file_errors.h"

#include <string>

#include "platform/runtime/error_state.h"

namespace appkit {

bool FileError(int code, std::string_view text) {
  runtime::SetError(code, text);
  return false;
}

bool SqliteError(sqlite3* connection, int result, std::string_view duplicate_key) {
  // The connection's message describes its latest call, so no other call on it may come between
  // the failure and this one.
  std::string detail = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(result);
  // The low byte of an extended result is its primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5,
  // SQLITE_BUSY.
  switch (result & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return FileError(kErrorNotDataFile,
                       "The file is damaged or is not a data file (" + detail + ")");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return FileError(kErrorFileLocked, "The file is locked by another user (" + detail + ")");
    case SQLITE_CONSTRAINT:
      // Tests the full result, as other constraints share the low byte; a NOT NULL failure ends as
      // a file system error.
      if (result == SQLITE_CONSTRAINT_UNIQUE || result == SQLITE_CONSTRAINT_PRIMARYKEY) {
        return FileError(kErrorDuplicateKey,
                         "Creating a duplicate key: " + std::string(duplicate_key));
      }
      break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return FileError(kErrorAccessDenied, "Access denied (" + detail + ")");
    case SQLITE_FULL:
      return FileError(kErrorDiskFull, "The disk is full (" + detail + ")");
    case SQLITE_NOMEM:
      return FileError(kErrorNotEnoughMemory, "Not enough memory");
  }
  return FileError(kErrorFileSystem, "File system error (" + detail + ")");
}

}  // namespace appkit
