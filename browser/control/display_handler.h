// IDisplayHandler and its adapter CEF_DisplayHandlerClass: what a browser shows around its page
// (address, title, status text, tooltips, cursor, console messages, progress). Handlers are
// called on CEF's UI thread; texts are CEF's, borrowed for the call.
#pragma once

#include <cstdint>

#include "browser/control/handler_adapter.h"
#include "browser/core/browser.h"
#include "browser/core/frame.h"
#include "platform/cef/include/cef_display_handler.h"

class IDisplayHandler {
 public:
  virtual ~IDisplayHandler() = default;
  virtual void on_address_change(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                 const cef_string_t* url) = 0;
  virtual void on_title_change(CEF_BrowserClass& browser, const cef_string_t* title) = 0;
  virtual void on_favicon_urlchange(CEF_BrowserClass& browser, cef_string_list_t icon_urls) = 0;
  virtual void on_fullscreen_mode_change(CEF_BrowserClass& browser, int fullscreen) = 0;
  // Non-zero: the tooltip is shown by the program (the first such handler ends the call).
  virtual std::int32_t on_tooltip(CEF_BrowserClass& browser, cef_string_t* text) = 0;
  virtual void on_status_message(CEF_BrowserClass& browser, const cef_string_t* value) = 0;
  // Non-zero: the message is not logged (the first such handler ends the call).
  virtual std::int32_t on_console_message(CEF_BrowserClass& browser, cef_log_severity_t level,
                                          const cef_string_t* message, const cef_string_t* source,
                                          int line) = 0;
  virtual std::int32_t on_auto_resize(CEF_BrowserClass& browser, const cef_size_t* new_size) = 0;
  virtual void on_loading_progress_change(CEF_BrowserClass& browser, double progress) = 0;
  virtual std::int32_t on_cursor_change(CEF_BrowserClass& browser, cef_cursor_handle_t cursor,
                                        cef_cursor_type_t type,
                                        const cef_cursor_info_t* custom_cursor_info) = 0;
  virtual void on_media_access_change(CEF_BrowserClass& browser, int has_video_access,
                                      int has_audio_access) = 0;
};

class CEF_DisplayHandlerClass
    : public CEF_HandlerAdapterClass<CEF_DisplayHandlerClass, cef_display_handler_t,
                                     IDisplayHandler> {
 public:
  CEF_DisplayHandlerClass();
};
