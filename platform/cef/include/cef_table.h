// Declaring a function table once. A table's members are listed in one macro,
//   #define CEF_THING_MEMBERS(M, T)  M(T, int, is_valid) M(T, void, load, const cef_string_t* url)
// each entry giving the result, the member name and the arguments after `self`. CEF_TABLE makes
// the structure from it (the counting base first, then the members in list order); C++ code
// applies the same list to derive whatever goes member by member (wrappers, fakes in tests).
//
// Inside a list use only /* */ comments: a // comment would swallow the line continuation.
#pragma once

#include "platform/cef/include/cef_api_base.h"

#define CEF_TABLE_MEMBER(Tag, Result, name, ...) \
  Result(CEF_CALLBACK* name)(struct Tag * self __VA_OPT__(, ) __VA_ARGS__);

#define CEF_TABLE(Tag, Type, MEMBERS) \
  typedef struct Tag {                \
    cef_base_ref_counted_t base;      \
    MEMBERS(CEF_TABLE_MEMBER, Tag)    \
  } Type;
