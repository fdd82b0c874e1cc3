// A frame of a page in a browser: loading, scripts, its text and source, editing commands and
// the messages to the page process. Its identifier is the decimal text of a 64-bit number,
// unique within the browser process.
#pragma once

#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/include/cef_process_id.h"
#include "platform/cef/include/cef_request.h"
#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_string.h"

#ifdef __cplusplus
extern "C" {
#endif

// A pointer is all the frame needs, so the browser's own header is not included. C11 and C++ allow
// the same typedef to appear again in another header, provided it names the same tag,
// _cef_browser_t.
typedef struct _cef_browser_t cef_browser_t;
// Defined with the parts that use them.
typedef struct _cef_v8context_t cef_v8context_t;
// Passed to visit_dom, whose nodes may be used only while the visitor is being called. Copy out
// the strings or numbers needed later, not node pointers.
typedef struct _cef_domvisitor_t cef_domvisitor_t;
typedef struct _cef_urlrequest_t cef_urlrequest_t;
// Goes with the request into create_urlrequest, which returns the cef_urlrequest_t. Like the types
// above, it can be passed on here but not built or looked into.
typedef struct _cef_urlrequest_client_t cef_urlrequest_client_t;

// A reference keeps this object alive, not the frame in the page, so ask is_valid before using a
// pointer kept from an earlier call. The editing, loading and script entries return nothing: a
// caller learns of no failure from them, and a script's result has to come back another way, such
// as a process message. A visitor given to get_source or get_text must not rely on the locals of
// the calling function, which may have returned by then. The name `del` avoids `delete`, a keyword
// in C++.
#define CEF_FRAME_MEMBERS(M, T)                                                             \
  M(T, int, is_valid)                                                                       \
  M(T, void, undo)                                                                          \
  M(T, void, redo)                                                                          \
  M(T, void, cut)                                                                           \
  M(T, void, copy)                                                                          \
  M(T, void, paste)                                                                         \
  M(T, void, paste_and_match_style)                                                         \
  M(T, void, del)                                                                           \
  M(T, void, select_all)                                                                    \
  M(T, void, view_source)                                                                   \
  /* The HTML source, then the text, delivered to the visitor later on CEF's thread. */     \
  M(T, void, get_source, cef_string_visitor_t* visitor)                                     \
  M(T, void, get_text, cef_string_visitor_t* visitor)                                       \
  M(T, void, load_request, cef_request_t* request)                                          \
  M(T, void, load_url, const cef_string_t* url)                                             \
  M(T, void, execute_java_script, const cef_string_t* code, const cef_string_t* script_url, \
    int start_line)                                                                         \
  M(T, int, is_main)                                                                        \
  M(T, int, is_focused)                                                                     \
  M(T, cef_string_userfree_t, get_name)                                                     \
  M(T, cef_string_userfree_t, get_identifier)                                               \
  M(T, struct T*, get_parent)                                                               \
  M(T, cef_string_userfree_t, get_url)                                                      \
  M(T, cef_browser_t*, get_browser)                                                         \
  M(T, cef_v8context_t*, get_v8_context)                                                   \
  M(T, void, visit_dom, cef_domvisitor_t* visitor)                                          \
  M(T, cef_urlrequest_t*, create_urlrequest, cef_request_t* request,                        \
    cef_urlrequest_client_t* client)                                                        \
  M(T, void, send_process_message, cef_process_id_t target_process, cef_process_message_t* message)
// The browser, script context, visitor and URL request types may still be incomplete at this
// point, since the entries use them only through pointers. An entry that took or returned one by
// value would need its full definition when called.
CEF_TABLE(_cef_frame_t, cef_frame_t, CEF_FRAME_MEMBERS)

#ifdef __cplusplus
}
#endif
