/*
 * Receives CEF's browser-process callbacks and passes them to the registered handlers in the order
 * they were added. Raw CEF structures are wrapped before the loop, so handlers deal with library
 * classes only, and a command line that cannot be adopted ends the callback before any handler
 * runs. No lock is taken here around the handler list, so handlers should be added before CEF can
 * call back.
 */
#include "browser/core/browser_process_handler.h"

#include "browser/core/cef_string.h"

CEF_BrowserProcessHandlerClass::CEF_BrowserProcessHandlerClass() : CEF_BuiltTableClass("CEF_BPH") {
  // A callback method added to this class stays unreachable for CEF until its table entry is set
  // here as well.
  cef_browser_process_handler_t& table = Table_T.table;
  table.on_register_custom_preferences =
      &Forward<&CEF_BrowserProcessHandlerClass::on_register_custom_preferences>;
  table.on_context_initialized = &Forward<&CEF_BrowserProcessHandlerClass::on_context_initialized>;
  table.on_before_child_process_launch =
      &Forward<&CEF_BrowserProcessHandlerClass::on_before_child_process_launch>;
  table.on_already_running_app_relaunch =
      &Forward<&CEF_BrowserProcessHandlerClass::on_already_running_app_relaunch>;
  table.on_schedule_message_pump_work =
      &Forward<&CEF_BrowserProcessHandlerClass::on_schedule_message_pump_work>;
}

void CEF_BrowserProcessHandlerClass::Log(std::string_view text, int force) {
  if (!Logging(force)) return;
  CEF_BaseRefCountedClass::Log("[BrowserProcessHandlerClass] " + std::string(text), force);
}

CEF_BrowserProcessHandlerClass* CEF_BrowserProcessHandlerClass::Bph_T_ToClassRef(
    const void* address) {
  return OwnerOf(address);
}

void CEF_BrowserProcessHandlerClass::AddHandler(IBrowserProcessHandler* handler) {
  // Duplicates are not checked: a handler added twice is called twice per callback.
  Handlers.push_back(handler);
}

void CEF_BrowserProcessHandlerClass::on_register_custom_preferences(
    cef_preferences_type_t type, cef_preference_registrar_t* registrar) {
  CEF_PreferenceRegistrarClass wrapper;
  Log("!!on register custom preferences");
  // The registrar is valid only during this callback and the wrapper is a local, so handlers must
  // register at once and not keep the reference.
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
  // All handlers share this one wrapper, so a switch added by the first is visible to the second.
  // Kill must wait until the loop is done.
  for (IBrowserProcessHandler* handler : Handlers) handler->on_before_child_process_launch(wrapper);
  wrapper.Kill();
}

int CEF_BrowserProcessHandlerClass::on_already_running_app_relaunch(
    cef_command_line_t* commandLine, const cef_string_t* currentDirectory) {
  Log("!!on already running app relaunch ");
  CEF_StringClass directoryString;
  // The text stays CEF's; handlers get it as the Corvex filled below.
  directoryString.SetValue(currentDirectory, Borrowed);
  Corvex directory;
  directoryString.GetValue(directory, Corvex::kAnsi, -1);
  CEF_CommandLineClass wrapper;
  if (!wrapper.Adopt(commandLine)) {
    ErrorTrap(-116, "CEF_BrowserProcessHandlerClass.on_already_running_app_relaunch");
    return 0;
  }
  // Fetching the whole command line costs an extra call into CEF, so it is done only when the
  // lines will be written.
  if (Logging()) {
    Corvex line;
    wrapper.get_command_line_string(line);
    Log("commandline: " + line.GetValue());
    Log("current directory: " + directory.GetValue());
  }
  int answer = 0;
  for (IBrowserProcessHandler* handler : Handlers) {
    // Each answer replaces the one before, so the last handler decides: answers of 1 then 0 return
    // 0. With no handlers the initial 0 stands.
    answer = handler->on_already_running_app_relaunch(wrapper, directory);
  }
  return answer;
}

void CEF_BrowserProcessHandlerClass::on_schedule_message_pump_work(std::int64_t delayMs) {
  Log("!!on schedule message pump work");
  for (IBrowserProcessHandler* handler : Handlers) handler->on_schedule_message_pump_work(delayMs);
}
