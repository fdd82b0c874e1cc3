/*
 * Turns the host's find and stop_finding calls into operations on WebKit's find controller, and
 * the controller's signals into on_find_result calls. The table entries copy their arguments and
 * post the work to the view. There FindInPage either starts a search or steps within the current
 * one. The answers arrive later as signals, and each passes through the view's FindMatches, which
 * works out the numbers to report. ConnectFindEvents has to run before a search for its answers to
 * be heard.
 */
#include "platform/cef/webkit/find_in_page.h"

#include <webkit2/webkit2.h>

#include <algorithm>

#include "platform/cef/include/cef_find_handler.h"
#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/host_parts.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

// WebKit counts and highlights at most this many matches.
constexpr guint kMaxMatches = 10000;

WebKitFindController* ControllerOf(BrowserView& view) {
  return webkit_web_view_get_find_controller(view.web_view());
}

// WebKit answers a count above the limit with G_MAXUINT.
unsigned Counted(guint count) { return std::min(count, kMaxMatches); }

// The selection rectangle is not reported: WebKit does not say where the match is.
void Report(BrowserView& view, const FindReport& report) {
  const cef_rect_t selection{};
  Tell(view.client().get(), &cef_client_t::get_find_handler, &cef_find_handler_t::on_find_result,
       view.browser_arg(), report.identifier, report.count, &selection, report.active,
       report.final ? 1 : 0);
}

void FoundText(WebKitFindController*, guint match_count, gpointer data) {
  BrowserView& view = ViewOf(data);
  Report(view, view.find().matches.Found(Counted(match_count)));
}

void FailedToFindText(WebKitFindController*, gpointer data) {
  BrowserView& view = ViewOf(data);
  Report(view, view.find().matches.Failed());
}

void CountedMatches(WebKitFindController*, guint match_count, gpointer data) {
  BrowserView& view = ViewOf(data);
  // A page with 12000 matches arrives as G_MAXUINT and is recorded as 10000.
  Report(view, view.find().matches.Counted(Counted(match_count)));
}

struct FindEntries {
  static void CEF_CALLBACK find(cef_browser_host_t* t, const cef_string_t* search_text,
                                int forward, int match_case, int find_next) {
    BrowserObject* self = BrowserObject::Of(t);
    if (self == nullptr) return;
    // The text is converted before posting, because the caller's string need not outlive this
    // call.
    self->Post([text = Utf8(search_text), forward, match_case, find_next](BrowserView& view) {
      FindInPage(view, text, forward != 0, match_case != 0, find_next != 0);
    });
  }
  static void CEF_CALLBACK stop_finding(cef_browser_host_t* t, int clear_selection) {
    BrowserObject* self = BrowserObject::Of(t);
    if (self == nullptr) return;
    self->Post([clear_selection](BrowserView& view) { StopFinding(view, clear_selection != 0); });
  }
};

}  // namespace

void FindInPage(BrowserView& view, const std::string& text, bool forward, bool match_case,
                bool find_next) {
  // Returns before Asked, so an empty text uses up no identifier, gets no result and leaves the
  // current search as it was.
  if (text.empty()) return;
  FindSession& session = view.find();
  const bool same = text == session.text && match_case == session.match_case;
  // A changed text or case makes this a new search even when the caller asked for the next match.
  // The comparison has to come before the session's values are overwritten below.
  session.matches.Asked(find_next && same, forward);
  WebKitFindController* controller = ControllerOf(view);
  if (!session.matches.new_search()) {
    forward ? webkit_find_controller_search_next(controller)
            : webkit_find_controller_search_previous(controller);
    return;
  }
  session.text = text;
  session.match_case = match_case;
  guint32 options = WEBKIT_FIND_OPTIONS_WRAP_AROUND;
  if (!match_case) options |= WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE;
  if (!forward) options |= WEBKIT_FIND_OPTIONS_BACKWARDS;
  // Counting and searching are separate requests to WebKit. FindMatches accepts their answers in
  // either order and marks the later one final.
  webkit_find_controller_count_matches(controller, text.c_str(), options, kMaxMatches);
  webkit_find_controller_search(controller, text.c_str(), options, kMaxMatches);
}

void StopFinding(BrowserView& view, bool clear_selection) {
  FindSession& session = view.find();
  session.matches.Stop();
  // With the stored text empty, no later find can pass for a continuation, since FindInPage
  // refuses empty text.
  session.text.clear();
  webkit_find_controller_search_finish(ControllerOf(view));
  if (clear_selection) {
    // Runs in a script world of its own, so a getSelection redefined by the page is not the one
    // called. No callback is given, so the outcome is ignored.
    webkit_web_view_evaluate_javascript(view.web_view(), "getSelection().removeAllRanges()", -1,
                                        "orvalt-find", nullptr, nullptr, nullptr, nullptr);
  }
}

void ConnectFindEvents(BrowserView& view) {
  // These signals come from the find controller and not from the web view, so it is named as the
  // object to connect to.
  gpointer controller = ControllerOf(view);
  view.Connect("found-text", G_CALLBACK(&FoundText), controller);
  view.Connect("failed-to-find-text", G_CALLBACK(&FailedToFindText), controller);
  view.Connect("counted-matches", G_CALLBACK(&CountedMatches), controller);
}

void FillFindMembers(cef_browser_host_t& table) {
  table.find = &FindEntries::find;
  table.stop_finding = &FindEntries::stop_finding;
}

}  // namespace cef_webkit
