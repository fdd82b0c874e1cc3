// The main frame's table: loading, scripts, its text and source, the editing commands and
// process messages to its page; a request it loads goes out through the layer (own_requests.h).
// DOM visits, script contexts and URL requests belong to the page side and the request layer:
// here they answer nothing and release what they were given.
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "platform/cef/include/cef_dom.h"
#include "platform/cef/table_fill.h"
#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/own_requests.h"
#include "platform/cef/webkit/page_link.h"
#include "platform/cef/webkit/page_side.h"
#include "platform/cef/webkit/page_text.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

BrowserObject* Self(cef_frame_t* t) { return BrowserObject::Of(t); }

// The posted work keeps only the pointer, so `command` must outlive this call; the callers pass
// string literals.
void Edit(cef_frame_t* t, const char* command) {
  if (BrowserObject* self = Self(t)) {
    self->Post([command](BrowserView& view) {
      webkit_web_view_execute_editing_command(view.web_view(), command);
    });
  }
}

// Shared, so the copies of the posted work hold one visitor, visited once whatever becomes of
// the work.
void VisitPage(cef_frame_t* t, cef_string_visitor_t* visitor,
               void (*visit)(WebKitWebView*, cef_impl::Ref<cef_string_visitor_t>)) {
  // The visitor is adopted before the browser is looked up, so its reference is also given back
  // when there is no browser.
  auto once = std::make_shared<OnceVisitor>(cef_impl::Ref<cef_string_visitor_t>::Adopt(visitor));
  if (BrowserObject* self = Self(t)) {
    self->Post([once, visit](BrowserView& view) { visit(view.web_view(), once->Take()); });
  }
}

struct FrameEntries {
  // Answered from the cached state on the calling thread, without posting to the view.
  static int CEF_CALLBACK is_valid(cef_frame_t* t) {
    return FactOf(t, &BrowserFacts::valid) ? 1 : 0;
  }
  static void CEF_CALLBACK undo(cef_frame_t* t) { Edit(t, WEBKIT_EDITING_COMMAND_UNDO); }
  static void CEF_CALLBACK redo(cef_frame_t* t) { Edit(t, WEBKIT_EDITING_COMMAND_REDO); }
  static void CEF_CALLBACK cut(cef_frame_t* t) { Edit(t, WEBKIT_EDITING_COMMAND_CUT); }
  static void CEF_CALLBACK copy(cef_frame_t* t) { Edit(t, WEBKIT_EDITING_COMMAND_COPY); }
  static void CEF_CALLBACK paste(cef_frame_t* t) { Edit(t, WEBKIT_EDITING_COMMAND_PASTE); }
  static void CEF_CALLBACK paste_and_match_style(cef_frame_t* t) {
    Edit(t, WEBKIT_EDITING_COMMAND_PASTE_AS_PLAIN_TEXT);
  }
  // WebKitGTK defines no constant for this editing command, so it is given by name.
  static void CEF_CALLBACK del(cef_frame_t* t) { Edit(t, "Delete"); }
  static void CEF_CALLBACK select_all(cef_frame_t* t) { Edit(t, WEBKIT_EDITING_COMMAND_SELECT_ALL); }
  // WebKitGTK has no source view of a page.
  static void CEF_CALLBACK view_source(cef_frame_t*) {}
  static void CEF_CALLBACK get_source(cef_frame_t* t, cef_string_visitor_t* visitor) {
    VisitPage(t, visitor, &VisitSource);
  }
  static void CEF_CALLBACK get_text(cef_frame_t* t, cef_string_visitor_t* visitor) {
    VisitPage(t, visitor, &VisitText);
  }
  static void CEF_CALLBACK load_request(cef_frame_t* t, cef_request_t* request) {
    // Adopted before any check, so the early return releases the request too. The posted work
    // captures its own hold on it, which keeps the request alive until it has been loaded.
    auto held = cef_impl::Ref<cef_request_t>::Adopt(request);
    if (Self(t) == nullptr || !held) return;
    Self(t)->Post([held](BrowserView& view) { LoadOwnRequest(view, held); });
  }
  static void CEF_CALLBACK load_url(cef_frame_t* t, const cef_string_t* url) {
    if (Self(t) == nullptr) return;
    // The address is copied as UTF-8 here, because the caller's string may be gone by the time the
    // posted work runs.
    Self(t)->Post([url = Utf8(url)](BrowserView& view) {
      webkit_web_view_load_uri(view.web_view(), url.c_str());
    });
  }
  // WebKit takes no line number for a script.
  static void CEF_CALLBACK execute_java_script(cef_frame_t* t, const cef_string_t* code,
                                               const cef_string_t* script_url, int) {
    if (Self(t) == nullptr) return;
    // Both strings are converted before posting. The null world name runs the script in the page's
    // own world, where it sees the page's variables, and an empty script address is passed as
    // null, meaning none. Without a callback the script's result and errors are not reported to
    // the caller.
    Self(t)->Post([code = Utf8(code), script_url = Utf8(script_url)](BrowserView& view) {
      webkit_web_view_evaluate_javascript(view.web_view(), code.c_str(),
                                          static_cast<gssize>(code.size()), nullptr,
                                          script_url.empty() ? nullptr : script_url.c_str(),
                                          nullptr, nullptr, nullptr);
    });
  }
  // This table serves main frames only, so having a browser behind it is enough to answer 1.
  static int CEF_CALLBACK is_main(cef_frame_t* t) { return Self(t) != nullptr ? 1 : 0; }
  static int CEF_CALLBACK is_focused(cef_frame_t* t) {
    return FactOf(t, &BrowserFacts::focused) ? 1 : 0;
  }
  // The main frame has no name.
  static cef_string_userfree_t CEF_CALLBACK get_name(cef_frame_t*) { return nullptr; }
  static cef_string_userfree_t CEF_CALLBACK get_identifier(cef_frame_t* t) {
    // The string is newly allocated and the caller frees it; null means there is no browser behind
    // the frame.
    return Self(t) != nullptr ? cef_impl::NewUserFree(Self(t)->MainFrameIdentifierText()) : nullptr;
  }
  static cef_frame_t* CEF_CALLBACK get_parent(cef_frame_t*) { return nullptr; }
  static cef_string_userfree_t CEF_CALLBACK get_url(cef_frame_t* t) {
    // Reads the address kept in the cached state instead of asking WebKit, so the caller does not
    // wait for the view's thread.
    return Self(t) != nullptr ? cef_impl::NewUserFree(Self(t)->state().Read(&BrowserFacts::url))
                              : nullptr;
  }
  static cef_browser_t* CEF_CALLBACK get_browser(cef_frame_t* t) {
    // The reference returned is a new one, which the caller has to release.
    return Self(t) != nullptr ? Self(t)->NewBrowserReference() : nullptr;
  }
  static cef_v8context_t* CEF_CALLBACK get_v8_context(cef_frame_t*) { return nullptr; }
  static void CEF_CALLBACK visit_dom(cef_frame_t*, cef_domvisitor_t* visitor) {
    // The temporary takes over the caller's reference and drops it at the end of the statement, so
    // the visitor is released without being called.
    cef_impl::Ref<cef_domvisitor_t>::Adopt(visitor);
  }
  static cef_urlrequest_t* CEF_CALLBACK create_urlrequest(cef_frame_t*, cef_request_t* request,
                                                          cef_urlrequest_client_t* client) {
    // Both references are taken over and dropped at once; the null result tells the caller that no
    // request was started.
    cef_impl::Ref<cef_request_t>::Adopt(request);
    cef_impl::Ref<cef_urlrequest_client_t>::Adopt(client);
    return nullptr;
  }
  // Messages go to the page side's transport: the installed one, else the view's page link.
  static void CEF_CALLBACK send_process_message(cef_frame_t* t, cef_process_id_t target,
                                                cef_process_message_t* message) {
    // The message sits in a shared holder so that copies of the posted work refer to one
    // reference, which can be moved out when the work runs. Adopting it first also means that the
    // return below releases it.
    auto held = std::make_shared<cef_impl::Ref<cef_process_message_t>>(
        cef_impl::Ref<cef_process_message_t>::Adopt(message));
    BrowserObject* self = Self(t);
    // Only messages to the renderer are delivered; one for another process is dropped.
    if (self == nullptr || target != PID_RENDERER || !*held) return;
    // Read at the time of the call, so the message names the frame that was the main one then,
    // even if a navigation replaces it before the posted work runs.
    const std::uint64_t frame = self->MainFrameIdentifier();
    self->Post([held, frame](BrowserView& view) {
      // The hooks are looked up when the work runs, so a transport installed after the call is
      // still used.
      PageSideHooks hooks = CurrentPageSideHooks();
      if (hooks.send_process_message == nullptr) {
        SendToPage(view.web_view(), frame, std::move(*held));
        return;
      }
      // Release gives the reference to the hook, which becomes responsible for it; the holder is
      // left empty.
      hooks.send_process_message(view.web_view(), frame, held->Release());
    });
  }
};

}  // namespace

void FillFrameTable(cef_frame_t& table) {
  CEF_FILL_TABLE(table, FrameEntries, _cef_frame_t, CEF_FRAME_MEMBERS);
}

}  // namespace cef_webkit
