// The developer tools: WebKit's inspector of the view (developer extras are turned on when it
// is first asked for), in a window of its own as CEF shows it, never attached into the page's
// window region. The window info, client and settings of show_dev_tools have no use here:
// WebKit makes the inspector's window itself; an element to inspect is not taken either.
#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/host_parts.h"

namespace cef_webkit {
namespace {

void SetShown(BrowserObject& object, bool shown) {
  object.state().Update([shown](BrowserFacts& facts) { facts.dev_tools = shown; });
}

gboolean KeepDetached(WebKitWebInspector*, gpointer) { return TRUE; }

void Closed(WebKitWebInspector*, gpointer data) { SetShown(ViewOf(data).object(), false); }

struct DevToolsEntries {
  static void CEF_CALLBACK show_dev_tools(cef_browser_host_t* t, const cef_window_info_t*,
                                          cef_client_t* client, const cef_browser_settings_t*,
                                          const cef_point_t*) {
    cef_impl::Ref<cef_client_t>::Adopt(client);
    BrowserObject* self = BrowserObject::Of(t);
    if (self == nullptr) return;
    SetShown(*self, true);
    self->Post([](BrowserView& view) {
      webkit_settings_set_enable_developer_extras(webkit_web_view_get_settings(view.web_view()),
                                                  TRUE);
      webkit_web_inspector_show(webkit_web_view_get_inspector(view.web_view()));
    });
  }
  static void CEF_CALLBACK close_dev_tools(cef_browser_host_t* t) {
    BrowserObject* self = BrowserObject::Of(t);
    if (self == nullptr) return;
    SetShown(*self, false);
    self->Post([](BrowserView& view) {
      webkit_web_inspector_close(webkit_web_view_get_inspector(view.web_view()));
    });
  }
  static int CEF_CALLBACK has_dev_tools(cef_browser_host_t* t) {
    return FactOf(t, &BrowserFacts::dev_tools) ? 1 : 0;
  }
};

}  // namespace

void ConnectDevToolsEvents(BrowserView& view) {
  gpointer inspector = webkit_web_view_get_inspector(view.web_view());
  view.Connect("attach", G_CALLBACK(&KeepDetached), inspector);
  view.Connect("closed", G_CALLBACK(&Closed), inspector);
}

void FillDevToolsMembers(cef_browser_host_t& table) {
  table.show_dev_tools = &DevToolsEntries::show_dev_tools;
  table.close_dev_tools = &DevToolsEntries::close_dev_tools;
  table.has_dev_tools = &DevToolsEntries::has_dev_tools;
}

}  // namespace cef_webkit
