/*
 * Routes CEF's key events to the handlers; the last handler's answer counts.
 */
#include "browser/control/keyboard_handler.h"

CEF_KeyboardHandlerClass::CEF_KeyboardHandlerClass() : CEF_HandlerAdapterClass("CEF_KBH") {
  CEF_ADAPTER_SERVES(on_pre_key_event, kLast);
  CEF_ADAPTER_SERVES(on_key_event, kLast);
}
