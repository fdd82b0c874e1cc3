// The download handler: whether a download may start, where it goes, and its progress. Called
// on the UI thread; the browser, item and callback arguments carry one reference each.
#pragma once

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/include/cef_download_item.h"
#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

#define CEF_DOWNLOAD_HANDLER_MEMBERS(M, T)                                                     \
  /* 0 refuses the download. */                                                                \
  M(T, int, can_download, cef_browser_t* browser, const cef_string_t* url,                     \
    const cef_string_t* request_method)                                                        \
  /* Non-zero: the program answers through `callback` (now or later); 0: the download is */    \
  /* cancelled. */                                                                             \
  M(T, int, on_before_download, cef_browser_t* browser, cef_download_item_t* download_item,    \
    const cef_string_t* suggested_name, cef_before_download_callback_t* callback)              \
  M(T, void, on_download_updated, cef_browser_t* browser, cef_download_item_t* download_item,  \
    cef_download_item_callback_t* callback)
CEF_TABLE(_cef_download_handler_t, cef_download_handler_t, CEF_DOWNLOAD_HANDLER_MEMBERS)

#ifdef __cplusplus
}
#endif
