// Orvalt's CEF C API: the conventions, the calling convention and the counted and scoped bases
// every structure starts with. Written for Orvalt; usable from C and C++.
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

#ifdef __cplusplus
}
#endif
