/*
 * Starts CEF for the process, shuts it down and passes some process-wide events on to the
 * registered handlers. The constructor creates the app object and its two process handlers, and
 * Start links them. Init comes next, as it deals with sub-processes and fills the settings that
 * CefInitialize then gives to CEF. Kill detaches and releases the objects before the shut-down.
 * Initialized records whether CEF is running; CefInitialize and Kill test and change it under one
 * process-wide lock.
 */
#include "browser/core/global.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/runtime/message_box.h"
#include "platform/runtime/thread_number.h"

namespace {

// Guards CEF's initialisation and shut-down: two windows starting at once initialise once.
std::mutex& ProcessLock() {
  // A local static is created on first use, and the language guarantees that this happens once
  // even with several threads.
  static std::mutex lock;
  return lock;
}

std::string ThreadText() { return std::to_string(runtime::ThreadNumber()); }

}  // namespace

CEF_GlobalClass::CEF_GlobalClass()
    : Settings(std::make_unique<CEF_SettingsClass>()),
      CefRenderProcessHandler(new CEF_RenderProcessHandlerClass()),
      CefBrowserProcessHandler(new CEF_BrowserProcessHandlerClass()) {
  App = new CEF_AppClass();
  CefRenderProcessHandler->AddHandler(this);
  CefBrowserProcessHandler->AddHandler(this);
  // Must stay last, since Start uses the app and both handlers.
  Start();
}

// After a successful Kill the pointers are null and nothing happens. If CEF was never initialised,
// Kill releases nothing and the objects are given up here.
CEF_GlobalClass::~CEF_GlobalClass() { ReleaseProcessObjects(); }

void CEF_GlobalClass::Start() {
  Log("globalclass.start");
  Initialized = 0;
  App->SetBrowserProcessHandler(CefBrowserProcessHandler);
  App->SetRenderProcessHandler(CefRenderProcessHandler);
  CEF_ProcessClass::Start();
}

// Returns 1 when the caller may go on to CefInitialize, and 0 when the process was a sub-process
// run.
std::uint8_t CEF_GlobalClass::Init() {
  Log("init, thread: " + ThreadText());
  std::int32_t answer = _CefExecuteProcess(App->NewReference());
  // CEF answers with a negative number in the main process. Zero or more is the exit code of a
  // finished sub-process, so 0 also ends here.
  if (answer >= 0) {
    ErrorTrap(-13, "CEF_GlobalClass.Init", std::to_string(answer));
    return 0;
  }
  Log("end of global init's executeprocess");
  _EnableHighDpiSupport();
  Settings->SetBrowserSubProcessPath(kSubProcessModule);
  std::error_code error;
  // The path is read back from the settings, so it must be set first. With the error code argument
  // a failing check doesn't throw but counts as missing. A missing module brings up a message, and
  // Init still continues.
  if (!std::filesystem::exists(Settings->SubProcessPath->GetValue(), error)) {
    std::string text = std::string(kSubProcessModule) + " is missing";
    runtime::Message(
        {text, "ERROR", runtime::MessageIcon::Information, runtime::kButtonOk, runtime::kButtonOk});
  }
  Settings->SetExternalMessagePump(0);
  // CEF runs its message loop on a thread of its own, so browser process callbacks can arrive on
  // another thread than the one that called Init.
  Settings->SetMultiThreadedMessageLoop(1);
  App->AddHandler(this);
  return 1;
}

// Returns 0 for success and 1 for failure, the reverse of Init. A second caller waits for the
// lock, then finds Initialized set and gets 0 without another initialisation.
std::int32_t CEF_GlobalClass::CefInitialize() {
  std::scoped_lock lock(ProcessLock());
  if (Initialized != 0) return 0;
  Log("start of Cefinitialize " + std::to_string(Initialized.load()));
  // A mark left by an earlier run of the same process id would let another instance's clean-up
  // delete this run's folder while it is in use.
  std::string own = OwnCacheFolder();
  // With an empty folder the name would be just "remove.me" in the current directory. The two
  // texts are joined without a separator, so the folder has to end with one.
  if (!own.empty()) {
    std::error_code error;
    // The error code keeps a failed removal from throwing; its result isn't used, and start-up
    // goes on.
    std::filesystem::remove(own + "remove.me", error);
  }
  std::int32_t result = 1;
  // Release gives up the new reference without dropping it, because CEF takes over the one it is
  // passed. App keeps its own for Kill.
  if (cef_initialize(&_CefMainArgs, Settings->GetReference(), App->NewReference().Release(),
                     nullptr) != 0) {
    Log("CEF_GlobalClass.CefInitialize Success");
    Initialized = 1;
    result = 0;
  } else {
    InitializationExitCode = cef_get_exit_code();
    Log("CEF_GlobalClass.CefInitialize Failed, exit code: " +
        std::to_string(InitializationExitCode));
  }
  Log("CEF_GlobalClass.cefinitialize returning: " + std::to_string(result));
  return result;
}

std::uint8_t CEF_GlobalClass::IsInitialized() { return Initialized; }

std::int32_t CEF_GlobalClass::GetInitializationExitCode() { return InitializationExitCode; }

// Does nothing but log when CEF isn't running, so a second call has no effect.
void CEF_GlobalClass::Kill() {
  Trace("xxx : CEF_GlobalClass.Kill " + std::to_string(Initialized.load()));
  {
    std::scoped_lock lock(ProcessLock());
    if (Initialized != 0) {
      // The links are cut and our references released before the shut-down, as CEF expects its
      // objects to be given up by then. The cache is cleaned last, once CEF has stopped using its
      // files.
      App->ClearBrowserProcessHandler();
      App->ClearRenderProcessHandler();
      App->RemoveHandler(this);
      ReleaseProcessObjects();
      Initialized = 0;
      _CefShutdown();
      CacheCleanup();
    }
  }
  Log("end of global kill");
}

// Each object dies now if this was its last reference, or with CEF's last release.
void CEF_GlobalClass::ReleaseProcessObjects() {
  // The member becomes null before the release runs, so a further call finds nothing to release
  // twice.
  if (App != nullptr) std::exchange(App, nullptr)->ReleaseAndDisposeWhenNoLongerReferenced();
  if (CefBrowserProcessHandler != nullptr) {
    std::exchange(CefBrowserProcessHandler, nullptr)->ReleaseAndDisposeWhenNoLongerReferenced();
  }
  if (CefRenderProcessHandler != nullptr) {
    std::exchange(CefRenderProcessHandler, nullptr)->ReleaseAndDisposeWhenNoLongerReferenced();
  }
}

// The callbacks from here to on_focused_node_changed only write to the log and pass nothing to
// Handlers.
void CEF_GlobalClass::on_web_kit_initialized() {
  Log("IRenderProcessHandler.on_web_kit_initialized");
}

void CEF_GlobalClass::on_browser_created(CEF_BrowserClass&, CEF_DictionaryValueClass&) {
  Log("IRenderProcessHandler.on_browser_created");
}

void CEF_GlobalClass::on_browser_destroyed(CEF_BrowserClass&) {
  Log("IRenderProcessHandler.on_browser_destroyed");
}

void CEF_GlobalClass::on_context_created(CEF_BrowserClass&, CEF_FrameClass&, CEF_V8ContextClass&) {
  Log("IRenderProcessHandler.on_context_created");
  Log("!!v8context created ");
}

void CEF_GlobalClass::on_context_released(CEF_BrowserClass&, CEF_FrameClass&, CEF_V8ContextClass&) {
  Log("IRenderProcessHandler.on_context_released");
  Log("!!v8context release");
}

void CEF_GlobalClass::on_uncaught_exception(CEF_BrowserClass&, CEF_FrameClass&, CEF_V8ContextClass&,
                                            CEF_WrappedObjectStubClass&,
                                            CEF_WrappedObjectStubClass&) {
  Log("IRenderProcessHandler.on_uncaught_exception");
}

void CEF_GlobalClass::on_focused_node_changed(CEF_BrowserClass&, CEF_FrameClass&,
                                              CEF_DomNodeClass&) {
  Log("IRenderProcessHandler.on_focused_node_changed");
}

std::int32_t CEF_GlobalClass::on_process_message_received(CEF_BrowserClass&, CEF_FrameClass&,
                                                          std::int32_t sourceProcess,
                                                          CEF_ProcessMessageClass&) {
  Log("IRenderProcessHandler.on_process_message_received");
  if (Logging()) Log("!!on process message received handler: " + std::to_string(sourceProcess));
  // Zero tells CEF that the message wasn't handled here.
  return 0;
}

void CEF_GlobalClass::on_register_custom_preferences(int, CEF_PreferenceRegistrarClass&) {
  Log("IBrowserProcessHandler.on register_custom preferences");
  Log("on register custom preferences");
}

void CEF_GlobalClass::on_context_initialized() {
  Log("IBrowserProcessHandler.on_context_initialized");
}

void CEF_GlobalClass::on_before_child_process_launch(CEF_CommandLineClass& commandLine) {
  Log("IBrowserProcessHandler.on_before_child_process_launch");
  if (Logging()) Log("!!on before child process launch. Thread=" + ThreadText());
  for (IGlobalHandler* handler : Handlers) handler->OnBeforeChildProcessLaunch(commandLine);
}

// Every handler is asked, and the last one decides: answers 0 and then 1 give 1. Without handlers
// the result is 1, which tells CEF that the relaunch has been dealt with.
std::int32_t CEF_GlobalClass::on_already_running_app_relaunch(CEF_CommandLineClass& commandLine,
                                                              Corvex& currentDirectory) {
  Log("on already running app relaunch");
  std::int32_t answer = 1;
  for (IGlobalHandler* handler : Handlers) {
    answer = handler->OnAlreadyRunningAppRelaunch(commandLine, currentDirectory);
  }
  return answer;
}

void CEF_GlobalClass::on_schedule_message_pump_work(std::int64_t) {
  Log("IBrowserProcessHandler.on_schedule_message_pump_work");
}

// Each handler gets the same command line object, so a later one sees what an earlier one changed.
void CEF_GlobalClass::OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) {
  for (IGlobalHandler* handler : Handlers) handler->OnBeforeCommandLineProcessing(commandLine);
}
