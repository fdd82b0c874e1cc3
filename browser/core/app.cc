/*
 * Answers CEF's application callbacks: the constructor fills a cef_app_t with forwarders that lead
 * from the C table back to the methods of the object owning it. Command-line processing is passed
 * on to the added handlers, while the browser and render process handlers are handed out from
 * pointers set beforehand. One lock covers setting, clearing and handing out these pointers, so a
 * getter does not read one while it is being replaced.
 */
#include "browser/core/app.h"

#include <string>

#include "browser/core/cef_string.h"
#include "browser/core/scheme_registrar.h"
#include "platform/runtime/thread_number.h"

namespace {

std::string Address(const void* address) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(address));
}

}  // namespace

CEF_AppClass::CEF_AppClass() : CEF_BuiltTableClass("CEF_APP") {
  cef_app_t& table = Table_T.table;
  table.on_before_command_line_processing =
      &Forward<&CEF_AppClass::on_before_command_line_processing>;
  table.on_register_custom_schemes = &Forward<&CEF_AppClass::on_register_custom_schemes>;
  table.get_resource_bundle_handler = &Forward<&CEF_AppClass::get_resource_bundle_handler>;
  table.get_browser_process_handler = &Forward<&CEF_AppClass::get_browser_process_handler>;
  table.get_render_process_handler = &Forward<&CEF_AppClass::get_render_process_handler>;
}

CEF_AppClass* CEF_AppClass::App_T_ToClassRef(const void* address) {
  return OwnerOf(address);
}

void CEF_AppClass::AddHandler(IAppHandler* handler) { Handlers.Add(handler); }

void CEF_AppClass::RemoveHandler(IAppHandler* handler) { Handlers.Remove(handler); }

// Null is a valid value and is how the handler is cleared; the getter then tells CEF there is
// none.
void CEF_AppClass::SetBrowserProcessHandler(CEF_BrowserProcessHandlerClass* handler) {
  std::scoped_lock lock(processHandlersLock_);
  Bph = handler;
}

void CEF_AppClass::ClearBrowserProcessHandler() { SetBrowserProcessHandler(nullptr); }

void CEF_AppClass::SetRenderProcessHandler(CEF_RenderProcessHandlerClass* handler) {
  std::scoped_lock lock(processHandlersLock_);
  Rph = handler;
}

void CEF_AppClass::ClearRenderProcessHandler() { SetRenderProcessHandler(nullptr); }

void CEF_AppClass::on_before_command_line_processing(const cef_string_t* processType,
                                                     cef_command_line_t* commandLine) {
  if (Logging()) {
    Log("Before commandline " + Address(processType) + " " + Address(commandLine) +
        " thr: " + std::to_string(runtime::ThreadNumber()));
    CEF_StringClass type;
    // Borrowed marks the string as CEF's own, so the wrapper is not to free it.
    type.SetValue(processType, Borrowed);
    Log("process type: " + type.GetValue());
  }
  CEF_CommandLineClass line;
  // When the command line cannot be adopted, no handler is called.
  if (!line.Adopt(commandLine)) return;
  Handlers.ForEach([&](IAppHandler& handler) { handler.OnBeforeCommandLineProcessing(line); });
  // Comes after the last handler. The wrapper is a local of this call, so handlers must not keep
  // the reference they were given.
  line.Kill();
}

void CEF_AppClass::on_register_custom_schemes(cef_scheme_registrar_t* registrar) {
  CEF_SchemeRegistrarClass schemes;
  if (Logging()) Log("On register custom schemes in cef_appclass: " + Address(registrar));
  schemes.Init(registrar);
  Corvex own;
  own.SetValue(CustomProtocol, 1);
  // The control's own scheme joins the two fixed names, its name taken from CustomProtocol through
  // Corvex. A name that fails is logged and the loop goes on to the next.
  for (const std::string& name : {std::string("disk"), std::string("mem"), own.GetValue()}) {
    // The standard option makes CEF parse such addresses as scheme, host and path, as it does for
    // http.
    if (schemes.add_Custom_Scheme(name, CEF_SCHEME_OPTION_STANDARD) != 0) {
      Log("custom scheme added: " + name);
    } else {
      Log("failed to add custom scheme: " + name);
    }
  }
}

cef_resource_bundle_handler_t* CEF_AppClass::get_resource_bundle_handler() {
  Log("get resource bundle handler");
  // Null leaves CEF with its default loading of resources.
  return nullptr;
}

cef_browser_process_handler_t* CEF_AppClass::get_browser_process_handler() {
  Log("get browser process handler");
  std::scoped_lock lock(processHandlersLock_);
  // The reference is taken while the lock is held, so the pointer cannot be exchanged between the
  // test and the call. The reference returned is CEF's to release.
  return Bph != nullptr ? Bph->GetReference(1) : nullptr;
}

cef_render_process_handler_t* CEF_AppClass::get_render_process_handler() {
  Log("!!get_render process handler");
  std::scoped_lock lock(processHandlersLock_);
  return Rph != nullptr ? Rph->GetReference(1) : nullptr;
}
