// Opening a data file: a missing file is made under a temporary name and moved into place whole,
// so no half-made file is ever seen; an existing file is checked, without writing to it, to be a
// data file of this layout before anything else happens.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/appkit/data_file.h"
#include "platform/appkit/file_errors.h"
#include "platform/appkit/replaced_file.h"
#include "platform/win32/errors.h"

namespace appkit {
namespace {

// Marks the files this program makes ("Orvl").
constexpr int kApplicationId = 0x4F72766C;

bool SystemError(std::string_view what) {
  int err = errno;
  return FileError(static_cast<int>(WinErrorFromErrno(err)),
                   std::string(what) + " (" + std::strerror(err) + ")");
}

// Moves `from` to `to` unless `to` exists; answers true also when another thread or process put
// a file there first.
bool MoveIntoPlace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return true;
  if (errno != EINVAL && errno != ENOSYS) return SystemError("The file cannot be created");
  // A file system without the no-replace rename: a new link fails the same way on a file there.
  if (::link(from.c_str(), to.c_str()) == 0 || errno == EEXIST) return true;
  return SystemError("The file cannot be created");
}

}  // namespace

bool DataFile::Open(bool create, int lock_wait_seconds) {
  win32::CheckThread(owner_);
  if (IsOpen()) return true;
  struct stat status {};
  if (::stat(file_name_.c_str(), &status) != 0) {
    if (errno != ENOENT) return SystemError("The file cannot be opened");
    if (!create) return FileError(kErrorFileNotFound, "The file does not exist");
    if (!CreateFile()) return false;
  }
  if (!OpenConnection(lock_wait_seconds)) return false;
  if (!CheckLayout()) {
    Close();
    return false;
  }
  return true;
}

bool DataFile::OpenConnection(int lock_wait_seconds) {
  sqlite3* connection = nullptr;
  // No create flag: a file that went since the check is not made again here.
  int result = sqlite3_open_v2(file_name_.c_str(), &connection,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  connection_.reset(connection);
  if (result != SQLITE_OK) {
    SqliteError(connection, result);
    connection_.reset();
    return false;
  }
  sqlite3_extended_result_codes(connection, 1);
  sqlite3_busy_timeout(connection, std::max(lock_wait_seconds, 0) * 1000);
  return true;
}

bool DataFile::CheckLayout() {
  sqlite3_stmt* raw = nullptr;
  int result = sqlite3_prepare_v2(connection_.get(), "PRAGMA application_id", -1, &raw, nullptr);
  Statement id(raw);
  if (result == SQLITE_OK) result = sqlite3_step(raw);
  if (result != SQLITE_ROW) return Failed(result);
  if (sqlite3_column_int(raw, 0) != kApplicationId) {
    return FileError(kErrorNotDataFile, "The file is not a data file of this program");
  }
  id.reset();

  result =
      sqlite3_prepare_v2(connection_.get(), "SELECT sql FROM sqlite_schema", -1, &raw, nullptr);
  Statement schema(raw);
  std::vector<std::string> found;
  while (result == SQLITE_OK || result == SQLITE_ROW) {
    result = sqlite3_step(raw);
    if (result != SQLITE_ROW) break;
    const unsigned char* sql = sqlite3_column_text(raw, 0);
    found.emplace_back(sql != nullptr ? reinterpret_cast<const char*>(sql) : "");
  }
  if (result != SQLITE_DONE) return Failed(result);
  schema.reset();
  std::vector<std::string> expected = sql_.schema;
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  if (found != expected) {
    return FileError(kErrorOtherLayout, "The file's records are laid out differently");
  }
  // Ours, so it may be written to now.
  return Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL");
}

bool DataFile::CreateFile() {
  std::string temporary = TemporaryName(file_name_);
  sqlite3* raw = nullptr;
  int result =
      sqlite3_open_v2(temporary.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<sqlite3, CloseConnection> made(raw);
  std::string script =
      "PRAGMA application_id=" + std::to_string(kApplicationId) + ";PRAGMA journal_mode=WAL;BEGIN;";
  for (const std::string& statement : sql_.schema) script += statement + ";";
  script += "COMMIT;";
  if (result == SQLITE_OK) result = sqlite3_exec(raw, script.c_str(), nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) SqliteError(raw, result);
  made.reset();  // the last connection goes: the journal is folded in and removed
  bool placed = result == SQLITE_OK && MoveIntoPlace(temporary, file_name_);
  for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((temporary + suffix).c_str());
  return placed;
}

}  // namespace appkit
