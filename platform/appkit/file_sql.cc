/*
 * Builds the SQL of a data file from its layout: the schema, a lookup and five pages for each key,
 * and the writes. Names are quoted into the text, while record values stay "?" marks. The order of
 * columns and marks is a contract with the code that binds and reads them: results give row,
 * change count, fields, then BLOBs; updates take fields, BLOBs, row, then change count. Keys keep
 * the layout's order because they are found by index.
 */
#include "platform/appkit/file_sql.h"

namespace appkit {
namespace {

constexpr std::string_view kRow = "\"_Row\"";
constexpr std::string_view kChanges = "\"_Changes\"";

// The separator depends on the text so far, so the parts must not be empty.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator = ",") {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text.append(separator);
    text.append(part);
  }
  return text;
}

// Used for the index, the ordering and the comparisons alike. If one of them differed, pages could
// skip or repeat records, and SQLite could not use the index for them.
std::string Collated(const KeyLayout& key, std::string term) {
  return key.nocase ? term + " COLLATE NOCASE" : term;
}

}  // namespace

std::string Quoted(std::string_view name) {
  std::string text = "\"";
  for (char c : name) {
    // A quote inside a name is doubled: a"b becomes "a""b".
    if (c == '"') text.push_back('"');
    text.push_back(c);
  }
  return text + "\"";
}

FileSql::FileSql(const FileLayout& layout) {
  std::string table = Quoted(layout.table);
  std::vector<std::string> fields;
  std::vector<std::string> blobs;
  for (const FieldLayout& field : layout.fields) fields.push_back(Quoted(field.name));
  for (std::string_view blob : layout.blobs) blobs.push_back(Quoted(blob));

  std::vector<std::string> columns{std::string(kRow) + " INTEGER PRIMARY KEY",
                                   std::string(kChanges) + " INTEGER NOT NULL DEFAULT 0"};
  for (const std::string& field : fields) columns.push_back(field + " TEXT NOT NULL DEFAULT ''");
  for (const std::string& blob : blobs) columns.push_back(blob + " BLOB");
  // The table comes first in the schema because the indexes name it.
  schema.push_back("CREATE TABLE " + table + "(" + Joined(columns) + ")");

  std::string record_columns = std::string(kRow) + "," + std::string(kChanges);
  if (!fields.empty()) record_columns += "," + Joined(fields);
  std::string blob_columns = blobs.empty() ? "" : "," + Joined(blobs);
  std::string select = "SELECT " + record_columns + " FROM " + table;

  for (const KeyLayout& key : layout.keys) {
    std::vector<std::string> indexed, ascending, descending, components, values, equal;
    for (int n : key.components) {
      // Components count from 1, so component 1 is fields[0].
      const std::string& field = fields[static_cast<std::size_t>(n - 1)];
      indexed.push_back(Collated(key, field));
      ascending.push_back(Collated(key, field));
      descending.push_back(Collated(key, field) + " DESC");
      components.push_back(field);
      values.push_back(Collated(key, "?"));
      equal.push_back(field + "=" + Collated(key, "?"));
    }
    // The row ends the order, so records with equal keys have a fixed sequence and a page can
    // resume between them.
    ascending.push_back(std::string(kRow));
    descending.push_back(std::string(kRow) + " DESC");
    components.push_back(std::string(kRow));
    values.push_back("?");
    // The row is not listed here, as SQLite ends each index entry with it anyway.
    schema.push_back(std::string(key.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                     Quoted(key.name) + " ON " + table + "(" + Joined(indexed) + ")");

    std::string forward = " ORDER BY " + Joined(ascending) + " LIMIT ?";
    std::string backward = " ORDER BY " + Joined(descending) + " LIMIT ?";
    std::string position = " WHERE (" + Joined(components) + ")";
    std::string start = "(" + Joined(values) + ")";
    Key& sql = keys.emplace_back();
    sql.equal = "SELECT " + record_columns + blob_columns + " FROM " + table + " WHERE " +
                Joined(equal, " AND ") + " ORDER BY " + Joined(ascending) + " LIMIT 1";
    sql.pages[static_cast<int>(Seek::First)] = select + forward;
    sql.pages[static_cast<int>(Seek::Last)] = select + backward;
    // Compares the whole position from left to right: after ("Smith", 7) comes ("Smith", 9), then
    // ("Smythe", 2).
    sql.pages[static_cast<int>(Seek::After)] = select + position + ">" + start + forward;
    sql.pages[static_cast<int>(Seek::AtOrAfter)] = select + position + ">=" + start + forward;
    // Descending order makes the limit keep the nearest records: before 7 with a limit of 3 gives
    // 6, 5, 4, where ascending order would give 1, 2, 3.
    sql.pages[static_cast<int>(Seek::Before)] = select + position + "<" + start + backward;
  }

  std::vector<std::string> written = fields;
  written.insert(written.end(), blobs.begin(), blobs.end());
  std::vector<std::string> marks(written.size(), "?");
  insert = "INSERT INTO " + table + "(" + Joined(written) + ") VALUES(" + Joined(marks) + ")";
  auto assignments = [](const std::vector<std::string>& names) {
    std::vector<std::string> parts;
    for (const std::string& name : names) parts.push_back(name + "=?");
    // The count is raised inside the statement and takes no mark, so the row's parameter directly
    // follows the assigned columns.
    parts.push_back(std::string(kChanges) + "=" + std::string(kChanges) + "+1");
    return Joined(parts);
  };
  // Guards against lost changes: if a record was read at count 4 and another user's update made it
  // 5, the statement matches no row.
  std::string which = " WHERE " + std::string(kRow) + "=? AND " + std::string(kChanges) + "=?";
  update = "UPDATE " + table + " SET " + assignments(written) + which;
  update_fields = "UPDATE " + table + " SET " + assignments(fields) + which;
  erase = "DELETE FROM " + table + which;
  exists = "SELECT 1 FROM " + table + " WHERE " + std::string(kRow) + "=?";
  count = "SELECT count(*) FROM " + table;
}

}  // namespace appkit
