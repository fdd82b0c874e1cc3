// Popups: WebKit's create asks the life-span handler's on_before_popup, which may refuse, change
// the window info and settings, and hand another client; the popup browser opens in the
// opener's page process, and its window appears when WebKit's ready-to-show says so.
#include <atomic>
#include <string>

#include "platform/cef/include/cef_life_span_handler.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/open_browser.h"
#include "platform/cef/webkit/text.h"
#include "platform/cef/webkit/web_context.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/windows.h"

namespace cef_webkit {
namespace {

constexpr int kDefaultPlace = static_cast<int>(0x80000000u);

int NextPopupIdentifier() {
  static std::atomic<int> next{1};
  return next.fetch_add(1);
}

// WebKit tells a popup's size and place only when it is ready to show, so none is given here.
WindowInfoCopy PopupWindowInfo() {
  WindowInfoCopy info;
  info.get().x = info.get().y = info.get().width = info.get().height = kDefaultPlace;
  info.get().runtime_style = CEF_RUNTIME_STYLE_EMBEDDED;
  return info;
}

GtkWidget* CreatePopup(WebKitWebView* web_view, WebKitNavigationAction* action, gpointer data) {
  BrowserView& opener = ViewOf(data);
  WebContext* context = CurrentWebContext();
  if (context == nullptr) return nullptr;
  const int popup_id = NextPopupIdentifier();
  const std::u16string url =
      Utf16(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
  const std::u16string frame_name = Utf16(webkit_navigation_action_get_frame_name(action));
  cef_string_t url_arg = Borrowed(url);
  cef_string_t frame_name_arg = Borrowed(frame_name);
  const cef_window_open_disposition_t disposition =
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED
          ? CEF_WOD_NEW_FOREGROUND_TAB
          : CEF_WOD_NEW_POPUP;
  cef_popup_features_t features{};
  features.isPopup = disposition == CEF_WOD_NEW_POPUP ? 1 : 0;
  WindowInfoCopy window_info = PopupWindowInfo();
  BrowserSettingsCopy settings = opener.state().Settings();
  cef_impl::Ref<cef_client_t> opener_client = opener.client();
  cef_client_t* client = opener_client.NewReference();
  cef_dictionary_value_t* extra_info = nullptr;
  int no_javascript_access = 0;
  int refused = Ask(opener_client.get(), &cef_client_t::get_life_span_handler,
                    &cef_life_span_handler_t::on_before_popup, 0, opener.browser_arg(),
                    opener.frame_arg(), popup_id, &url_arg, &frame_name_arg, disposition,
                    webkit_navigation_action_is_user_gesture(action) ? 1 : 0, &features,
                    &window_info.get(), &client, &settings.get(), &extra_info,
                    &no_javascript_access);
  window_info.Settle();
  settings.Settle();
  auto popup_client = cef_impl::Ref<cef_client_t>::Adopt(client);
  // Extra info is for the page side, which has no use for it yet.
  cef_impl::Ref<cef_dictionary_value_t>::Adopt(extra_info);
  if (refused != 0) return nullptr;

  glib::Ref<WebKitWebView> view = context->NewView(settings.get(), web_view);
  WebKitWebView* made = view.get();
  BrowserSpec spec;
  spec.window_info = std::move(window_info);
  spec.settings = std::move(settings);
  spec.client = std::move(popup_client);
  spec.popup = true;
  spec.view = std::move(view);
  spec.opener_id = opener.identifier();
  spec.opener_window = opener.state().Read(&BrowserFacts::window);
  if (!OpenBrowser(std::move(spec))) {
    Tell(opener_client.get(), &cef_client_t::get_life_span_handler,
         &cef_life_span_handler_t::on_before_popup_aborted, opener.browser_arg(), popup_id);
    return nullptr;
  }
  return GTK_WIDGET(made);
}

// A popup in a window of its own takes the place and size the page asked for, and shows.
void ReadyToShow(WebKitWebView* web_view, gpointer data) {
  BrowserView& view = ViewOf(data);
  HWND window = view.window();
  if (GetParent(window) != nullptr) return;
  GdkRectangle asked{};
  webkit_window_properties_get_geometry(webkit_web_view_get_window_properties(web_view), &asked);
  if (asked.width > 0 && asked.height > 0) {
    SetWindowPos(window, nullptr, asked.x, asked.y, asked.width, asked.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(window, SW_SHOW);
}

}  // namespace

void ConnectPopupEvents(BrowserView& view) {
  view.Connect("create", G_CALLBACK(&CreatePopup));
  view.Connect("ready-to-show", G_CALLBACK(&ReadyToShow));
}

}  // namespace cef_webkit
