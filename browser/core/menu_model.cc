/*
 * Empties a context menu's model through CEF's clear entry, first logging that entry's address and
 * the object's when logging is on; one Wrapped call encloses both steps.
 */
#include "browser/core/menu_model.h"

#include <string>

std::uint8_t CEF_MenuModelClass::Init(void* address) {
  return InitTable(address, {-103, "MenuModel", true});
}

int CEF_MenuModelClass::ClearModel() {
  return Wrapped(Label<"ClearModel">(), 0, [&] {
    if (Logging()) {
      Log("Clear model! " + std::to_string(reinterpret_cast<std::uintptr_t>(TableCopy.clear)) +
          " " + std::to_string(reinterpret_cast<std::uintptr_t>(ObjectAddress)));
    }
    return Call(Label<"ClearModel">(), &cef_menu_model_t::clear);
  });
}
