// The find handler: results of the host's find, as they are counted. Called on the UI thread;
// the browser argument carries one reference.
#pragma once

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_geometry.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

#define CEF_FIND_HANDLER_MEMBERS(M, T)                                                         \
  /* `identifier` names the find request; `finalUpdate` is non-zero on its last report. */     \
  M(T, void, on_find_result, cef_browser_t* browser, int identifier, int count,                \
    const cef_rect_t* selectionRect, int activeMatchOrdinal, int finalUpdate)
CEF_TABLE(_cef_find_handler_t, cef_find_handler_t, CEF_FIND_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
