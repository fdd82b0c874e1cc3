// Orvalt's CEF C API: process messages, a name and an argument list sent between processes.
#pragma once

#include "platform/cef/include/cef_base.h"
#include "platform/cef/include/cef_string.h"
#include "platform/cef/include/cef_values.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_shared_memory_region_t cef_shared_memory_region_t;

// A named message with an argument list. A received message is read-only (its list and every
// container in it too); a message that has been sent is no longer valid.
typedef struct _cef_process_message_t {
  cef_base_ref_counted_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_process_message_t* self);
  int(CEF_CALLBACK* is_read_only)(struct _cef_process_message_t* self);
  struct _cef_process_message_t*(CEF_CALLBACK* copy)(struct _cef_process_message_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_name)(struct _cef_process_message_t* self);
  // The message's own list: changes through it are changes of the message.
  cef_list_value_t*(CEF_CALLBACK* get_argument_list)(struct _cef_process_message_t* self);
  // Messages of this API carry no shared memory: always NULL.
  cef_shared_memory_region_t*(CEF_CALLBACK* get_shared_memory_region)(
      struct _cef_process_message_t* self);
} cef_process_message_t;

cef_process_message_t* cef_process_message_create(const cef_string_t* name);

#ifdef __cplusplus
}
#endif
