/*
 * Takes in CEF's scheme registrar and registers custom schemes through the copied table, so Init
 * must succeed first.
 */
#include "browser/core/scheme_registrar.h"

#include "browser/core/cef_string.h"
#include "platform/runtime/case.h"

CEF_SchemeRegistrarClass::CEF_SchemeRegistrarClass() {
  Log("constructing CEF_SchemeRegistrarClass");
}

std::uint8_t CEF_SchemeRegistrarClass::Init(cef_scheme_registrar_t* address) {
  Log("inited scheme registrar");
  return InitTable(address, "CEF_SR");
}

int CEF_SchemeRegistrarClass::add_Custom_Scheme(std::string_view name, int options) {
  Log("trying to add custom scheme");
  if (Inited == 0) {
    ErrorTrap(-1, "CEF_SchemeRegistrarClass.add_Custom_Scheme");
    return 0;
  }
  // Held until the function returns, so the table copy and the object address stay consistent
  // during CEF's call.
  std::scoped_lock lock(SyncRoot);
  CEF_StringClass scheme;
  scheme.SetValue(runtime::Lower(name), Corvex::kAnsi, -1);
  // The function comes from the copy but receives the original object. A missing function gives 0,
  // the same as a refusal.
  int answer = TableCopy.add_custom_scheme != nullptr
                   ? TableCopy.add_custom_scheme(Object(), scheme.GetReference(), options)
                   : 0;
  if (Logging()) Log("added custom scheme in registrar: " + std::to_string(answer));
  return answer;
}
