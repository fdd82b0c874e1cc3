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

// Declares, inside an entries struct, one static entry point per member of a table:
//   struct ThingEntries { CEF_DECLARE_ENTRIES(_cef_thing_t, CEF_THING_MEMBERS) };
#define CEF_DECLARE_ENTRY(Tag, Result, name, ...) \
  static Result CEF_CALLBACK name(struct Tag* self __VA_OPT__(, ) __VA_ARGS__);
#define CEF_DECLARE_ENTRIES(Tag, MEMBERS) MEMBERS(CEF_DECLARE_ENTRY, Tag)
