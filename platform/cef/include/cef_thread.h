// Orvalt's CEF C API: the named threads of the browser process.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  TID_UI = 0,            // the GUI thread
  TID_FILE_BACKGROUND,   // blocking file work of low priority
  TID_FILE_USER_VISIBLE, // blocking file work the user waits for
  TID_IO,                // network and inter-process traffic
  TID_RENDERER,          // the page side's main thread
  TID_COUNT
} cef_thread_id_t;

// Whether the calling thread is the thread of `thread_id`.
int cef_currently_on(cef_thread_id_t thread_id);

#ifdef __cplusplus
}
#endif
