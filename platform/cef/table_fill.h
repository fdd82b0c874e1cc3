// Filling a table this API builds from its declaration: every member gets the entry point of
// the same name in an entries struct.
#pragma once

// Applied to a table's member list inside CEF_FILL_TABLE.
#define CEF_FILL_ENTRY(Tag, Result, name, ...) filled_table_.name = &Entries_::name;

// Sets each member of `table` (a Tag&) to `Entries::member`: CEF_FILL_TABLE(*table(),
// RequestEntries, _cef_request_t, CEF_REQUEST_MEMBERS).
#define CEF_FILL_TABLE(table, Entries, Tag, MEMBERS) \
  do {                                               \
    Tag& filled_table_ = table;                      \
    using Entries_ = Entries;                        \
    MEMBERS(CEF_FILL_ENTRY, Tag)                     \
  } while (0)
