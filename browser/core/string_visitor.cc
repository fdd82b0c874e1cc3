/*
 * Collects text that CEF delivers in one or more visits. Each visit converts its piece, appends it
 * to ZqBuffer, then calls the OnVisit hook and the handlers in the order they were added, so they
 * see the whole text so far.
 */
#include "browser/core/string_visitor.h"

#include <string>

#include "browser/core/cef_string.h"

CEF_StringVisitorClass::CEF_StringVisitorClass()
    : CEF_BuiltTableClass("CEF_StringVisitor"), ZqBuffer(std::make_unique<Corvex>()) {
  Table_T.table.visit = &Forward<&CEF_StringVisitorClass::visit>;
}

CEF_StringVisitorClass::~CEF_StringVisitorClass() { Log("Disposing cef_stringvisitor"); }

// The pointer is not owned: a handler must outlive the visits, and one added twice is called
// twice.
void CEF_StringVisitorClass::AddHandler(IStringVisitor* handler) { Handlers.push_back(handler); }

void CEF_StringVisitorClass::visit(const cef_string_t* string) {
  if (Logging()) {
    Log("visitor visited: " + std::to_string(reinterpret_cast<std::uintptr_t>(string)));
  }
  CEF_StringClass borrowed;
  borrowed.SetValue(string, Borrowed);
  Corvex text;
  if (borrowed.GetValue(text, DesiredEncoding, DesiredCodePage) != 0) {
    ZqBuffer->Encoding = text.Encoding;
    ZqBuffer->Append(text);
  }
  // Reached even when the piece gave no text, so handlers also hear of an empty page.
  Visited = 1;
  OnVisit(*ZqBuffer);
  for (IStringVisitor* handler : Handlers) handler->OnVisit(*this);
}

std::string CEF_StringVisitorClass::GetValue() { return ZqBuffer->GetValue(); }

void CEF_StringVisitorClass::GetValue(Corvex& target) { target.SetValue(*ZqBuffer); }

void CEF_StringVisitorClass::OnVisit(Corvex&) {}
