// A browser's loads as the load handler hears them: the loading state, each load's start (at
// commit), its end with the main resource's HTTP status, and failures; an ended page process
// too.
#include <algorithm>
#include <utility>

#include "platform/cef/include/cef_load_handler.h"
#include "platform/cef/include/cef_request_handler.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/load_errors.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

// Tells the load handler when the loading state or the history moves changed.
void ReportLoadingState(BrowserView& view, bool loading) {
  WebKitWebView* web_view = view.web_view();
  // Held as 0 or 1 so that the same three values can be compared with the last report and passed
  // to the C callback.
  const int now[3] = {loading ? 1 : 0, webkit_web_view_can_go_back(web_view) ? 1 : 0,
                      webkit_web_view_can_go_forward(web_view) ? 1 : 0};
  view.state().Update([&](BrowserFacts& facts) {
    facts.loading = now[0] != 0;
    facts.can_go_back = now[1] != 0;
    facts.can_go_forward = now[2] != 0;
  });
  int* reported = view.load_steps().reported;
  // Load and history signals can both lead here with the same values; if {1, 0, 0} was reported
  // last, a second {1, 0, 0} stops here, with only the facts refreshed.
  if (std::equal(now, now + 3, reported)) return;
  // Stored before the handler is told, so a call back into this function from the handler compares
  // with the current values.
  std::copy(now, now + 3, reported);
  Tell(view.client().get(), &cef_client_t::get_load_handler,
       &cef_load_handler_t::on_loading_state_change, view.browser_arg(), now[0], now[1], now[2]);
}

// Gives 0 when there is no main resource or it has no response.
int MainResourceStatus(WebKitWebView* web_view) {
  WebKitWebResource* resource = webkit_web_view_get_main_resource(web_view);
  WebKitURIResponse* response = resource != nullptr ? webkit_web_resource_get_response(resource)
                                                    : nullptr;
  return response != nullptr ? static_cast<int>(webkit_uri_response_get_status_code(response)) : 0;
}

// Follows one load through its steps, with LoadSteps carrying the state between signals. A load
// that commits gets on_load_start and later on_load_end; one that finishes without a commit only
// changes the loading state.
void LoadChanged(WebKitWebView* web_view, WebKitLoadEvent event, gpointer data) {
  BrowserView& view = ViewOf(data);
  LoadSteps& steps = view.load_steps();
  switch (event) {
    case WEBKIT_LOAD_STARTED:
      steps.committed = false;
      steps.status = 0;
      ReportLoadingState(view, true);
      break;
    case WEBKIT_LOAD_REDIRECTED:
      break;
    case WEBKIT_LOAD_COMMITTED:
      steps.committed = true;
      steps.status = MainResourceStatus(web_view);
      // A shown_status other than 0 replaces the response's status for this one load: with 404 set
      // and a response of 200, status becomes 404 and shown_status goes back to 0.
      if (steps.shown_status != 0) steps.status = std::exchange(steps.shown_status, 0);
      view.state().Update([](BrowserFacts& facts) { facts.has_document = true; });
      Tell(view.client().get(), &cef_client_t::get_load_handler, &cef_load_handler_t::on_load_start,
           view.browser_arg(), view.frame_arg(), steps.transition);
      // The transition counts for one load; the next is TT_EXPLICIT unless it is set again before
      // its commit.
      steps.transition = TT_EXPLICIT;
      break;
    case WEBKIT_LOAD_FINISHED:
      if (steps.committed) {
        Tell(view.client().get(), &cef_client_t::get_load_handler,
             &cef_load_handler_t::on_load_end, view.browser_arg(), view.frame_arg(), steps.status);
      }
      // The end goes out before the change to not loading, and clearing the flag keeps a further
      // finish from sending a second end.
      steps.committed = false;
      ReportLoadingState(view, false);
      break;
  }
}

// Reported to the load handler only: WebKit shows no error page of its own.
gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, char* failing_uri, GError* error,
                    gpointer data) {
  // The loading state is left alone here, because WebKit follows a failure with
  // WEBKIT_LOAD_FINISHED and LoadChanged handles that.
  BrowserView& view = ViewOf(data);
  const std::u16string text = Utf16(error != nullptr ? error->message : nullptr);
  const std::u16string uri = Utf16(failing_uri);
  // The arguments borrow the text of the two strings above, which have to live until Tell returns.
  cef_string_t text_arg = Borrowed(text);
  cef_string_t uri_arg = Borrowed(uri);
  Tell(view.client().get(), &cef_client_t::get_load_handler, &cef_load_handler_t::on_load_error,
       view.browser_arg(), view.frame_arg(), ErrorCodeOf(error), &text_arg, &uri_arg);
  return TRUE;
}

struct Termination {
  WebKitWebProcessTerminationReason reason;
  cef_termination_status_t status;
  const char* text;
};

constexpr Termination kTerminations[] = {
    {WEBKIT_WEB_PROCESS_CRASHED, TS_PROCESS_CRASHED, "The page's process crashed."},
    {WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT, TS_PROCESS_OOM,
     "The page's process ran out of memory."},
    {WEBKIT_WEB_PROCESS_TERMINATED_BY_API, TS_PROCESS_WAS_KILLED, "The page's process was ended."},
};

// The page is gone: the loading ends with an error, and the request handler hears how the
// process ended. A reload starts a new process.
void ProcessTerminated(WebKitWebView* web_view, WebKitWebProcessTerminationReason reason,
                       gpointer data) {
  BrowserView& view = ViewOf(data);
  // Used as it stands for a reason without a row in kTerminations.
  Termination how{reason, TS_ABNORMAL_TERMINATION, "The page's process ended."};
  for (const Termination& row : kTerminations) {
    if (row.reason == reason) how = row;
  }
  // A finish signal that still arrives for this load then sends no on_load_end.
  view.load_steps().committed = false;
  view.state().Update([](BrowserFacts& facts) { facts.has_document = false; });
  ReportLoadingState(view, false);
  const std::u16string text = Utf16(how.text);
  const std::u16string uri = Utf16(webkit_web_view_get_uri(web_view));
  cef_string_t text_arg = Borrowed(text);
  cef_string_t uri_arg = Borrowed(uri);
  Tell(view.client().get(), &cef_client_t::get_load_handler, &cef_load_handler_t::on_load_error,
       view.browser_arg(), view.frame_arg(), ERR_FAILED, &text_arg, &uri_arg);
  Tell(view.client().get(), &cef_client_t::get_request_handler,
       &cef_request_handler_t::on_render_process_terminated, view.browser_arg(), how.status, 0,
       &text_arg);
  view.PageProcessEnded();
}

// The back and forward moves can change without a load step, so the list's own signal reports them
// too, with the loading state asked from WebKit.
void HistoryChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer data) {
  BrowserView& view = ViewOf(data);
  ReportLoadingState(view, webkit_web_view_is_loading(view.web_view()) != FALSE);
}

}  // namespace

void ConnectLoadEvents(BrowserView& view) {
  view.Connect("load-changed", G_CALLBACK(&LoadChanged));
  view.Connect("load-failed", G_CALLBACK(&LoadFailed));
  view.Connect("web-process-terminated", G_CALLBACK(&ProcessTerminated));
  // This signal belongs to the back-forward list, not to the web view, so the list is passed as
  // the object to connect to.
  view.Connect("changed", G_CALLBACK(&HistoryChanged),
               webkit_web_view_get_back_forward_list(view.web_view()));
}

}  // namespace cef_webkit
