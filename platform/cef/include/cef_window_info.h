// What a browser's window is to be: a child over a region of an application window, or a window
// of its own. A plain record: CEF copies it (the name text too) and counts nothing.
#pragma once

#include <stdint.h>

#include "platform/cef/include/cef_api_base.h"
#include "platform/cef/include/cef_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_window_info_t {
  uint32_t ex_style;
  cef_string_t window_name;
  uint32_t style;
  // In the parent's client coordinates; 0x80000000 asks for the system's default.
  int x;
  int y;
  int width;
  int height;
  cef_window_handle_t parent_window;
  cef_window_handle_t menu;
  int windowless_rendering_enabled;
  int shared_texture_enabled;
  int external_begin_frame_enabled;
  // The browser's own window, filled in by CEF.
  cef_window_handle_t window;
  cef_runtime_style_t runtime_style;
} cef_window_info_t;

#ifdef __cplusplus
}
#endif
