/*
 * Logs construction and leaves the size check and the copying to InitTable.
 */
#include "browser/core/preference_registrar.h"

CEF_PreferenceRegistrarClass::CEF_PreferenceRegistrarClass() {
  Log("constructing CEF_PreferenceRegistrarClass");
}

std::uint8_t CEF_PreferenceRegistrarClass::Init(cef_preference_registrar_t* address) {
  return InitTable(address, "CEF_PR");
}
