/*
 * Wraps a process message that CEF delivered or that is created here by name. A created message
 * goes through Adopt, and the getters then call through the held structure.
 */
#include "browser/core/process_message.h"

#include "browser/core/cef_string.h"

std::uint8_t CEF_ProcessMessageClass::Init(void* address) {
  if (Inited == 0) Log("!!INIT Process message");
  return InitTable(address, {-95, "ProcessMessage", true});
}

std::uint8_t CEF_ProcessMessageClass::CreateMessage(std::string_view name) {
  if (Inited != 0) {
    ErrorTrap(-95, "CEF_ProcessMessageClass.Create");
  } else {
    Log("!!Create Process message");
  }
  CEF_StringClass text;
  text.SetValue(name, Corvex::kAnsi, -1);
  cef_process_message_t* created = cef_process_message_create(text.GetReference());
  if (created == nullptr) {
    ErrorTrap(-79, "CEF_ProcessMessageClass.Create");
    return 0;
  }
  // The answer is Adopt's: a message that was created but refused still gives 0.
  return Adopt(created) ? 1 : 0;
}

std::unique_ptr<CEF_ListValueClass> CEF_ProcessMessageClass::get_argument_list() {
  cef_list_value_t* list = Call(Label<"get_argument_list">(), &cef_process_message_t::get_argument_list);
  auto wrapper = std::make_unique<CEF_ListValueClass>();
  // When Adopt refuses the list, the new wrapper is destroyed on return and the caller gets none.
  return wrapper->Adopt(list) ? std::move(wrapper) : nullptr;
}

std::string CEF_ProcessMessageClass::get_name() {
  return Operation(Label<"get_name">(), &cef_process_message_t::get_name)->GetValue();
}
