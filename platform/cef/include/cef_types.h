// Small value types that several structures of Orvalt's CEF C API share.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A native window (or menu) handle, pointer-sized; 0 means none.
typedef uintptr_t cef_window_handle_t;

// A colour as 0xAARRGGBB.
typedef uint32_t cef_color_t;

// A feature switch that may be left to the default.
typedef enum {
  STATE_DEFAULT = 0,
  STATE_ENABLED,
  STATE_DISABLED,
} cef_state_t;

// How a browser window is dressed: its default, with the full browser frame around it, or as a
// plain view embedded in the application's window.
typedef enum {
  CEF_RUNTIME_STYLE_DEFAULT = 0,
  CEF_RUNTIME_STYLE_FULL = 1,
  CEF_RUNTIME_STYLE_EMBEDDED = 2,
} cef_runtime_style_t;

#ifdef __cplusplus
}
#endif
