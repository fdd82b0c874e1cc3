// The functions of the C API that the browser side stands behind.
#include "platform/cef/webkit/browser_side.h"

#include <webkit2/webkit2.h>

#include <memory>
#include <utility>

#include "platform/cef/browser_functions.h"
#include "platform/cef/process_functions.h"
#include "platform/cef/webkit/open_browser.h"
#include "platform/cef/webkit/process_start.h"
#include "platform/cef/webkit/scheme_factories.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

// WebKit starts its own processes: this one is never a sub-process.
int ExecuteProcess(const cef_main_args_t*, cef_app_t* application) {
  // The caller hands over a reference with the argument. Adopting it into a temporary gives it
  // back at the end of this statement, so it does not leak.
  cef_impl::Ref<cef_app_t>::Adopt(application);
  // By the C API's convention -1 means that this is the browser process, so the program goes on to
  // initialize.
  return -1;
}

int EngineVersion(int entry) {
  switch (entry) {
    case 4: return static_cast<int>(webkit_get_major_version());
    case 5: return static_cast<int>(webkit_get_minor_version());
    case 6: return static_cast<int>(webkit_get_micro_version());
    default: return 0;
  }
}

// Copies the records with their texts and takes over the caller's client reference, so the spec
// can outlive the call. Calling it twice with the same client would adopt one reference twice.
BrowserSpec SpecOf(const cef_window_info_t* window_info, cef_client_t* client,
                   const cef_string_t* url, const cef_browser_settings_t* settings) {
  BrowserSpec spec;
  spec.window_info = WindowInfoCopy(window_info);
  spec.settings = BrowserSettingsCopy(settings);
  spec.client = cef_impl::Ref<cef_client_t>::Adopt(client);
  spec.url = std::u16string(cef_impl::View(url));
  return spec;
}

// Answers at once; the browser opens on the GUI thread. Extra info is for the page side and a
// request context for the request layer: neither has a use for them yet.
int CreateBrowser(const cef_window_info_t* window_info, cef_client_t* client,
                  const cef_string_t* url, const cef_browser_settings_t* settings,
                  cef_dictionary_value_t* extra_info, cef_request_context_t* request_context) {
  cef_impl::Ref<cef_dictionary_value_t>::Adopt(extra_info);
  cef_impl::Ref<cef_request_context_t>::Adopt(request_context);
  // Built before the running check, so the client's reference is taken over, and given back, on a
  // refusal too. The shared pointer lets the lambda, which is not mutable, still move the spec
  // out.
  auto spec = std::make_shared<BrowserSpec>(SpecOf(window_info, client, url, settings));
  if (!IsRunning()) return 0;
  // 1 means only that the opening was queued; a failure on the GUI thread later is not seen here.
  return gui::PostToGuiThread([spec] { OpenBrowser(std::move(*spec)); }) ? 1 : 0;
}

cef_browser_t* CreateBrowserSync(const cef_window_info_t* window_info, cef_client_t* client,
                                 const cef_string_t* url, const cef_browser_settings_t* settings,
                                 cef_dictionary_value_t* extra_info,
                                 cef_request_context_t* request_context) {
  cef_impl::Ref<cef_dictionary_value_t>::Adopt(extra_info);
  cef_impl::Ref<cef_request_context_t>::Adopt(request_context);
  BrowserSpec spec = SpecOf(window_info, client, url, settings);
  // The answer has to be the finished browser, so this runs only on the GUI thread itself;
  // elsewhere it gives up without waiting. The spec then releases the client on return.
  if (!IsRunning() || !gui::IsGuiThread()) return nullptr;
  // The reference passes to the caller, who must release it.
  return OpenBrowser(std::move(spec)).Release();
}

int RegisterSchemeHandlerFactory(const cef_string_t* scheme_name, const cef_string_t* domain_name,
                                 cef_scheme_handler_factory_t* factory) {
  return TheSchemeFactories().Register(cef_impl::View(scheme_name), cef_impl::View(domain_name),
                                       cef_impl::Ref<cef_scheme_handler_factory_t>::Adopt(factory))
             ? 1
             : 0;
}

int ClearSchemeHandlerFactories() {
  TheSchemeFactories().Clear();
  return 1;
}

}  // namespace

// Each table is filled before it is handed over, and entries not set here keep the defaults of
// their struct.
void InstallBrowserSide() {
  cef_impl::ProcessFunctions process;
  process.execute_process = &ExecuteProcess;
  process.initialize = &Initialize;
  process.get_exit_code = &InitializationExitCode;
  process.shutdown = &ShutDown;
  process.engine_version = &EngineVersion;
  cef_impl::InstallProcessFunctions(process);
  cef_impl::BrowserFunctions browsers;
  browsers.create_browser = &CreateBrowser;
  browsers.create_browser_sync = &CreateBrowserSync;
  browsers.register_scheme_handler_factory = &RegisterSchemeHandlerFactory;
  browsers.clear_scheme_handler_factories = &ClearSchemeHandlerFactories;
  cef_impl::InstallBrowserFunctions(browsers);
}

}  // namespace cef_webkit
