// Points, sizes, rectangles and ranges of Orvalt's CEF C API: plain records, copied.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_point_t {
  int x;
  int y;
} cef_point_t;

typedef struct _cef_size_t {
  int width;
  int height;
} cef_size_t;

typedef struct _cef_rect_t {
  int x;
  int y;
  int width;
  int height;
} cef_rect_t;

// Positions [from, to) in a text.
typedef struct _cef_range_t {
  uint32_t from;
  uint32_t to;
} cef_range_t;

#ifdef __cplusplus
}
#endif
