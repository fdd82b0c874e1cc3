// Carries a built message to the other side the way sending will: serialised, the sent message
// invalidated, and read back as a received, read-only message.
#pragma once

#include <memory>

#include "browser/core/ipc_message.h"
#include "platform/cef/wire.h"

namespace core_test {

inline std::unique_ptr<CEF_ProcessMessageClass> Deliver(CEF_IPCMessageClass& sent) {
  auto* message = static_cast<cef_process_message_t*>(sent.GetProcessMessageReference());
  if (message == nullptr) return nullptr;
  std::string bytes = cef_wire::SerializeProcessMessage(message);
  cef_wire::MarkSent(message);
  message->base.release(&message->base);
  cef_process_message_t* received = cef_wire::DeserializeProcessMessage(bytes);
  if (received == nullptr) return nullptr;
  auto wrapper = std::make_unique<CEF_ProcessMessageClass>();
  wrapper->Init(received);
  return wrapper;
}

}  // namespace core_test
