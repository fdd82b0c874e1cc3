// The uncaught errors of a document's scripts, heard in the document's main world by a listener
// the page side adds before the page's own scripts run (the isolated world hears only "Script
// error.", and WebKit's console reaches the page side only in sessions that keep website data).
// Main thread of the web process.
#pragma once

#include <functional>
#include <string>

#include "platform/cef/page/v8_context.h"

namespace cef_page {

struct ScriptError {
  std::string message;
  std::string source;
  int line = 0;
  int column = 0;
};

// Calls `report` for every uncaught error of the context's document while the context is valid.
void ListenForErrors(V8Context& context, std::function<void(const ScriptError&)> report);

}  // namespace cef_page
