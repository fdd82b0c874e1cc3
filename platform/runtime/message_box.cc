/*
 * Hands a message box request to the installed drawer, or to the debug output when there is none.
 */
#include "platform/runtime/message_box.h"

#include <atomic>
#include <string>

#include "platform/win32/debug_output.h"

namespace runtime {
namespace {

std::atomic<MessageBoxDrawer> drawer{nullptr};

unsigned WriteToDebugOutput(const MessageBoxRequest& request) {
  std::string line = "[message] ";
  line.append(request.caption).append(": ").append(request.text);
  OutputDebugStringA(line.c_str());
  return request.default_button;
}

}  // namespace

unsigned Message(const MessageBoxRequest& request) {
  // The pointer is loaded once, so a drawer removed by another thread between the test and the
  // call cannot turn it into a null call.
  MessageBoxDrawer current = drawer.load();
  return current != nullptr ? current(request) : WriteToDebugOutput(request);
}

void SetMessageBoxDrawer(MessageBoxDrawer new_drawer) { drawer.store(new_drawer); }

}  // namespace runtime
