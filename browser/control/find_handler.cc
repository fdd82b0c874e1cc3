/*
 * Makes the adapter serve CEF's find results, passing them to the registered handlers.
 */
#include "browser/control/find_handler.h"

CEF_FindHandlerClass::CEF_FindHandlerClass() : CEF_HandlerAdapterClass("CEF_FH") {
  CEF_ADAPTER_SERVES(on_find_result, kNone);
}
