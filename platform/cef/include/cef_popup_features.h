// What a page asked of a popup window it opens: position and size where given. A plain record,
// copied and never counted.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_popup_features_t {
  int x;
  int xSet;
  int y;
  int ySet;
  int width;
  int widthSet;
  int height;
  int heightSet;
  // Non-zero when the page asked for a popup rather than a tab.
  int isPopup;
} cef_popup_features_t;

#ifdef __cplusplus
}
#endif
