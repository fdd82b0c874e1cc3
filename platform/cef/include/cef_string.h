// Orvalt's CEF C API: strings, UTF-16 code units with the function that frees them.
#pragma once

#include <stddef.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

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

#ifdef __cplusplus
}
#endif
