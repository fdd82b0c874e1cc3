// CEF_BrowserProcessHandlerClass: the library-built cef_browser_process_handler_t. Each callback
// wraps CEF's arguments and fans out, in registration order, to the registered
// IBrowserProcessHandler interfaces. Created with the creator's reference; CEF takes one more
// each time the application object hands it over. Handlers are added on the main thread before
// CEF is initialised; callbacks run on CEF's threads.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "browser/core/built_table.h"
#include "browser/core/command_line.h"
#include "browser/core/preference_registrar.h"
#include "platform/cef/include/cef_browser_process_handler.h"

// Receives the browser-process handler's callbacks; the wrappers live only during the call.
class IBrowserProcessHandler {
 public:
  virtual ~IBrowserProcessHandler() = default;
  virtual void on_register_custom_preferences(int type,
                                              CEF_PreferenceRegistrarClass& registrar) = 0;
  virtual void on_context_initialized() = 0;
  virtual void on_before_child_process_launch(CEF_CommandLineClass& commandLine) = 0;
  virtual std::int32_t on_already_running_app_relaunch(CEF_CommandLineClass& commandLine,
                                                       Corvex& currentDirectory) = 0;
  virtual void on_schedule_message_pump_work(std::int64_t delayMs) = 0;
};

inline constexpr std::int32_t kBrowserProcessHandlerMarker = 0x2407;

class CEF_BrowserProcessHandlerClass
    : public CEF_BuiltTableClass<CEF_BrowserProcessHandlerClass, cef_browser_process_handler_t,
                                 kBrowserProcessHandlerMarker> {
 public:
  CEF_BrowserProcessHandlerClass();

  // Prefixes "[BrowserProcessHandlerClass] ".
  void Log(std::string_view text, int force = 0) override;

  static CEF_BrowserProcessHandlerClass* Bph_T_ToClassRef(const void* address);
  // Appended without a test for duplicates.
  void AddHandler(IBrowserProcessHandler* handler);

  void on_register_custom_preferences(cef_preferences_type_t type,
                                      cef_preference_registrar_t* registrar);
  virtual void on_context_initialized();
  virtual void on_before_child_process_launch(cef_command_line_t* commandLine);
  // The answer of the last handler; 0 with none, or when the command line is refused (−116).
  int on_already_running_app_relaunch(cef_command_line_t* commandLine,
                                      const cef_string_t* currentDirectory);
  virtual void on_schedule_message_pump_work(std::int64_t delayMs);

  std::vector<IBrowserProcessHandler*> Handlers;
};
