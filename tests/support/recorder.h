// A handler of every adapter's interface that writes "tag member" into a shared log for each call
// and answers what the test set for that member (0 otherwise). Tests override a method to look
// at its arguments.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "browser/control/client.h"
#include "browser/control/context_menu_handler.h"
#include "browser/control/display_handler.h"
#include "browser/control/download_handler.h"
#include "browser/control/find_handler.h"
#include "browser/control/focus_handler.h"
#include "browser/control/keyboard_handler.h"
#include "browser/control/life_span_handler.h"
#include "browser/control/load_handler.h"
#include "browser/control/request_handler.h"
#include "browser/control/resource_request_handler.h"

namespace control_test {

// The calls of every recorder of one test, in the order they came.
class CallLog {
 public:
  // Appends under the lock, so recorders called on different threads can share one log; the order
  // of the lines is the order in which the calls got the lock.
  void Add(std::string line) {
    std::scoped_lock lock(mutex_);
    lines_.push_back(std::move(line));
  }
  // Hands over the lines gathered so far and leaves the log empty in one locked step, so no line
  // is lost or returned twice. A second call right after the first gives an empty vector, which
  // lets a test check one step at a time.
  std::vector<std::string> Take() {
    std::scoped_lock lock(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// One object stands behind all eleven interfaces, so the same recorder can be registered with
// every adapter. A log line carries the tag and the member but not the adapter that made the call.
// Each override passes its own name to Note or NoteTable and ignores its arguments, so out
// parameters stay as the caller set them and callbacks are neither kept nor run.
class Recorder : public IFocusHandler,
                 public ILoadHandler,
                 public IDisplayHandler,
                 public IFindHandler,
                 public IKeyboardHandler,
                 public IContextMenuHandler,
                 public ILifeSpanHandler,
                 public IRequestHandler,
                 public IResourceRequestHandler,
                 public IDownloadHandler,
                 public IClientProcessMessageReceived {
 public:
  // The log is held by reference and must outlive the recorder.
  Recorder(std::string tag, CallLog& log) : tag_(std::move(tag)), log_(log) {}

  // What `member` answers from now on; a table answer hands CEF a new reference to it.
  void Answer(const std::string& member, std::int32_t answer) { answers_[member] = answer; }
  // Keeps the bare pointer and takes no reference, so the caller keeps the table alive for as long
  // as the member may be called. The type is lost here: the pointer must be to exactly the table
  // type that the member returns, since NoteTable casts it back unchecked. A later call for the
  // same member replaces the earlier table.
  void Hand(const std::string& member, void* table) { tables_[member] = table; }

  // Logs the call, then looks up the number set for it. With tag "A" and Answer("do_close", 1), a
  // call of do_close logs "A do_close" and returns 1; without that setting it logs the same line
  // and returns 0. The name given to Answer must match the string in the override exactly, as a
  // misspelt one is stored but never found.
  std::int32_t Note(const std::string& member) {
    log_.Add(tag_ + " " + member);
    // The map is read without a lock, so a test sets its answers before calls can arrive on
    // another thread. Using find rather than the index operator also keeps a lookup from adding
    // entries.
    auto found = answers_.find(member);
    return found != answers_.end() ? found->second : 0;
  }
  // The counterpart of Note for members that return a table. It calls Note for the log line only
  // and drops the number, so Answer has no effect on these members; Hand is what sets their
  // result.
  template <typename Table>
  CefRef<Table> NoteTable(const std::string& member) {
    Note(member);
    auto found = tables_.find(member);
    // Nothing was handed over for this member: the empty reference means no table.
    if (found == tables_.end()) return {};
    // Share adds a reference for the receiver on each call, so the same table can be handed out
    // repeatedly while the test keeps its own reference.
    return CefRef<Table>::Share(static_cast<Table*>(found->second));
  }

  // Here, as in the other void members, the number from Note is dropped: a value set through
  // Answer for such a member changes nothing.
  void on_take_focus(CEF_BrowserClass&, int) override { Note("on_take_focus"); }
  std::int32_t on_set_focus(CEF_BrowserClass&, cef_focus_source_t) override {
    return Note("on_set_focus");
  }
  void on_got_focus(CEF_BrowserClass&) override { Note("on_got_focus"); }

  void on_loading_state_change(CEF_BrowserClass&, int, int, int) override {
    Note("on_loading_state_change");
  }
  void on_load_start(CEF_BrowserClass&, CEF_FrameClass&, cef_transition_type_t) override {
    Note("on_load_start");
  }
  void on_load_end(CEF_BrowserClass&, CEF_FrameClass&, int) override { Note("on_load_end"); }
  void on_load_error(CEF_BrowserClass&, CEF_FrameClass&, cef_errorcode_t, const cef_string_t*,
                     const cef_string_t*) override {
    Note("on_load_error");
  }

  void on_address_change(CEF_BrowserClass&, CEF_FrameClass&, const cef_string_t*) override {
    Note("on_address_change");
  }
  void on_title_change(CEF_BrowserClass&, const cef_string_t*) override {
    Note("on_title_change");
  }
  void on_favicon_urlchange(CEF_BrowserClass&, cef_string_list_t) override {
    Note("on_favicon_urlchange");
  }
  void on_fullscreen_mode_change(CEF_BrowserClass&, int) override {
    Note("on_fullscreen_mode_change");
  }
  // The text is left as it came, whatever the answer; a test that wants to change it overrides
  // this.
  std::int32_t on_tooltip(CEF_BrowserClass&, cef_string_t*) override { return Note("on_tooltip"); }
  void on_status_message(CEF_BrowserClass&, const cef_string_t*) override {
    Note("on_status_message");
  }
  std::int32_t on_console_message(CEF_BrowserClass&, cef_log_severity_t, const cef_string_t*,
                                  const cef_string_t*, int) override {
    return Note("on_console_message");
  }
  std::int32_t on_auto_resize(CEF_BrowserClass&, const cef_size_t*) override {
    return Note("on_auto_resize");
  }
  void on_loading_progress_change(CEF_BrowserClass&, double) override {
    Note("on_loading_progress_change");
  }
  std::int32_t on_cursor_change(CEF_BrowserClass&, cef_cursor_handle_t, cef_cursor_type_t,
                                const cef_cursor_info_t*) override {
    return Note("on_cursor_change");
  }
  void on_media_access_change(CEF_BrowserClass&, int, int) override {
    Note("on_media_access_change");
  }

  void on_find_result(CEF_BrowserClass&, int, int, const cef_rect_t*, int, int) override {
    Note("on_find_result");
  }

  // The last parameter is an out flag that stays untouched, so only the returned number can carry
  // a decision.
  std::int32_t on_pre_key_event(CEF_BrowserClass&, cef_key_event_t&, cef_event_handle_t,
                                int*) override {
    return Note("on_pre_key_event");
  }
  std::int32_t on_key_event(CEF_BrowserClass&, cef_key_event_t&, cef_event_handle_t) override {
    return Note("on_key_event");
  }

  void on_before_context_menu(CEF_BrowserClass&, CEF_FrameClass&, cef_context_menu_params_t*,
                              CEF_MenuModelClass&) override {
    Note("on_before_context_menu");
  }
  // The callback is not continued or cancelled here. A test that answers nonzero, which in CEF
  // claims the menu for the handler, has to override this if it needs the callback completed.
  std::int32_t run_context_menu(CEF_BrowserClass&, CEF_FrameClass&, cef_context_menu_params_t*,
                                CEF_MenuModelClass&, cef_run_context_menu_callback_t*) override {
    return Note("run_context_menu");
  }
  std::int32_t on_context_menu_command(CEF_BrowserClass&, CEF_FrameClass&,
                                       cef_context_menu_params_t*, int,
                                       cef_event_flags_t) override {
    return Note("on_context_menu_command");
  }
  void on_context_menu_dismissed(CEF_BrowserClass&, CEF_FrameClass&) override {
    Note("on_context_menu_dismissed");
  }

  // Window info, client, settings and the out flag are left as they came, so the answer alone
  // decides about the popup.
  std::int32_t on_before_popup(CEF_BrowserClass&, CEF_FrameClass&, int, const cef_string_t*,
                               const cef_string_t*, cef_window_open_disposition_t, int,
                               const cef_popup_features_t*, cef_window_info_t*,
                               CEF_WrappedClientClass&, cef_browser_settings_t*,
                               CEF_DictionaryValueClass&, int*) override {
    return Note("on_before_popup");
  }
  void on_before_popup_aborted(CEF_BrowserClass&, int) override {
    Note("on_before_popup_aborted");
  }
  void on_after_created(CEF_BrowserClass&) override { Note("on_after_created"); }
  // In CEF a 0 from this member lets the normal close go on, and nonzero says that the application
  // handles the close itself; the unset answer is therefore the one that goes on.
  std::int32_t do_close(CEF_BrowserClass&) override { return Note("do_close"); }
  void on_before_close(CEF_BrowserClass&) override { Note("on_before_close"); }

  std::int32_t on_before_browse(CEF_BrowserClass&, CEF_FrameClass&, CEF_RequestClass&, int,
                                int) override {
    return Note("on_before_browse");
  }
  std::int32_t on_open_urlfrom_tab(CEF_BrowserClass&, CEF_FrameClass&, const cef_string_t*,
                                   cef_window_open_disposition_t, int) override {
    return Note("on_open_urlfrom_tab");
  }
  // A nonzero answer promises credentials through the callback, which this override does not call;
  // a test that needs them delivered supplies its own version.
  std::int32_t get_auth_credentials(CEF_BrowserClass&, const cef_string_t*, int,
                                    const cef_string_t*, int, const cef_string_t*,
                                    const cef_string_t*, CEF_AuthCallbackClass&) override {
    return Note("get_auth_credentials");
  }
  std::int32_t on_certificate_error(CEF_BrowserClass&, cef_errorcode_t, const cef_string_t*,
                                    cef_sslinfo_t*, CEF_CallbackClass&) override {
    return Note("on_certificate_error");
  }
  std::int32_t on_select_client_certificate(CEF_BrowserClass&, int, const cef_string_t*, int,
                                            std::size_t, cef_x509certificate_t* const*,
                                            cef_select_client_certificate_callback_t*) override {
    return Note("on_select_client_certificate");
  }
  void on_render_view_ready(CEF_BrowserClass&) override { Note("on_render_view_ready"); }
  void on_render_process_terminated(CEF_BrowserClass&, cef_termination_status_t, int,
                                    const cef_string_t*) override {
    Note("on_render_process_terminated");
  }

  // Returns the table given to Hand under this name, or an empty reference.
  CefRef<cef_cookie_access_filter_t> get_cookie_access_filter(CEF_BrowserClass&, CEF_FrameClass&,
                                                              CEF_RequestClass&) override {
    return NoteTable<cef_cookie_access_filter_t>("get_cookie_access_filter");
  }
  // The number is passed on as it is. In CEF's cef_return_value_t, 0 is RV_CANCEL and 1 is
  // RV_CONTINUE, so a test that means "continue" sets 1 rather than relying on the unset answer.
  std::int32_t on_before_resource_load(CEF_BrowserClass&, CEF_FrameClass&, CEF_RequestClass&,
                                       CEF_CallbackClass&) override {
    return Note("on_before_resource_load");
  }
  CefRef<cef_resource_handler_t> get_resource_handler(CEF_BrowserClass&, CEF_FrameClass&,
                                                      CEF_RequestClass&) override {
    return NoteTable<cef_resource_handler_t>("get_resource_handler");
  }
  void on_resource_redirect(CEF_BrowserClass&, CEF_FrameClass&, CEF_RequestClass&,
                            CEF_ResponseClass&, cef_string_t*) override {
    Note("on_resource_redirect");
  }
  std::int32_t on_resource_response(CEF_BrowserClass&, CEF_FrameClass&, CEF_RequestClass&,
                                    CEF_ResponseClass&) override {
    return Note("on_resource_response");
  }
  void on_resource_load_complete(CEF_BrowserClass&, CEF_FrameClass&, CEF_RequestClass&,
                                 CEF_ResponseClass&, cef_urlrequest_status_t,
                                 std::int64_t) override {
    Note("on_resource_load_complete");
  }
  // The out parameter that would allow the execution is not written, so the caller's initial value
  // stands.
  void on_protocol_execution(CEF_BrowserClass&, CEF_FrameClass&, CEF_RequestClass&,
                             int*) override {
    Note("on_protocol_execution");
  }

  std::int32_t can_download(CEF_BrowserClass&, Corvex&, Corvex&) override {
    return Note("can_download");
  }
  // The callback is not continued, so the recorder supplies no target path for the download.
  void on_before_download(CEF_BrowserClass&, CEF_DownloadItemClass&, Corvex&,
                          CEF_BeforeDownloadCallbackClass&) override {
    Note("on_before_download");
  }
  void on_download_updated(CEF_BrowserClass&, CEF_DownloadItemClass&,
                           CEF_DownloadItemCallbackClass&) override {
    Note("on_download_updated");
  }

  std::int32_t OnProcessMessageReceived(CEF_BrowserClass&, CEF_FrameClass&, cef_process_id_t,
                                        CEF_ProcessMessageClass&) override {
    return Note("OnProcessMessageReceived");
  }

 private:
  std::string tag_;
  // Shared with the other recorders of the test, which is what puts their calls into one sequence.
  CallLog& log_;
  // Both maps are keyed by the member's name as the overrides spell it. Entries stay until
  // replaced, and taking the log does not reset them.
  std::map<std::string, std::int32_t> answers_;
  std::map<std::string, void*> tables_;
};

// One adapter of every kind, with handlers A and B registered on each in that order. Holders go
// before what they hold: the client first, the request adapter before the resource adapter.
struct Adapters {
  // Registers pointers, not copies: what a test later sets on a or b applies to every adapter at
  // once. The outer loop runs over the handlers, so each adapter receives A before B.
  explicit Adapters(CallLog& log) : a("A", log), b("B", log) {
    for (Recorder* handler : {&a, &b}) {
      focus.AddHandler(handler);
      load.AddHandler(handler);
      display.AddHandler(handler);
      find.AddHandler(handler);
      keyboard.AddHandler(handler);
      contextMenu.AddHandler(handler);
      lifeSpan.AddHandler(handler);
      request.AddHandler(handler);
      resourceRequest.AddHandler(handler);
      download.AddHandler(handler);
      client.AddHandler(handler);
    }
  }
  // The order of these members matters because C++ destroys them in reverse. The client goes
  // first, the request adapter goes before the resource adapter declared above it, and the two
  // recorders go last, so no adapter is left pointing at a destroyed handler. Keep new adapters
  // below the recorders and above whatever holds them.
  Recorder a, b;
  CEF_FocusHandlerClass focus;
  CEF_LoadHandlerClass load;
  CEF_DisplayHandlerClass display;
  CEF_FindHandlerClass find;
  CEF_KeyboardHandlerClass keyboard;
  CEF_ContextMenuHandlerClass contextMenu;
  CEF_LifeSpanHandlerClass lifeSpan;
  CEF_ResourceRequestHandlerClass resourceRequest;
  CEF_RequestHandlerClass request;
  CEF_DownloadHandlerClass download;
  CEF_ClientClass client;
};

}  // namespace control_test
