// CEF_GlobalClass: the process-wide owner of CEF's start-up. It owns the process settings, the
// application object and the two process handlers, and receives their callbacks. The first
// thread constructs it, calls Init once before any window exists and Kill once at the end; every
// window thread calls CefInitialize before its first browser (the first call initialises CEF,
// under a process-wide lock). The interface operations run on CEF's threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "browser/core/app.h"
#include "browser/core/browser_process_handler.h"
#include "browser/core/process.h"
#include "browser/core/render_process_handler.h"
#include "browser/core/settings.h"

// The page-process module the program names as CEF's sub-process, beside the program.
inline constexpr std::string_view kSubProcessModule = "GlintraProcess.so";

// Further receivers of three of the global object's hooks, consulted in queue order.
class IGlobalHandler {
 public:
  virtual ~IGlobalHandler() = default;
  virtual void OnBeforeChildProcessLaunch(CEF_CommandLineClass& commandLine) = 0;
  virtual void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) = 0;
  virtual std::int32_t OnAlreadyRunningAppRelaunch(CEF_CommandLineClass& commandLine,
                                                   Corvex& currentDirectory) = 0;
};

class CEF_GlobalClass : public CEF_ProcessClass,
                        public IRenderProcessHandler,
                        public IBrowserProcessHandler,
                        public IAppHandler {
 public:
  CEF_GlobalClass();
  // Gives up the application object and the handlers when Kill did not.
  ~CEF_GlobalClass() override;

  // Connects the handlers to the application object.
  void Start();

  // 1 ready; 0 when this process is one of CEF's sub-processes (−13 with its answer).
  virtual std::uint8_t Init();
  // 0 when CEF is initialised (now or before), 1 when it failed (it is tried again next time).
  virtual std::int32_t CefInitialize();
  virtual std::uint8_t IsInitialized();
  virtual std::int32_t GetInitializationExitCode();
  // Disconnects and releases the handlers, shuts CEF down and cleans the cache folders; only
  // the trace lines when CEF was never initialised. May run on another thread than Init.
  virtual void Kill();

  // Deletes the folders of earlier runs beside this run's cache folder that carry the mark
  // "remove.me" (symbolic links are never followed), then marks this run's folder. Only with a
  // unique cache, after cef_shutdown.
  virtual void CacheCleanup();
  // Deletes the folder with everything in it.
  virtual void RemoveCacheFolder(std::string_view folder);
  // rmdir of the folder without its trailing spaces: 0, or −1.
  virtual int RemoveDirectory(std::string_view folder);

  // IRenderProcessHandler: log lines only; the context and message hooks add their own.
  void on_web_kit_initialized() override;
  void on_browser_created(CEF_BrowserClass& browser, CEF_DictionaryValueClass& extraInfo) override;
  void on_browser_destroyed(CEF_BrowserClass& browser) override;
  void on_context_created(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                          CEF_V8ContextClass& context) override;
  void on_context_released(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                           CEF_V8ContextClass& context) override;
  void on_uncaught_exception(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                             CEF_V8ContextClass& context, CEF_WrappedObjectStubClass& exception,
                             CEF_WrappedObjectStubClass& stackTrace) override;
  void on_focused_node_changed(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                               CEF_DomNodeClass& node) override;
  // Takes no message: 0.
  std::int32_t on_process_message_received(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                           std::int32_t sourceProcess,
                                           CEF_ProcessMessageClass& message) override;

  // IBrowserProcessHandler.
  void on_register_custom_preferences(int type, CEF_PreferenceRegistrarClass& registrar) override;
  void on_context_initialized() override;
  void on_before_child_process_launch(CEF_CommandLineClass& commandLine) override;
  // 1, or the answer of the last of Handlers.
  std::int32_t on_already_running_app_relaunch(CEF_CommandLineClass& commandLine,
                                               Corvex& currentDirectory) override;
  void on_schedule_message_pump_work(std::int64_t delayMs) override;

  // IAppHandler: passes the command line to Handlers. A subclass appends its switches first.
  void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) override;

  CEF_AppClass* App = nullptr;
  std::unique_ptr<CEF_SettingsClass> Settings;
  std::atomic<std::uint8_t> Initialized{0};
  CEF_RenderProcessHandlerClass* CefRenderProcessHandler = nullptr;
  CEF_BrowserProcessHandlerClass* CefBrowserProcessHandler = nullptr;
  std::vector<IGlobalHandler*> Handlers;
  std::int32_t InitializationExitCode = 0;

 private:
  // This run's root cache folder with a trailing "/", or "" when the clean-up does not apply.
  std::string OwnCacheFolder();
  void ReleaseProcessObjects();
};
