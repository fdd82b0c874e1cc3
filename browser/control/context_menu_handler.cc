/*
 * Binds the four context menu callbacks to the registered handlers, with kLast for those that
 * return a value.
 */
#include "browser/control/context_menu_handler.h"

CEF_ContextMenuHandlerClass::CEF_ContextMenuHandlerClass() : CEF_HandlerAdapterClass("CEF_CMH") {
  CEF_ADAPTER_SERVES(on_before_context_menu, kNone);
  CEF_ADAPTER_SERVES(run_context_menu, kLast);
  CEF_ADAPTER_SERVES(on_context_menu_command, kLast);
  CEF_ADAPTER_SERVES(on_context_menu_dismissed, kNone);
}
