// Callback objects of Orvalt's CEF C API, each carrying one answer.
// - Built by the program and handed to CEF (completion, string visitor): CEF calls the callback
//   once, on its own thread, then releases its reference.
// - Built by CEF and handed to the program (callback, auth callback, before-download callback):
//   the program answers once through cont or cancel; released without either, it cancels.
#pragma once

#include "platform/cef/include/cef_table.h"

#ifdef __cplusplus
extern "C" {
#endif

#define CEF_COMPLETION_CALLBACK_MEMBERS(M, T) M(T, void, on_complete)
CEF_TABLE(_cef_completion_callback_t, cef_completion_callback_t, CEF_COMPLETION_CALLBACK_MEMBERS)

// Receives a text, possibly in several visits; `string` is borrowed for the call.
#define CEF_STRING_VISITOR_MEMBERS(M, T) M(T, void, visit, const cef_string_t* string)
CEF_TABLE(_cef_string_visitor_t, cef_string_visitor_t, CEF_STRING_VISITOR_MEMBERS)

// Resumes (cont) or ends (cancel) a paused request.
#define CEF_CALLBACK_MEMBERS(M, T) \
  M(T, void, cont)                 \
  M(T, void, cancel)
CEF_TABLE(_cef_callback_t, cef_callback_t, CEF_CALLBACK_MEMBERS)

// Answers an authentication challenge.
#define CEF_AUTH_CALLBACK_MEMBERS(M, T)                                             \
  M(T, void, cont, const cef_string_t* username, const cef_string_t* password) \
  M(T, void, cancel)
CEF_TABLE(_cef_auth_callback_t, cef_auth_callback_t, CEF_AUTH_CALLBACK_MEMBERS)

// Lets a download start: to `download_path` (empty: the suggested name), or through the save
// dialog.
#define CEF_BEFORE_DOWNLOAD_CALLBACK_MEMBERS(M, T) \
  M(T, void, cont, const cef_string_t* download_path, int show_dialog)
CEF_TABLE(_cef_before_download_callback_t, cef_before_download_callback_t,
          CEF_BEFORE_DOWNLOAD_CALLBACK_MEMBERS)

#ifdef __cplusplus
}
#endif
