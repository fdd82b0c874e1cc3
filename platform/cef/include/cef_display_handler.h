// The display handler: what a browser shows around its page (address, title, status text,
// tooltips, cursor, console messages, progress). Called on the UI thread; the browser and frame
// arguments carry one reference each, strings are borrowed.
#pragma once

#include <stdint.h>

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/include/cef_geometry.h"
#include "platform/cef/include/cef_settings.h"
#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

// A native cursor, pointer-sized; 0 means none.
typedef uintptr_t cef_cursor_handle_t;

typedef enum {
  CT_POINTER = 0,
  CT_CROSS,
  CT_HAND,
  CT_IBEAM,
  CT_WAIT,
  CT_HELP,
  CT_CUSTOM = 47,
} cef_cursor_type_t;

// A custom cursor image (CT_CUSTOM): BGRA pixels of `size`, borrowed for the call.
typedef struct _cef_cursor_info_t {
  cef_point_t hotspot;
  float image_scale_factor;
  void* buffer;
  cef_size_t size;
} cef_cursor_info_t;

#define CEF_DISPLAY_HANDLER_MEMBERS(M, T)                                                        \
  M(T, void, on_address_change, cef_browser_t* browser, cef_frame_t* frame,                      \
    const cef_string_t* url)                                                                     \
  M(T, void, on_title_change, cef_browser_t* browser, const cef_string_t* title)                 \
  M(T, void, on_favicon_urlchange, cef_browser_t* browser, cef_string_list_t icon_urls)          \
  M(T, void, on_fullscreen_mode_change, cef_browser_t* browser, int fullscreen)                  \
  /* Non-zero: the program shows the tooltip itself. `text` may be changed. */                   \
  M(T, int, on_tooltip, cef_browser_t* browser, cef_string_t* text)                              \
  /* The text for the status bar, e.g. the address of the link under the mouse; empty: none. */ \
  M(T, void, on_status_message, cef_browser_t* browser, const cef_string_t* value)               \
  /* Non-zero: the message is not written to the console log. */                                 \
  M(T, int, on_console_message, cef_browser_t* browser, cef_log_severity_t level,                \
    const cef_string_t* message, const cef_string_t* source, int line)                           \
  M(T, int, on_auto_resize, cef_browser_t* browser, const cef_size_t* new_size)                  \
  /* From 0.0 to 1.0. */                                                                         \
  M(T, void, on_loading_progress_change, cef_browser_t* browser, double progress)                \
  /* Non-zero: the program set the cursor itself. */                                             \
  M(T, int, on_cursor_change, cef_browser_t* browser, cef_cursor_handle_t cursor,                \
    cef_cursor_type_t type, const cef_cursor_info_t* custom_cursor_info)                         \
  M(T, void, on_media_access_change, cef_browser_t* browser, int has_video_access,               \
    int has_audio_access)
CEF_TABLE(_cef_display_handler_t, cef_display_handler_t, CEF_DISPLAY_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
