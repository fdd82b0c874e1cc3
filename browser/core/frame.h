// CEF_FrameClass: wraps one frame of a page: loading, scripts, its text and source, editing
// commands and the messages to the page process. Frame wrappers usually live for one operation.
// Any thread may call it; each call holds the wrapper's lock.
#pragma once

#include <cstdint>

#include "browser/core/string_visitor.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_frame.h"

class CEF_FrameClass : public CEF_WrappedTableClass<cef_frame_t, "CEF_FrameClass"> {
 public:
  std::uint8_t Init(void* address) override;

  // Send_Process_Message (target process, CefRef<cef_process_message_t>).
  CEF_WRAPPED_CALL(Send_Process_Message, send_process_message)
  // The frame's address in a holder that frees it.
  CEF_WRAPPED_CALL(Get_Url, get_url)
  // Execute_Java_Script (code, script address, start line), by the CEF strings' addresses.
  CEF_WRAPPED_CALL(Execute_Java_Script, execute_java_script)
  CEF_WRAPPED_CALL(Load_Url, load_url)
  // Load_Request (CefRef<cef_request_t>).
  CEF_WRAPPED_CALL(Load_Request, load_request)
  CEF_WRAPPED_CALL(Select_All, select_all)
  CEF_WRAPPED_CALL(Del, del)
  CEF_WRAPPED_CALL(Paste_And_Match_Style, paste_and_match_style, PasteAndMatchStyle)
  CEF_WRAPPED_CALL(Paste, paste)
  CEF_WRAPPED_CALL(Copy, copy)
  CEF_WRAPPED_CALL(Cut, cut)
  CEF_WRAPPED_CALL(Redo, redo)
  CEF_WRAPPED_CALL(Undo, undo)
  // The text or HTML source, delivered to the visitor later; CEF gets a reference to it, and
  // the visitor is not touched when this wrapper holds no frame.
  void Get_Text(CEF_StringVisitorClass& visitor);
  void Get_Source(CEF_StringVisitorClass& visitor);

  // The members no part of the program uses yet, called through like the rest.
  CEF_WRAPPED_CALL(is_valid, is_valid)
  CEF_WRAPPED_CALL(view_source, view_source)
  CEF_WRAPPED_CALL(is_main, is_main)
  CEF_WRAPPED_CALL(is_focused, is_focused)
  CEF_WRAPPED_CALL(get_name, get_name)
  CEF_WRAPPED_CALL(get_identifier, get_identifier)
  CEF_WRAPPED_CALL(get_parent, get_parent)
  CEF_WRAPPED_CALL(get_browser, get_browser)
  CEF_WRAPPED_CALL(get_v8_context, get_v8_context)
  CEF_WRAPPED_CALL(visit_dom, visit_dom)
  CEF_WRAPPED_CALL(create_urlrequest, create_urlrequest)
};
