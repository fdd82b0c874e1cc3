// A browser: one page view with its history, its frames and its host.
#pragma once

#include <stddef.h>

#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// Declared here, not included: cef_browser_host.h includes this header, so including it back would
// form a cycle. A pointer result such as that of get_host needs no complete type.
typedef struct _cef_browser_host_t cef_browser_host_t;
typedef struct _cef_frame_t cef_frame_t;

// M is applied once per member in the order written, so a structure built from the list gets its
// function pointers in that order; inserting or moving a line shifts the later ones for code
// already built against the table. T must be a struct tag, because is_same spells its argument as
// `struct T*`. Notes inside the list need the block form: the backslashes join the lines first, so
// a line comment would swallow the rest of the macro.
#define CEF_BROWSER_MEMBERS(M, T)                                                        \
  M(T, int, is_valid)                                                                    \
  M(T, cef_browser_host_t*, get_host)                                                    \
  M(T, int, can_go_back)                                                                 \
  M(T, void, go_back)                                                                    \
  M(T, int, can_go_forward)                                                              \
  M(T, void, go_forward)                                                                 \
  M(T, int, is_loading)                                                                  \
  M(T, void, reload)                                                                     \
  M(T, void, reload_ignore_cache)                                                        \
  M(T, void, stop_load)                                                                  \
  M(T, int, get_identifier)                                                              \
  M(T, int, is_same, struct T* that)                                                     \
  M(T, int, is_popup)                                                                    \
  M(T, int, has_document)                                                                \
  M(T, cef_frame_t*, get_main_frame)                                                     \
  M(T, cef_frame_t*, get_focused_frame)                                                  \
  /* By the decimal text of the frame's 64-bit identifier; NULL when none has it. */      \
  M(T, cef_frame_t*, get_frame_by_identifier, const cef_string_t* identifier)            \
  /* An empty name means the main frame. */                                              \
  M(T, cef_frame_t*, get_frame_by_name, const cef_string_t* name)                        \
  M(T, size_t, get_frame_count)                                                          \
  /* Appends the identifier of every frame. */                                           \
  M(T, void, get_frame_identifiers, cef_string_list_t identifiers)                       \
  M(T, void, get_frame_names, cef_string_list_t names)
// The tag comes first and the typedef name second. Frames and hosts obtained through the table
// carry one reference that the caller releases.
CEF_TABLE(_cef_browser_t, cef_browser_t, CEF_BROWSER_MEMBERS)

#ifdef __cplusplus
}
#endif
