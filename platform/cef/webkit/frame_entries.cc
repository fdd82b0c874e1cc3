// The frames' table: loading, scripts, their text and source, the editing commands and process
// messages to their page. The main frame's own actions go through WebKit's view (a request it
// loads through the layer, own_requests.h); a subframe's, for which WebKit's view has no call, are
// done by the page side in that frame (its edit commands and page reads in the page side's own
// script world, scripts in the frame's main world), and what a subframe tells of itself comes
// from the frame table. DOM visits, script contexts and URL requests belong to the page side and
// the request layer: here they answer nothing and release what they were given.
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/cef/include/cef_dom.h"
#include "platform/cef/table_fill.h"
#include "platform/cef/webkit/browser_object.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/own_requests.h"
#include "platform/cef/webkit/page_link.h"
#include "platform/cef/webkit/page_side.h"
#include "platform/cef/webkit/page_text.h"
#include "platform/cef/webkit/sub_frame.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {
namespace {

using cef_page_messages::FrameAction;
using cef_page_messages::FrameCommand;

// A subframe's record; none for the main frame, a table not ours, or a frame that went.
std::optional<FrameRecord> SubRecord(const FrameTarget& target) {
  if (target.browser == nullptr || target.frame_id == 0) return std::nullopt;
  return target.browser->frames().Find(target.frame_id);
}

// Posts the action to the page side of a subframe; the visitor, if any, is visited once
// whatever becomes of the posted work (shared by its copies).
void ActInSubFrame(const FrameTarget& target, FrameAction action,
                   std::shared_ptr<OnceVisitor> visitor = nullptr) {
  action.frame_id = target.frame_id;
  target.browser->Post([action = std::move(action), visitor](BrowserView& view) {
    std::optional<OnceVisitor> once;
    if (visitor) once.emplace(visitor->Take());
    ActInFrame(view.web_view(), action, std::move(once));
  });
}

void Edit(cef_frame_t* t, const char* command, FrameCommand in_sub_frame) {
  const FrameTarget target = TargetOf(t);
  if (target.browser == nullptr) return;
  if (target.frame_id != 0) return ActInSubFrame(target, {.command = in_sub_frame});
  target.browser->Post([command](BrowserView& view) {
    webkit_web_view_execute_editing_command(view.web_view(), command);
  });
}

void VisitPage(cef_frame_t* t, cef_string_visitor_t* visitor,
               void (*visit)(WebKitWebView*, cef_impl::Ref<cef_string_visitor_t>),
               FrameCommand in_sub_frame) {
  auto once = std::make_shared<OnceVisitor>(cef_impl::Ref<cef_string_visitor_t>::Adopt(visitor));
  const FrameTarget target = TargetOf(t);
  if (target.browser == nullptr) return;
  if (target.frame_id != 0) return ActInSubFrame(target, {.command = in_sub_frame}, once);
  target.browser->Post([once, visit](BrowserView& view) { visit(view.web_view(), once->Take()); });
}

void LoadAddress(const FrameTarget& target, std::string url) {
  if (target.frame_id != 0) {
    return ActInSubFrame(target, {.command = FrameCommand::kLoadUrl, .text = std::move(url)});
  }
  target.browser->Post([url = std::move(url)](BrowserView& view) {
    webkit_web_view_load_uri(view.web_view(), url.c_str());
  });
}

struct FrameEntries {
  static int CEF_CALLBACK is_valid(cef_frame_t* t) {
    const FrameTarget target = TargetOf(t);
    if (target.browser == nullptr || !target.browser->state().Read(&BrowserFacts::valid)) return 0;
    return target.frame_id == 0 || SubRecord(target) ? 1 : 0;
  }
  static void CEF_CALLBACK undo(cef_frame_t* t) {
    Edit(t, WEBKIT_EDITING_COMMAND_UNDO, FrameCommand::kUndo);
  }
  static void CEF_CALLBACK redo(cef_frame_t* t) {
    Edit(t, WEBKIT_EDITING_COMMAND_REDO, FrameCommand::kRedo);
  }
  static void CEF_CALLBACK cut(cef_frame_t* t) {
    Edit(t, WEBKIT_EDITING_COMMAND_CUT, FrameCommand::kCut);
  }
  static void CEF_CALLBACK copy(cef_frame_t* t) {
    Edit(t, WEBKIT_EDITING_COMMAND_COPY, FrameCommand::kCopy);
  }
  static void CEF_CALLBACK paste(cef_frame_t* t) {
    Edit(t, WEBKIT_EDITING_COMMAND_PASTE, FrameCommand::kPaste);
  }
  static void CEF_CALLBACK paste_and_match_style(cef_frame_t* t) {
    Edit(t, WEBKIT_EDITING_COMMAND_PASTE_AS_PLAIN_TEXT, FrameCommand::kPasteAndMatchStyle);
  }
  static void CEF_CALLBACK del(cef_frame_t* t) { Edit(t, "Delete", FrameCommand::kDelete); }
  static void CEF_CALLBACK select_all(cef_frame_t* t) {
    Edit(t, WEBKIT_EDITING_COMMAND_SELECT_ALL, FrameCommand::kSelectAll);
  }
  // WebKitGTK has no source view of a page.
  static void CEF_CALLBACK view_source(cef_frame_t*) {}
  static void CEF_CALLBACK get_source(cef_frame_t* t, cef_string_visitor_t* visitor) {
    VisitPage(t, visitor, &VisitSource, FrameCommand::kGetSource);
  }
  static void CEF_CALLBACK get_text(cef_frame_t* t, cef_string_visitor_t* visitor) {
    VisitPage(t, visitor, &VisitText, FrameCommand::kGetText);
  }
  // A subframe can only be sent to an address: the request's method and body stay behind.
  static void CEF_CALLBACK load_request(cef_frame_t* t, cef_request_t* request) {
    auto held = cef_impl::Ref<cef_request_t>::Adopt(request);
    const FrameTarget target = TargetOf(t);
    if (target.browser == nullptr || !held) return;
    if (target.frame_id != 0) {
      cef_string_userfree_t url = held.get()->get_url(held.get());
      LoadAddress(target, Utf8(url));
      cef_string_userfree_utf16_free(url);
      return;
    }
    target.browser->Post([held](BrowserView& view) { LoadOwnRequest(view, held); });
  }
  static void CEF_CALLBACK load_url(cef_frame_t* t, const cef_string_t* url) {
    const FrameTarget target = TargetOf(t);
    if (target.browser != nullptr) LoadAddress(target, Utf8(url));
  }
  // WebKit takes no line number for a script.
  static void CEF_CALLBACK execute_java_script(cef_frame_t* t, const cef_string_t* code,
                                               const cef_string_t* script_url, int) {
    const FrameTarget target = TargetOf(t);
    if (target.browser == nullptr) return;
    if (target.frame_id != 0) {
      return ActInSubFrame(target, {.command = FrameCommand::kExecuteScript,
                                    .text = Utf8(code),
                                    .script_url = Utf8(script_url)});
    }
    target.browser->Post([code = Utf8(code), script_url = Utf8(script_url)](BrowserView& view) {
      webkit_web_view_evaluate_javascript(view.web_view(), code.c_str(),
                                          static_cast<gssize>(code.size()), nullptr,
                                          script_url.empty() ? nullptr : script_url.c_str(),
                                          nullptr, nullptr, nullptr);
    });
  }
  static int CEF_CALLBACK is_main(cef_frame_t* t) { return BrowserObject::Of(t) != nullptr; }
  // The page side cannot tell which of a page's frames has the focus: the main frame has it
  // whenever the browser has.
  static int CEF_CALLBACK is_focused(cef_frame_t* t) {
    return FactOf(t, &BrowserFacts::focused) ? 1 : 0;
  }
  // The main frame has no name.
  static cef_string_userfree_t CEF_CALLBACK get_name(cef_frame_t* t) {
    std::optional<FrameRecord> frame = SubRecord(TargetOf(t));
    return frame ? cef_impl::NewUserFree(cef_impl::FromUtf8(frame->name)) : nullptr;
  }
  static cef_string_userfree_t CEF_CALLBACK get_identifier(cef_frame_t* t) {
    const FrameTarget target = TargetOf(t);
    if (target.browser == nullptr) return nullptr;
    const std::uint64_t id =
        target.frame_id != 0 ? target.frame_id : target.browser->MainFrameIdentifier();
    return cef_impl::NewUserFree(cef_impl::FromUtf8(std::to_string(id)));
  }
  // A subframe whose parent the page side could not tell has none.
  static cef_frame_t* CEF_CALLBACK get_parent(cef_frame_t* t) {
    const FrameTarget target = TargetOf(t);
    std::optional<FrameRecord> frame = SubRecord(target);
    if (!frame || frame->parent_id == 0) return nullptr;
    return NewFrameReference(*target.browser, frame->parent_id);
  }
  static cef_string_userfree_t CEF_CALLBACK get_url(cef_frame_t* t) {
    const FrameTarget target = TargetOf(t);
    if (target.browser == nullptr) return nullptr;
    if (target.frame_id == 0) {
      return cef_impl::NewUserFree(target.browser->state().Read(&BrowserFacts::url));
    }
    std::optional<FrameRecord> frame = SubRecord(target);
    return frame ? cef_impl::NewUserFree(cef_impl::FromUtf8(frame->url)) : nullptr;
  }
  static cef_browser_t* CEF_CALLBACK get_browser(cef_frame_t* t) {
    const FrameTarget target = TargetOf(t);
    return target.browser != nullptr ? target.browser->NewBrowserReference() : nullptr;
  }
  static cef_v8context_t* CEF_CALLBACK get_v8_context(cef_frame_t*) { return nullptr; }
  static void CEF_CALLBACK visit_dom(cef_frame_t*, cef_domvisitor_t* visitor) {
    cef_impl::Ref<cef_domvisitor_t>::Adopt(visitor);
  }
  static cef_urlrequest_t* CEF_CALLBACK create_urlrequest(cef_frame_t*, cef_request_t* request,
                                                          cef_urlrequest_client_t* client) {
    cef_impl::Ref<cef_request_t>::Adopt(request);
    cef_impl::Ref<cef_urlrequest_client_t>::Adopt(client);
    return nullptr;
  }
  // Messages go to the page side's transport: the installed one, else the view's page link.
  static void CEF_CALLBACK send_process_message(cef_frame_t* t, cef_process_id_t target_process,
                                                cef_process_message_t* message) {
    auto held = std::make_shared<cef_impl::Ref<cef_process_message_t>>(
        cef_impl::Ref<cef_process_message_t>::Adopt(message));
    const FrameTarget target = TargetOf(t);
    if (target.browser == nullptr || target_process != PID_RENDERER || !*held) return;
    const std::uint64_t frame =
        target.frame_id != 0 ? target.frame_id : target.browser->MainFrameIdentifier();
    target.browser->Post([held, frame](BrowserView& view) {
      PageSideHooks hooks = CurrentPageSideHooks();
      if (hooks.send_process_message == nullptr) {
        SendToPage(view.web_view(), frame, std::move(*held));
        return;
      }
      hooks.send_process_message(view.web_view(), frame, held->Release());
    });
  }
};

}  // namespace

void FillFrameTable(cef_frame_t& table) {
  CEF_FILL_TABLE(table, FrameEntries, _cef_frame_t, CEF_FRAME_MEMBERS);
}

}  // namespace cef_webkit
