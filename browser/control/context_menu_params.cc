/*
 * Attaches the wrapper to raw menu parameters through InitTable, whose result it returns.
 */
#include "browser/control/context_menu_params.h"

std::uint8_t CEF_ContextMenuParamsClass::Init(void* address) {
  return InitTable(address, {-118, "ContextMenuParams"});
}
