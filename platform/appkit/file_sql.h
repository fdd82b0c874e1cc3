// The SQL of one file layout, built once: the schema a file of the layout holds, and the
// statements its data files run. Besides the fields and BLOBs, each record has a row number
// (stable, the tie-break of every key) and a change count (bumped by every write, so a write over
// a record that another writer changed since it was read is refused).
#pragma once

#include <string>
#include <vector>

#include "platform/appkit/file_layout.h"

namespace appkit {

// Where a page starts in a key's order. First and Last take no position; Last and Before read
// backwards, so the record nearest the start position comes first.
enum class Seek { First, Last, After, AtOrAfter, Before };
inline constexpr int kSeeks = 5;

struct FileSql {
  explicit FileSql(const FileLayout& layout);

  std::vector<std::string> schema;  // CREATE statements, as the file's schema stores them
  // Columns read: row number, change count, the fields in order, then (for `equal`) the BLOBs.
  struct Key {
    std::string equal;          // binds the components; the first record with the buffer's values
    std::string pages[kSeeks];  // binds the components and the row (when positioned), then a limit
  };
  std::vector<Key> keys;
  std::string insert;         // binds the fields, then the BLOBs
  std::string update;         // binds the fields, the BLOBs, then the row and its change count
  std::string update_fields;  // the same without the BLOBs, which stay as stored
  std::string erase;          // binds the row and its change count
  std::string exists;         // binds the row
  std::string count;
};

// An identifier quoted for SQL.
std::string Quoted(std::string_view name);

}  // namespace appkit
