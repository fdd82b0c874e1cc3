/*
 * Keeps the process-wide state of the page side and connects WebKit's signals to Page.
 * StartPageExtension fills the state, installs the creators, makes the isolated world, connects
 * the signals and then tells the handler. From then on a created page gets a Page with the stored
 * handler, and a cleared window is passed to the Page that owns it.
 */
#include "platform/cef/page/extension.h"

#include "platform/cef/page/isolated_world.h"
#include "platform/cef/page/page.h"
#include "platform/cef/page/v8_creators.h"

namespace cef_page {
namespace {

struct Extension {
  WebKitWebExtension* extension = nullptr;
  cef_impl::Ref<cef_render_process_handler_t> handler;
  cef_page_messages::ModuleSettings settings = cef_page_messages::ReadModuleSettings(nullptr);
};

Extension& Started() {
  static Extension* const extension = new Extension();  // for the life of the process
  return *extension;
}

void PageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  Page::Created(page, Started().handler.get());
}

void WindowCleared(WebKitScriptWorld*, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
  // A page without a Page is passed over.
  if (Page* owner = Page::Of(page)) owner->WindowCleared(frame);
}

}  // namespace

void StartPageExtension(WebKitWebExtension* extension, GVariant* user_data,
                        cef_impl::Ref<cef_render_process_handler_t> handler) {
  Extension& started = Started();
  // A stored extension marks the start as done: a second call, or one without a handler, changes
  // nothing.
  if (started.extension != nullptr || !handler) return;
  started.extension = extension;
  started.handler = std::move(handler);
  started.settings = cef_page_messages::ReadModuleSettings(user_data);
  InstallV8Creators();
  IsolatedWorld();
  g_signal_connect(extension, "page-created", G_CALLBACK(&PageCreated), nullptr);
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                   G_CALLBACK(&WindowCleared), nullptr);
  // Called last, so that the handler already finds settings, creators and signals in place.
  cef_render_process_handler_t* h = started.handler.get();
  h->on_web_kit_initialized(h);
}

WebKitWebPage* PageById(std::uint64_t id) {
  WebKitWebExtension* extension = Started().extension;
  return extension != nullptr ? webkit_web_extension_get_page(extension, id) : nullptr;
}

const cef_page_messages::ModuleSettings& ModuleSettings() { return Started().settings; }

}  // namespace cef_page
