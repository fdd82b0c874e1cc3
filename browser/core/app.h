// CEF_AppClass: the library-built cef_app_t, handed to cef_execute_process and cef_initialize.
// It registers the library's URL schemes, shows the command line to the registered IAppHandler
// interfaces before CEF reads it, and answers the two process handlers (without taking a
// reference to them). Created with the creator's reference; CEF takes one at each hand-over.
// Handlers and process handlers are set on the main thread; callbacks run on CEF's threads.
#pragma once

#include <cstdint>
#include <mutex>

#include "browser/core/browser_process_handler.h"
#include "browser/core/built_table.h"
#include "browser/core/command_line.h"
#include "browser/core/handler_queue.h"
#include "browser/core/render_process_handler.h"
#include "platform/cef/include/cef_app.h"

class IAppHandler {
 public:
  virtual ~IAppHandler() = default;
  // The command line may be changed during the call only.
  virtual void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) = 0;
};

inline constexpr std::int32_t kAppMarker = 0x2405;

class CEF_AppClass : public CEF_BuiltTableClass<CEF_AppClass, cef_app_t, kAppMarker> {
 public:
  CEF_AppClass();

  static CEF_AppClass* App_T_ToClassRef(const void* address);
  // A second registration of the same interface gives a second entry.
  void AddHandler(IAppHandler* handler);
  // Removes every entry of the interface; returns once no callback can still reach it.
  void RemoveHandler(IAppHandler* handler);
  void SetBrowserProcessHandler(CEF_BrowserProcessHandlerClass* handler);
  void ClearBrowserProcessHandler();
  void SetRenderProcessHandler(CEF_RenderProcessHandlerClass* handler);
  void ClearRenderProcessHandler();

  virtual void on_before_command_line_processing(const cef_string_t* processType,
                                                 cef_command_line_t* commandLine);
  // Registers "disk", "mem" and the library's own scheme as standard schemes.
  virtual void on_register_custom_schemes(cef_scheme_registrar_t* registrar);
  virtual cef_resource_bundle_handler_t* get_resource_bundle_handler();
  // One reference for CEF, or NULL when none is set.
  virtual cef_browser_process_handler_t* get_browser_process_handler();
  virtual cef_render_process_handler_t* get_render_process_handler();

  CEF_RenderProcessHandlerClass* Rph = nullptr;
  CEF_BrowserProcessHandlerClass* Bph = nullptr;
  HandlerQueue<IAppHandler> Handlers;

 private:
  // Once a Clear returns, no callback hands CEF a new reference to the handler cleared.
  std::mutex processHandlersLock_;
};
