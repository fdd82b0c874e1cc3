#include "browser/core/process_message.h"

#include "browser/core/cef_string.h"

std::uint8_t CEF_ProcessMessageClass::Init(void* address) {
  if (Inited == 0) Log("!!INIT Process message");
  if (Logging()) {
    Log("size: " + std::to_string(sizeof(cef_process_message_t)) + " " +
        std::to_string(sizeof(cef_base_ref_counted_t)));
  }
  return InitTable(address, {-95, "CEF_ProcessMessageClass.Init", "ProcessMessage"});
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
  return Init(created);
}

std::unique_ptr<CEF_ListValueClass> CEF_ProcessMessageClass::get_argument_list() {
  cef_list_value_t* list = Call("CEF_ProcessMessageClass.get_argument_list",
                                &cef_process_message_t::get_argument_list);
  auto wrapper = std::make_unique<CEF_ListValueClass>();
  return wrapper->Adopt(list) ? std::move(wrapper) : nullptr;
}

std::string CEF_ProcessMessageClass::get_name() {
  Corvex name;
  cef_string_userfree_t got =
      Call("CEF_ProcessMessageClass.get_name", &cef_process_message_t::get_name);
  return TakeUserFreeString(got, name, Corvex::kAnsi, -1) != 0 ? name.GetValue() : std::string();
}

int CEF_ProcessMessageClass::is_read_only() {
  return Call("CEF_ProcessMessageClass.is_read_only", &cef_process_message_t::is_read_only);
}

int CEF_ProcessMessageClass::is_valid() {
  return Call("CEF_ProcessMessageClass.is_valid", &cef_process_message_t::is_valid);
}
