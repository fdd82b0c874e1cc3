/*
 * Keeps the address a callback lends together with a 30-character name, cut or padded, which Log
 * trims and puts before each line.
 */
#include "browser/core/base_scoped.h"

#include "text/corvex.h"

CEF_BaseScopedClass::CEF_BaseScopedClass() : ObjectName(30, ' ') {
  Log("constructing basescoped");
}

void CEF_BaseScopedClass::Init(cef_base_scoped_t* address, std::string_view name) {
  std::scoped_lock lock(SyncRoot);
  ObjectAddress = address;
  ObjectName.assign(name.substr(0, 30));
  ObjectName.resize(30, ' ');
  // Set last, once the address and the name are both in place.
  Inited = 1;
}

void CEF_BaseScopedClass::Log(std::string_view text, int force) {
  if (!Logging(force)) return;
  std::string_view name = Corvex::Clipped(ObjectName);
  std::string line = "[CEF_BaseScopedClass ";
  line.append(name).append("] ").append(text);
  CEF_BaseClass::Log(line, force);
}
