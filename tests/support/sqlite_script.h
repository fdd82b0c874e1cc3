// Runs SQL on a database file straight through SQLite, beside the data file's own connection.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace appkit_testing {

// Runs `script`; answers the first column of the last row it returned ("" when none).
inline std::string RunSql(const std::string& file_name, const std::string& script) {
  sqlite3* connection = nullptr;
  EXPECT_EQ(sqlite3_open(file_name.c_str(), &connection), SQLITE_OK);
  std::string answer;
  char* error = nullptr;
  auto keep = [](void* out, int columns, char** values, char**) {
    if (columns > 0) *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
    return 0;
  };
  EXPECT_EQ(sqlite3_exec(connection, script.c_str(), keep, &answer, &error), SQLITE_OK)
      << (error != nullptr ? error : "");
  sqlite3_free(error);
  sqlite3_close(connection);
  return answer;
}

}  // namespace appkit_testing
