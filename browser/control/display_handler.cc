/*
 * Binds the display callbacks to the registered handlers. Those without a result use kNone;
 * tooltip, console message and auto-resize use kFirstNonZero, where a non-zero answer keeps later
 * handlers from being asked, and cursor change uses kLast.
 */
#include "browser/control/display_handler.h"

CEF_DisplayHandlerClass::CEF_DisplayHandlerClass() : CEF_HandlerAdapterClass("CEF_DH") {
  CEF_ADAPTER_SERVES(on_address_change, kNone);
  CEF_ADAPTER_SERVES(on_title_change, kNone);
  CEF_ADAPTER_SERVES(on_favicon_urlchange, kNone);
  CEF_ADAPTER_SERVES(on_fullscreen_mode_change, kNone);
  CEF_ADAPTER_SERVES(on_tooltip, kFirstNonZero);
  CEF_ADAPTER_SERVES(on_status_message, kNone);
  CEF_ADAPTER_SERVES(on_console_message, kFirstNonZero);
  CEF_ADAPTER_SERVES(on_auto_resize, kFirstNonZero);
  CEF_ADAPTER_SERVES(on_loading_progress_change, kNone);
  CEF_ADAPTER_SERVES(on_cursor_change, kLast);
  CEF_ADAPTER_SERVES(on_media_access_change, kNone);
}
