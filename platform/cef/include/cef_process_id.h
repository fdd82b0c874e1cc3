// The two processes a message travels between.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  PID_BROWSER = 0,   // the program
  PID_RENDERER = 1,  // the page process that shows the frame
} cef_process_id_t;

#ifdef __cplusplus
}
#endif
