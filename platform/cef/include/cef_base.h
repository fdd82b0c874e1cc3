// Orvalt's CEF C API: conventions, the counted and scoped bases, strings, string lists,
// multimaps, time and thread ids. Written for Orvalt; usable from C and C++.
//
// Conventions every structure of this API follows:
// - It starts with `cef_base_ref_counted_t` (or `cef_base_scoped_t`); `base.size` is the
//   `sizeof` of the whole structure. A table built by the library is followed by its owner
//   pointer, and its size word is `sizeof(table) + sizeof(void*)`.
// - An object passed into a callback carries one reference that the callee releases.
// - An object handed to a function of this API (task, message, child value) carries one
//   reference that the API releases exactly once, also when the call fails.
// - Getter and creator results carry one reference. Returned strings are user-free (free them
//   with `cef_string_userfree_utf16_free`); an empty string is returned as NULL.
// - `release` answers 1 exactly when it freed the object.
#pragma once

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The calling convention of every entry point; x86-64 Linux has only one.
#define CEF_CALLBACK

typedef struct _cef_base_ref_counted_t {
  size_t size;
  void(CEF_CALLBACK* add_ref)(struct _cef_base_ref_counted_t* self);
  int(CEF_CALLBACK* release)(struct _cef_base_ref_counted_t* self);
  int(CEF_CALLBACK* has_one_ref)(struct _cef_base_ref_counted_t* self);
  int(CEF_CALLBACK* has_at_least_one_ref)(struct _cef_base_ref_counted_t* self);
} cef_base_ref_counted_t;

// An object valid only during the call that hands it over; `del` is never called by callers.
typedef struct _cef_base_scoped_t {
  size_t size;
  void(CEF_CALLBACK* del)(struct _cef_base_scoped_t* self);
} cef_base_scoped_t;

// ---- strings: UTF-16 code units with the function that frees them ----

typedef struct _cef_string_utf16_t {
  char16_t* str;
  size_t length;
  void (*dtor)(char16_t* str);
} cef_string_utf16_t;

typedef cef_string_utf16_t cef_string_t;
typedef cef_string_utf16_t* cef_string_userfree_utf16_t;
typedef cef_string_userfree_utf16_t cef_string_userfree_t;

// Clears `output`, then points it at `src` (copy 0) or at a new copy of it (copy 1). Answers 1.
int cef_string_utf16_set(const char16_t* src, size_t src_len, cef_string_utf16_t* output,
                         int copy);
// Frees the buffer through its dtor (if any) and zeroes the record.
void cef_string_utf16_clear(cef_string_utf16_t* str);
cef_string_userfree_utf16_t cef_string_userfree_utf16_alloc(void);
// Clears the string and frees the record; NULL is ignored.
void cef_string_userfree_utf16_free(cef_string_userfree_utf16_t str);

// ---- string lists (0-based) ----

typedef struct _cef_string_list_t* cef_string_list_t;

cef_string_list_t cef_string_list_alloc(void);
size_t cef_string_list_size(cef_string_list_t list);
// Copies element `index` into `value` (an owned copy); 0 when there is no such element.
int cef_string_list_value(cef_string_list_t list, size_t index, cef_string_t* value);
void cef_string_list_append(cef_string_list_t list, const cef_string_t* value);
void cef_string_list_clear(cef_string_list_t list);
void cef_string_list_free(cef_string_list_t list);
cef_string_list_t cef_string_list_copy(cef_string_list_t list);

// ---- string multimaps: (key, value) pairs in the order appended; a key may repeat ----

typedef struct _cef_string_multimap_t* cef_string_multimap_t;

cef_string_multimap_t cef_string_multimap_alloc(void);
size_t cef_string_multimap_size(cef_string_multimap_t map);
size_t cef_string_multimap_find_count(cef_string_multimap_t map, const cef_string_t* key);
// The `value_index`-th value of `key`; 0 when there is none.
int cef_string_multimap_enumerate(cef_string_multimap_t map, const cef_string_t* key,
                                  size_t value_index, cef_string_t* value);
int cef_string_multimap_key(cef_string_multimap_t map, size_t index, cef_string_t* key);
int cef_string_multimap_value(cef_string_multimap_t map, size_t index, cef_string_t* value);
int cef_string_multimap_append(cef_string_multimap_t map, const cef_string_t* key,
                               const cef_string_t* value);
void cef_string_multimap_clear(cef_string_multimap_t map);
void cef_string_multimap_free(cef_string_multimap_t map);

// ---- time: a broken-down UTC time ----

typedef struct _cef_time_t {
  int year;          // four digits
  int month;         // 1 to 12
  int day_of_week;   // 0 Sunday to 6 Saturday
  int day_of_month;  // 1 to 31
  int hour;          // 0 to 23
  int minute;        // 0 to 59
  int second;        // 0 to 59 (60 is read as 59)
  int millisecond;   // 0 to 999
} cef_time_t;

// Seconds since 1970-01-01 00:00 UTC, with fraction. 0 when the record is out of range.
int cef_time_to_doublet(const cef_time_t* cef_time, double* time);
int cef_time_from_doublet(double time, cef_time_t* cef_time);

// ---- named threads of the browser process ----

typedef enum {
  TID_UI = 0,            // the GUI thread
  TID_FILE_BACKGROUND,   // blocking file work of low priority
  TID_FILE_USER_VISIBLE, // blocking file work the user waits for
  TID_IO,                // network and inter-process traffic
  TID_RENDERER,          // the page side's main thread
  TID_COUNT
} cef_thread_id_t;

#ifdef __cplusplus
}
#endif
