// CEF_ProcessMessageClass: wraps one CEF process message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "browser/core/list_value.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_api_process.h"

class CEF_ProcessMessageClass : public CEF_WrappedTableClass<cef_process_message_t, "CEF_ProcessMessageClass"> {
 public:
  std::uint8_t Init(void* address) override;
  // Creates a new message of that name and adopts it.
  virtual std::uint8_t CreateMessage(std::string_view name);

  // A new wrapper of the message's own argument list (the caller owns it), or none.
  std::unique_ptr<CEF_ListValueClass> get_argument_list();
  std::string get_name();
  CEF_WRAPPED_CALL(is_read_only, is_read_only)
  CEF_WRAPPED_CALL(is_valid, is_valid)
};
