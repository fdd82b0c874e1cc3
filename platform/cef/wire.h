// The form in which values and process messages travel between processes: GVariant, which keeps
// null, bool, int, double, string, binary, dictionary (in insertion order) and list apart.
// Strings travel as their UTF-16 code units, so every string arrives exactly as it left.
#pragma once

#include <glib.h>

#include <string>
#include <string_view>

#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/include/cef_values.h"
#include "platform/glib/ref.h"

namespace cef_wire {

// A new GVariant, held; empty for an object of another layer or a message that is no longer
// valid.
glib::Ref<GVariant> ValueToVariant(cef_value_t* value);
glib::Ref<GVariant> ProcessMessageToVariant(cef_process_message_t* message);

// New objects with one reference; nullptr when the variant is malformed or nested too deeply.
// A message read this way is a received one: read-only.
cef_value_t* ValueFromVariant(GVariant* variant);
cef_process_message_t* ProcessMessageFromVariant(GVariant* variant);

// The same as bytes; reading checks the bytes (they come from another process).
std::string SerializeValue(cef_value_t* value);
cef_value_t* DeserializeValue(std::string_view bytes);
std::string SerializeProcessMessage(cef_process_message_t* message);
cef_process_message_t* DeserializeProcessMessage(std::string_view bytes);

// After sending: the message and everything in it are no longer valid.
void MarkSent(cef_process_message_t* message);

}  // namespace cef_wire
