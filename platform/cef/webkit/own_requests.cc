/*
 * Carries one request across threads: LoadOwnRequest posts AskFirst to the IO thread, the
 * handler's decision returns through GoOnWhen to the GUI thread, and there Run starts the request
 * or Cancelled reports it. Show ends the path by loading the answer into the view or reporting its
 * error. Between these steps the browser is known only by its identifier and is looked up again,
 * since it may have closed meanwhile.
 */
#include "platform/cef/webkit/own_requests.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/cef/include/cef_load_handler.h"
#include "platform/cef/include/cef_thread.h"
#include "platform/cef/request.h"
#include "platform/cef/webkit/answer_once.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/cef_text.h"
#include "platform/cef/webkit/page_request.h"
#include "platform/cef/webkit/planned_request.h"
#include "platform/cef/webkit/posted_work.h"
#include "platform/cef/webkit/resource_request_handler.h"
#include "platform/cef/webkit/resource_requests.h"
#include "platform/cef/webkit/resource_response.h"
#include "platform/cef/webkit/text.h"
#include "platform/cef/webkit/web_context.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

// What shows an answer when it names no type.
constexpr char kDefaultType[] = "text/html";

// The handler stays empty until AskFirst fills it in. A request that reaches Run without that step
// is told to the load handler only, and only if it fails.
struct OwnRequest {
  int browser = 0;  // the identifier of the browser it is loaded into
  RequestScope scope;
  cef_impl::Ref<cef_request_t> request;
  cef_impl::Ref<cef_resource_request_handler_t> handler;  // none: nobody to tell
};

// The two UTF-16 strings are named locals because the arguments only borrow their characters,
// which must last until Tell returns.
void TellError(const OwnRequest& own, cef_errorcode_t error, const std::string& text,
               const std::string& url) {
  const std::u16string text16 = Utf16(text.c_str());
  const std::u16string url16 = Utf16(url.c_str());
  cef_string_t text_arg = Borrowed(text16);
  cef_string_t url_arg = Borrowed(url16);
  Tell(own.scope.client.get(), &cef_client_t::get_load_handler, &cef_load_handler_t::on_load_error,
       Give<cef_browser_t>{own.scope.browser.get()}, Give<cef_frame_t>{own.scope.frame.get()},
       error, &text_arg, &url_arg);
}

// GUI thread: the answer came.
void Show(const OwnRequest& own, RequestAnswer answer) {
  // The browser can close while the request runs; the answer is then dropped and no handler hears
  // of it.
  BrowserView* view = FindView(own.browser);
  if (view == nullptr) return;
  cef_impl::Ref<cef_response_t> response = ResponseOf(answer);
  cef_resource_request_handler_t* h = own.handler.get();
  // The answer's own error outranks the status passed in. The length told is that of the body
  // received, so an empty body gives 0.
  auto tell_complete = [&](cef_urlrequest_status_t status) {
    if (h == nullptr || h->on_resource_load_complete == nullptr) return;
    h->on_resource_load_complete(h, Give<cef_browser_t>{own.scope.browser.get()},
                                 Give<cef_frame_t>{own.scope.frame.get()},
                                 Give<cef_request_t>{own.request.get()},
                                 Give<cef_response_t>{response.get()},
                                 answer.error == ERR_NONE ? status : UR_FAILED,
                                 static_cast<int64_t>(answer.body.size()));
  };
  // Only the error decides here, not the HTTP status: an answer with ERR_NONE is shown whatever
  // its status says. On an error the resource handler hears the end first, then the load handler,
  // and the view keeps its page.
  if (answer.error != ERR_NONE) {
    tell_complete(UR_FAILED);
    TellError(own, answer.error, answer.error_text, answer.url);
    return;
  }
  if (h != nullptr && h->on_resource_response != nullptr) {
    // WebKit cannot send the request again: the answer is not used.
    h->on_resource_response(h, Give<cef_browser_t>{own.scope.browser.get()},
                            Give<cef_frame_t>{own.scope.frame.get()},
                            Give<cef_request_t>{own.request.get()},
                            Give<cef_response_t>{response.get()});
  }
  // The status and the expected address are noted before the load starts, so they are in place
  // when the load's signals arrive.
  view->load_steps().shown_status = answer.status;
  ExpectShownAnswer(view->web_view(), answer.url);
  // g_bytes_new copies the body, so WebKit can go on reading the bytes after `answer` is destroyed
  // at the end of this call.
  auto bytes = glib::Ref<GBytes>::Adopt(g_bytes_new(answer.body.data(), answer.body.size()));
  webkit_web_view_load_bytes(view->web_view(), bytes.get(),
                             answer.mime_type.empty() ? kDefaultType : answer.mime_type.c_str(),
                             answer.charset.empty() ? nullptr : answer.charset.c_str(),
                             answer.url.c_str());
  // Told once the bytes are handed to WebKit, which may still be loading the page from them.
  tell_complete(UR_SUCCESS);
}

// GUI thread: the request, as it is now, goes out.
void Run(OwnRequest own) {
  BrowserView* view = FindView(own.browser);
  WebContext* context = view != nullptr ? WebContextOf(view->web_view()) : nullptr;
  if (context == nullptr) return;
  // The plan is read from the request only now, so it includes what the handler changed in
  // on_before_resource_load.
  PlannedRequest planned = PlanRequest(own.request.get());
  // The runner gets this thread's main context for its answer, because Show touches the view and
  // must run on the GUI thread.
  context->runner().Start(std::move(planned), g_main_context_get_thread_default(),
                          [own = std::move(own)](RequestAnswer answer) {
                            Show(own, std::move(answer));
                          });
}

// Nothing was sent, so only the load handler is told. The address is read from the request as it
// stands now, which may differ from the one first asked for.
void Cancelled(const OwnRequest& own) {
  const std::string url = TakeUtf8(own.request.get()->get_url(own.request.get()));
  TellError(own, ERR_ABORTED, "the request was cancelled", url);
}

// Both the immediate answer and a later callback end here. The posted function is mutable so that
// it can move `own` on into Run.
void GoOnWhen(OwnRequest own, bool go_on) {
  gui::PostToGuiThread([own = std::move(own), go_on]() mutable {
    if (go_on) {
      Run(std::move(own));
    } else {
      Cancelled(own);
    }
  });
}

// IO thread: the handler sees the request before it leaves.
void AskFirst(OwnRequest own) {
  own.handler = ResourceRequestHandlerFor(own.scope, own.request.get(), true);
  cef_resource_request_handler_t* h = own.handler.get();
  // With no handler, or one that leaves this function unset, nobody can object and the request
  // goes on.
  if (h == nullptr || h->on_before_resource_load == nullptr) {
    GoOnWhen(std::move(own), true);
    return;
  }
  // A copy, not a move: the callback may answer long after this function has returned, while `own`
  // is still needed for the call below.
  auto held = std::make_shared<OwnRequest>(own);
  // An answer that holds a value lets the request go on; an empty one cancels it.
  cef_callback_t* callback = AnswerOnce<cef_callback_t>::Make(
      [held](std::optional<bool> go_on) { GoOnWhen(*held, go_on.has_value()); });
  // A second reference, because the handler receives one with the call and may release it before
  // returning, while the callback is used again below.
  auto kept = cef_impl::Ref<cef_callback_t>::Share(callback);
  const cef_return_value_t answer = h->on_before_resource_load(
      h, Give<cef_browser_t>{own.scope.browser.get()}, Give<cef_frame_t>{own.scope.frame.get()},
      Give<cef_request_t>{own.request.get()}, callback);
  if (answer == RV_CONTINUE_ASYNC) return;  // the callback answers
  // Answered now: the callback has nothing more to say.
  if (answer == RV_CONTINUE) {
    // Answering through the same callback keeps a single way to GoOnWhen for immediate and delayed
    // decisions.
    kept.get()->cont(kept.get());
  } else {
    kept.get()->cancel(kept.get());
  }
}

}  // namespace

void LoadOwnRequest(BrowserView& view, cef_impl::Ref<cef_request_t> request) {
  win32::CheckThread(gui::GuiThreadChecker());
  // Only a request still numbered 0 gets an identifier; one that already has a number keeps it
  // when loaded again.
  if (cef_impl::Request* ours = cef_impl::Request::Ours(request.get());
      ours != nullptr && request.get()->get_identifier(request.get()) == 0) {
    ours->SetIdentifier(NextRequestIdentifier());
  }
  OwnRequest own{view.identifier(), ScopeOf(view), std::move(request), {}};
  // Shared because either the posted work or the fallback moves the request out. When the work
  // cannot be posted, Run is called directly and no resource handler is asked.
  auto shared = std::make_shared<OwnRequest>(std::move(own));
  if (!PostWork(TID_IO, [shared] { AskFirst(std::move(*shared)); })) Run(std::move(*shared));
}

}  // namespace cef_webkit
