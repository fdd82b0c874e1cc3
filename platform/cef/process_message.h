// The in-process process message: a name and its argument list.
#pragma once

#include <string>

#include "platform/cef/include/cef_process_message.h"
#include "platform/cef/values.h"

namespace cef_impl {

class ProcessMessage : public CountedObject<cef_process_message_t, ProcessMessage> {
 public:
  ProcessMessage(std::u16string name, Ref<cef_list_value_t> arguments);

  const std::u16string& name() const { return name_; }
  bool valid() const { return valid_; }
  ListValue* arguments() const { return ListValue::Ours(arguments_.get()); }
  // A received message: it and everything in it become read-only.
  void MarkReceived();
  // A sent message: it and everything in it become invalid.
  void MarkSent();

 private:
  std::u16string name_;
  Ref<cef_list_value_t> arguments_;
  bool valid_ = true;
  friend struct ProcessMessageEntries;
};

}  // namespace cef_impl
