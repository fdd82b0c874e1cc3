// Page queries: the arguments of a query from the page and the results the application adds.
#include "browser/control/cef_class.h"

void CEF_Class::FreeParameters() {
  if (Parameters) Parameters->Free();
}

void CEF_Class::ParseParameters(CEF_EA_GXQueryEventArgsClass&) { FreeParameters(); }

void CEF_Class::FreeReturns() {
  if (Returns) Returns->Free();
}

void CEF_Class::SendReturns(std::int32_t, CEF_EA_GXQueryEventArgsClass&) {}
