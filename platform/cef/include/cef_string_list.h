// Orvalt's CEF C API: string lists (0-based).
#pragma once

#include "platform/cef/include/cef_string.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_string_list_t* cef_string_list_t;

cef_string_list_t cef_string_list_alloc(void);
size_t cef_string_list_size(cef_string_list_t list);
// Copies element `index` into `value` (an owned copy); 0 when there is no such element.
int cef_string_list_value(cef_string_list_t list, size_t index, cef_string_t* value);
void cef_string_list_append(cef_string_list_t list, const cef_string_t* value);
void cef_string_list_clear(cef_string_list_t list);
void cef_string_list_free(cef_string_list_t list);
cef_string_list_t cef_string_list_copy(cef_string_list_t list);

#ifdef __cplusplus
}
#endif
