// The host table: closing, focus, the window, the client, and what a windowed browser over
// WebKit has no use for; zoom, find, printing, downloads and the developer tools come from their
// own files (host_parts.h). Members served by later parts of the browser side (request contexts)
// answer their neutral value meanwhile, and every object handed to them is released.
#include <webkit2/webkit2.h>

#include <gtk/gtk.h>

#include <type_traits>

#include "platform/cef/include/cef_focus_handler.h"
#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/host_parts.h"
#include "platform/cef/webkit/request_context.h"

namespace cef_webkit {
namespace {

BrowserObject* Self(cef_browser_host_t* t) { return BrowserObject::Of(t); }

// An entry that does nothing and answers 0.
template <typename F>
struct Neutral;
// Matches the member's function pointer type and takes its result and parameters from it, so each
// entry gets exactly the signature its slot needs.
template <typename R, typename... A>
struct Neutral<R (*)(A...)> {
  // The arguments are ignored, and references among them are not released. A member that is handed
  // a counted object therefore needs an entry of its own that calls Drop.
  static R CEF_CALLBACK Entry(A...) {
    // A void entry has nothing to return; for the others R{} is zero, a null pointer or the enum's
    // zero value.
    if constexpr (!std::is_void_v<R>) return R{};
  }
};
template <typename F>
void SetNeutral(F& member) {
  member = &Neutral<F>::Entry;
}

// Releases a reference the caller handed over: the temporary adopts it and gives it back at the
// end of the statement. Null is passed for objects the caller left out.
template <typename T>
void Drop(T* object) {
  cef_impl::Ref<T>::Adopt(object);
}

void RequestClose(cef_browser_host_t* t, bool force) {
  BrowserObject* self = Self(t);
  if (self == nullptr) return;
  // Marked on the calling thread, before the work is posted, so that a try_close_browser right
  // afterwards already sees the close under way. Copying `valid` keeps a browser that is already
  // closed from being marked as closing.
  self->state().Update([](BrowserFacts& facts) { facts.close_pending = facts.valid; });
  self->Post([force](BrowserView& view) { view.RequestClose(force); });
}

// Focus is asked of the focus handler first; taking it away leaves the window with none.
void SetFocus(BrowserView& view, bool focus) {
  GtkWidget* widget = GTK_WIDGET(view.web_view());
  if (!focus) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    // The toplevel is the widget's topmost ancestor, which is not a window while the view is
    // outside one, hence the type check. Focus is cleared only if the view holds it, so that
    // another widget in the same window does not lose it.
    if (GTK_IS_WINDOW(top) && gtk_widget_has_focus(widget)) gtk_window_set_focus(GTK_WINDOW(top), nullptr);
    return;
  }
  // The neutral value 0 means not refused, so the view takes the focus when there is no client, no
  // focus handler or no on_set_focus.
  int refused = Ask(view.client().get(), &cef_client_t::get_focus_handler,
                    &cef_focus_handler_t::on_set_focus, 0, view.browser_arg(),
                    FOCUS_SOURCE_SYSTEM);
  if (refused == 0) gtk_widget_grab_focus(widget);
}

struct HostEntries {
  static cef_browser_t* CEF_CALLBACK get_browser(cef_browser_host_t* t) {
    return Self(t) != nullptr ? Self(t)->NewBrowserReference() : nullptr;
  }
  static void CEF_CALLBACK close_browser(cef_browser_host_t* t, int force_close) {
    RequestClose(t, force_close != 0);
  }
  // 1: the browser closed, or its page agreed to close; 0: a close is under way (started now
  // if none was).
  static int CEF_CALLBACK try_close_browser(cef_browser_host_t* t) {
    BrowserObject* self = Self(t);
    if (self == nullptr) return 1;
    // One copy of the facts is taken, so the three flags below are judged from the same moment.
    BrowserFacts facts = self->state().Facts();
    // A browser that is gone counts as closed, here and in the check above, so a caller that
    // repeats this call until it answers 1 comes to an end.
    if (!facts.valid || facts.ready_to_be_closed) return 1;
    // The first call posts an unforced close and answers 0. A second call finds close_pending set
    // and answers 0 without posting another.
    if (!facts.close_pending) RequestClose(t, false);
    return 0;
  }
  static int CEF_CALLBACK is_ready_to_be_closed(cef_browser_host_t* t) {
    return FactOf(t, &BrowserFacts::ready_to_be_closed);
  }
  static void CEF_CALLBACK set_focus(cef_browser_host_t* t, int focus) {
    // Only the request is posted; the focus handler is asked when the work runs on the view.
    if (Self(t) != nullptr) Self(t)->Post([focus](BrowserView& view) { SetFocus(view, focus != 0); });
  }
  static cef_window_handle_t CEF_CALLBACK get_window_handle(cef_browser_host_t* t) {
    // This and the similar getters below read the cached state, so they answer at once and do not
    // reach into GTK from the calling thread.
    return FactOf(t, &BrowserFacts::window);
  }
  static cef_window_handle_t CEF_CALLBACK get_opener_window_handle(cef_browser_host_t* t) {
    return FactOf(t, &BrowserFacts::opener_window);
  }
  static int CEF_CALLBACK get_opener_identifier(cef_browser_host_t* t) {
    return FactOf(t, &BrowserFacts::opener_id);
  }
  static cef_client_t* CEF_CALLBACK get_client(cef_browser_host_t* t) {
    // The caller receives a reference of its own and has to release it.
    return Self(t) != nullptr ? Self(t)->state().Client().NewReference() : nullptr;
  }
  static void CEF_CALLBACK run_file_dialog(cef_browser_host_t*, cef_file_dialog_mode_t,
                                           const cef_string_t*, const cef_string_t*,
                                           cef_string_list_t,
                                           cef_run_file_dialog_callback_t* callback) {
    // The callback is released without being called, so the caller gets no answer through it and
    // no dialog opens.
    Drop(callback);
  }
  static void CEF_CALLBACK download_image(cef_browser_host_t*, const cef_string_t*, int, uint32_t,
                                          int, cef_download_image_callback_t* callback) {
    Drop(callback);
  }
  static int CEF_CALLBACK execute_dev_tools_method(cef_browser_host_t*, int, const cef_string_t*,
                                                   cef_dictionary_value_t* params) {
    // The parameters are released, and 0 tells the caller that the method was not submitted.
    Drop(params);
    return 0;
  }
  static cef_registration_t* CEF_CALLBACK add_dev_tools_message_observer(
      cef_browser_host_t*, cef_dev_tools_message_observer_t* observer) {
    // The observer is not kept, so it receives no messages; the null registration says so.
    Drop(observer);
    return nullptr;
  }
  static void CEF_CALLBACK get_navigation_entries(cef_browser_host_t*,
                                                  cef_navigation_entry_visitor_t* visitor, int) {
    Drop(visitor);
  }
  static void CEF_CALLBACK drag_target_drag_enter(cef_browser_host_t*, cef_drag_data_t* drag_data,
                                                  const cef_mouse_event_t*,
                                                  cef_drag_operations_mask_t) {
    Drop(drag_data);
  }
  static void CEF_CALLBACK set_audio_muted(cef_browser_host_t* t, int mute) {
    BrowserObject* self = Self(t);
    if (self == nullptr) return;
    // The flag is set before the work is posted, so is_audio_muted gives the new answer
    // immediately, even though WebKit is told later.
    self->state().Update([&](BrowserFacts& facts) { facts.audio_muted = mute != 0; });
    self->Post([mute](BrowserView& view) { webkit_web_view_set_is_muted(view.web_view(), mute != 0); });
  }
  static int CEF_CALLBACK is_audio_muted(cef_browser_host_t* t) {
    return FactOf(t, &BrowserFacts::audio_muted);
  }
  static int CEF_CALLBACK is_fullscreen(cef_browser_host_t* t) {
    return FactOf(t, &BrowserFacts::fullscreen);
  }
  static void CEF_CALLBACK exit_fullscreen(cef_browser_host_t* t, int) {
    if (Self(t) == nullptr) return;
    Self(t)->Post([](BrowserView& view) {
      // The script first checks that an element is fullscreen, because exitFullscreen rejects its
      // promise when there is none. It runs in its own script world, apart from the page's
      // variables.
      webkit_web_view_evaluate_javascript(
          view.web_view(), "document.fullscreenElement && document.exitFullscreen()", -1,
          "orvalt-fullscreen", nullptr, nullptr, nullptr, nullptr);
    });
  }
  static int CEF_CALLBACK is_render_process_unresponsive(cef_browser_host_t* t) {
    return FactOf(t, &BrowserFacts::unresponsive);
  }
  static cef_request_context_t* CEF_CALLBACK get_request_context(cef_browser_host_t* t) {
    // Browsers share the global context, so this does not depend on which one is asked. Release
    // passes the reference on to the caller.
    return Self(t) != nullptr ? GlobalRequestContext().Release() : nullptr;
  }
  static cef_runtime_style_t CEF_CALLBACK get_runtime_style(cef_browser_host_t* t) {
    return FactOf(t, &BrowserFacts::runtime_style);
  }
};

}  // namespace

void FillHostTable(cef_browser_host_t& table) {
  // Everything first answers nothing; the members that do work replace that below.
#define ORVALT_NEUTRAL_MEMBER(Tag, Result, name, ...) SetNeutral(table.name);
  // Expands to one SetNeutral call for each member in the list, so a member without an entry of
  // its own can still be called instead of being a null pointer. This has to stay ahead of the
  // assignments, which it would otherwise undo.
  CEF_BROWSER_HOST_MEMBERS(ORVALT_NEUTRAL_MEMBER, _cef_browser_host_t)
#undef ORVALT_NEUTRAL_MEMBER
  table.get_browser = &HostEntries::get_browser;
  table.close_browser = &HostEntries::close_browser;
  table.try_close_browser = &HostEntries::try_close_browser;
  table.is_ready_to_be_closed = &HostEntries::is_ready_to_be_closed;
  table.set_focus = &HostEntries::set_focus;
  table.get_window_handle = &HostEntries::get_window_handle;
  table.get_opener_window_handle = &HostEntries::get_opener_window_handle;
  table.get_opener_identifier = &HostEntries::get_opener_identifier;
  table.get_client = &HostEntries::get_client;
  table.run_file_dialog = &HostEntries::run_file_dialog;
  table.download_image = &HostEntries::download_image;
  table.execute_dev_tools_method = &HostEntries::execute_dev_tools_method;
  table.add_dev_tools_message_observer = &HostEntries::add_dev_tools_message_observer;
  table.get_navigation_entries = &HostEntries::get_navigation_entries;
  table.drag_target_drag_enter = &HostEntries::drag_target_drag_enter;
  table.set_audio_muted = &HostEntries::set_audio_muted;
  table.is_audio_muted = &HostEntries::is_audio_muted;
  table.is_fullscreen = &HostEntries::is_fullscreen;
  table.exit_fullscreen = &HostEntries::exit_fullscreen;
  table.is_render_process_unresponsive = &HostEntries::is_render_process_unresponsive;
  table.get_request_context = &HostEntries::get_request_context;
  table.get_runtime_style = &HostEntries::get_runtime_style;
  // These fill their members in the same table, for example find and stop_finding in
  // FillFindMembers. They too must run after the neutral pass, or their entries would be replaced
  // by ones that do nothing.
  FillZoomMembers(table);
  FillFindMembers(table);
  FillPrintMembers(table);
  FillDownloadMembers(table);
  FillDevToolsMembers(table);
}

}  // namespace cef_webkit
