// The error codes that data files and their managers leave in the runtime's error state, and the
// mapping of SQLite's results onto them.
#pragma once

#include <sqlite3.h>

#include <string_view>

namespace appkit {

inline constexpr int kErrorFileNotFound = 2;
inline constexpr int kErrorAccessDenied = 5;
inline constexpr int kErrorNotEnoughMemory = 8;
inline constexpr int kErrorRecordNotFound = 30;
inline constexpr int kErrorFileSystem = 31;
inline constexpr int kErrorFileLocked = 32;
inline constexpr int kErrorNoCurrentRecord = 33;
inline constexpr int kErrorFileNotOpen = 37;
inline constexpr int kErrorDuplicateKey = 40;
inline constexpr int kErrorUnknownKey = 46;
inline constexpr int kErrorOtherLayout = 47;
inline constexpr int kErrorRecordChanged = 89;
inline constexpr int kErrorNotDataFile = 90;
inline constexpr int kErrorDiskFull = 112;

// Sets the runtime's error; answers false.
bool FileError(int code, std::string_view text);
// Sets the runtime's error for a failed SQLite call; answers false. `duplicate_key` names the key
// a unique constraint failure is reported under.
bool SqliteError(sqlite3* connection, int result, std::string_view duplicate_key = {});

}  // namespace appkit
