/*
 * Holds what the event-argument classes share: a log prefix with the object's name, and the
 * copying of CEF strings into the control's text objects.
 */
#include "browser/control/event_args.h"

#include "browser/core/cef_string.h"

CEF_EA_BaseEventArgsClass::CEF_EA_BaseEventArgsClass(std::string_view name)
    : EventArgsName(name.substr(0, 50)) {}

void CEF_EA_BaseEventArgsClass::Log(std::string_view text, int force) {
  // Tested first, so no line is built when logging is off.
  if (!Logging(force)) return;
  std::string line = "[BaseEventArgsClass: " + EventArgsName + "] ";
  line += text;
  CEF_BaseClass::Log(line, force);
}

void CopyCefText(const cef_string_t* text, Corvex& into) {
  into.Free();
  if (text == nullptr || text->length == 0) return;
  CEF_StringClass borrowed;
  borrowed.SetValue(text, Borrowed);
  borrowed.GetValue(into, Corvex::kAnsi, -1);
}
