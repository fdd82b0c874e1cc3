/*
 * Names the four load callbacks that this adapter serves, all four with the kNone option.
 */
#include "browser/control/load_handler.h"

CEF_LoadHandlerClass::CEF_LoadHandlerClass() : CEF_HandlerAdapterClass("CEF_LH") {
  CEF_ADAPTER_SERVES(on_loading_state_change, kNone);
  CEF_ADAPTER_SERVES(on_load_start, kNone);
  CEF_ADAPTER_SERVES(on_load_end, kNone);
  CEF_ADAPTER_SERVES(on_load_error, kNone);
}
