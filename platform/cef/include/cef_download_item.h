// A download as CEF reports it, and the callback that cancels, pauses or resumes it. Both are
// built by CEF; the program reads the item only during the call that hands it over.
#pragma once

#include <stdint.h>

#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_time.h"
#include "platform/cef/include/cef_string.h"

#ifdef __cplusplus
extern "C" {
#endif

// Numbers are set by hand and leave gaps: 1 to 3 for files, 20 for the network, 30 for the server,
// 40 and 41 for the user. They cannot serve as an array index, and a switch over them needs a
// default branch.
typedef enum {
  CEF_DOWNLOAD_INTERRUPT_REASON_NONE = 0,
  CEF_DOWNLOAD_INTERRUPT_REASON_FILE_FAILED = 1,
  CEF_DOWNLOAD_INTERRUPT_REASON_FILE_ACCESS_DENIED = 2,
  CEF_DOWNLOAD_INTERRUPT_REASON_FILE_NO_SPACE = 3,
  // Without the explicit 20 this would become 4, the next number after the file reasons.
  CEF_DOWNLOAD_INTERRUPT_REASON_NETWORK_FAILED = 20,
  CEF_DOWNLOAD_INTERRUPT_REASON_SERVER_FAILED = 30,
  CEF_DOWNLOAD_INTERRUPT_REASON_USER_CANCELED = 40,
  CEF_DOWNLOAD_INTERRUPT_REASON_USER_SHUTDOWN = 41,
} cef_download_interrupt_reason_t;

// Byte counts are 64-bit because downloads outgrow an int: 3 GiB is 3,221,225,472 bytes, above the
// 32-bit limit of 2,147,483,647. Code that draws a progress bar has to handle -1 from
// get_percent_complete before using it as a width. To follow one download over several calls, keep
// the value of get_id and compare it with that of the next item, not the item pointer.
#define CEF_DOWNLOAD_ITEM_MEMBERS(M, T)                                      \
  M(T, int, is_valid)                                                        \
  M(T, int, is_in_progress)                                                  \
  M(T, int, is_complete)                                                     \
  M(T, int, is_canceled)                                                     \
  M(T, int, is_interrupted)                                                  \
  M(T, cef_download_interrupt_reason_t, get_interrupt_reason)                \
  /* Bytes per second. */                                                    \
  M(T, int64_t, get_current_speed)                                           \
  /* 0 to 100; -1 while the total size is not known. */                      \
  M(T, int, get_percent_complete)                                            \
  M(T, int64_t, get_total_bytes)                                             \
  M(T, int64_t, get_received_bytes)                                          \
  M(T, cef_basetime_t, get_start_time)                                       \
  M(T, cef_basetime_t, get_end_time)                                         \
  M(T, cef_string_userfree_t, get_full_path)                                 \
  /* Unique within the process. */                                           \
  M(T, uint32_t, get_id)                                                     \
  M(T, cef_string_userfree_t, get_url)                                       \
  M(T, cef_string_userfree_t, get_original_url)                              \
  M(T, cef_string_userfree_t, get_suggested_file_name)                       \
  M(T, cef_string_userfree_t, get_content_disposition)                       \
  M(T, cef_string_userfree_t, get_mime_type)
// The list is only text until this line, where its types are looked up. The interrupt reasons,
// cef_basetime_t and the string types therefore have to be declared above it, and a mistake in an
// entry is reported here.
CEF_TABLE(_cef_download_item_t, cef_download_item_t, CEF_DOWNLOAD_ITEM_MEMBERS)

#define CEF_DOWNLOAD_ITEM_CALLBACK_MEMBERS(M, T) \
  M(T, void, cancel)                             \
  M(T, void, pause)                              \
  M(T, void, resume)
CEF_TABLE(_cef_download_item_callback_t, cef_download_item_callback_t,
          CEF_DOWNLOAD_ITEM_CALLBACK_MEMBERS)

#ifdef __cplusplus
}
#endif
