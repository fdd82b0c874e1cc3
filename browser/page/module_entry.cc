// The entry point WebKit calls when it loads the page module into a web process.
#include <gmodule.h>
#include <webkit2/webkit-web-extension.h>

#include "browser/page/page_process.h"
#include "platform/cef/page/extension.h"

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(
    WebKitWebExtension* extension, const GVariant* user_data) {
  auto* settings = const_cast<GVariant*>(user_data);
  // Lives as long as the process.
  static auto* const process = new page_module::PageProcess(
      cef_page_messages::ReadModuleSettings(settings).trusted_origins);
  cef_page::StartPageExtension(extension, settings, process->Handler());
}
