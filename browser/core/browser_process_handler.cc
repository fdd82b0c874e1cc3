#include "browser/core/browser_process_handler.h"

#include "browser/core/cef_string.h"
#include "browser/core/owner_entry.h"

namespace {

constexpr std::int32_t kBphMarker = 0x2407;
using Entries = RefCountedEntries<CEF_BrowserProcessHandlerClass, cef_browser_process_handler_t,
                                  kBphMarker>;
template <auto Method>
constexpr auto Entry = &OwnerEntry<Entries, Method>::template Call<cef_browser_process_handler_t>;

}  // namespace

CEF_BrowserProcessHandlerClass::CEF_BrowserProcessHandlerClass() {
  Init(std::string_view("CEF_BPH"));
  Entries::Fill(Browser_Process_Handler_T, this);
  cef_browser_process_handler_t& table = Browser_Process_Handler_T.table;
  table.on_register_custom_preferences =
      Entry<&CEF_BrowserProcessHandlerClass::on_register_custom_preferences>;
  table.on_context_initialized = Entry<&CEF_BrowserProcessHandlerClass::on_context_initialized>;
  table.on_before_child_process_launch =
      Entry<&CEF_BrowserProcessHandlerClass::on_before_child_process_launch>;
  table.on_already_running_app_relaunch =
      Entry<&CEF_BrowserProcessHandlerClass::on_already_running_app_relaunch>;
  table.on_schedule_message_pump_work =
      Entry<&CEF_BrowserProcessHandlerClass::on_schedule_message_pump_work>;
  add_ref();
}

void CEF_BrowserProcessHandlerClass::Log(std::string_view text, int force) {
  if (!Logging(force)) return;
  CEF_BaseRefCountedClass::Log("[BrowserProcessHandlerClass] " + std::string(text), force);
}

cef_browser_process_handler_t* CEF_BrowserProcessHandlerClass::GetReference(std::uint8_t addRef) {
  if (addRef != 0) add_ref();
  return &Browser_Process_Handler_T.table;
}

CEF_BrowserProcessHandlerClass* CEF_BrowserProcessHandlerClass::Bph_T_ToClassRef(
    const void* address) {
  return Entries::OwnerOf(address);
}

void CEF_BrowserProcessHandlerClass::AddHandler(IBrowserProcessHandler* handler) {
  Handlers.push_back(handler);
}

void CEF_BrowserProcessHandlerClass::on_register_custom_preferences(
    cef_preferences_type_t type, cef_preference_registrar_t* registrar) {
  CEF_PreferenceRegistrarClass wrapper;
  Log("!!on register custom preferences");
  wrapper.Init(registrar);
  for (IBrowserProcessHandler* handler : Handlers) {
    handler->on_register_custom_preferences(type, wrapper);
  }
}

void CEF_BrowserProcessHandlerClass::on_context_initialized() {
  Log("!!on context initialized");
  for (IBrowserProcessHandler* handler : Handlers) handler->on_context_initialized();
}

void CEF_BrowserProcessHandlerClass::on_before_child_process_launch(
    cef_command_line_t* commandLine) {
  if (Logging()) {
    Log("!!on before child process launch " +
        std::to_string(reinterpret_cast<std::uintptr_t>(commandLine)));
  }
  CEF_CommandLineClass wrapper;
  if (!wrapper.Adopt(commandLine)) {
    ErrorTrap(-116, "CEF_BrowserProcessHandlerClass.on_before_child_process_launch");
    return;
  }
  for (IBrowserProcessHandler* handler : Handlers) handler->on_before_child_process_launch(wrapper);
  wrapper.Kill();
}

int CEF_BrowserProcessHandlerClass::on_already_running_app_relaunch(
    cef_command_line_t* commandLine, const cef_string_t* currentDirectory) {
  Log("!!on already running app relaunch ");
  CEF_StringClass directoryString;
  directoryString.SetValue(currentDirectory, Borrowed);
  Corvex directory;
  directoryString.GetValue(directory, Corvex::kAnsi, -1);
  CEF_CommandLineClass wrapper;
  if (!wrapper.Adopt(commandLine)) {
    ErrorTrap(-116, "CEF_BrowserProcessHandlerClass.on_already_running_app_relaunch");
    return 0;
  }
  if (Logging()) {
    Corvex line;
    wrapper.get_command_line_string(line);
    Log("commandline: " + line.GetValue());
    Log("current directory: " + directory.GetValue());
  }
  int answer = 0;
  for (IBrowserProcessHandler* handler : Handlers) {
    answer = handler->on_already_running_app_relaunch(wrapper, directory);
  }
  return answer;
}

void CEF_BrowserProcessHandlerClass::on_schedule_message_pump_work(std::int64_t delayMs) {
  Log("!!on schedule message pump work");
  for (IBrowserProcessHandler* handler : Handlers) handler->on_schedule_message_pump_work(delayMs);
}
