/*
 * Makes the adapter serve three focus callbacks; on_set_focus, whose handlers return a value, uses
 * kLast.
 */
#include "browser/control/focus_handler.h"

CEF_FocusHandlerClass::CEF_FocusHandlerClass() : CEF_HandlerAdapterClass("CEF_FH") {
  CEF_ADAPTER_SERVES(on_take_focus, kNone);
  CEF_ADAPTER_SERVES(on_set_focus, kLast);
  CEF_ADAPTER_SERVES(on_got_focus, kNone);
}
