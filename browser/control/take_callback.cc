// TakeCallback: the table of callback codes, each with its event method, what the caller gets
// back, whether the argument object goes after the event, and the line traced before it.
#include <array>
#include <string>
#include <type_traits>

#include "browser/control/cef_class.h"

namespace {

// Decides what TakeCallback writes into the caller's `result` once the row's handler has run.
enum class Answer {
  kNone,   // the caller's 0 stands
  kOne,    // 1
  kEvent,  // the event's answer
};

using Run = LRESULT (*)(CEF_Class&, CEF_EA_BaseEventArgsClass*);

struct CallbackRow {
  int code;
  Run run;
  Answer answer;
  bool freed;
  std::string_view trace;
};

// Takes the argument class from an event method's signature, so a table row needs to name only the
// method. A method takes one argument by reference or none; another shape does not compile, as
// this primary template has no body.
template <typename Event>
struct EventOf;
template <typename R, typename Args>
struct EventOf<R (CEF_Class::*)(Args&)> {
  using Arguments = Args;
};
template <typename R>
struct EventOf<R (CEF_Class::*)()> {
  using Arguments = void;
};

template <typename R>
LRESULT AsResult(R answer) {
  // A resource handler travels to the caller as a pointer inside the LRESULT. Release hands the
  // pointer out of the CefRef, because `answer` itself is destroyed on return.
  if constexpr (std::is_same_v<R, CefRef<cef_resource_handler_t>>) {
    return reinterpret_cast<LRESULT>(answer.Release());
  } else {
    return static_cast<LRESULT>(answer);
  }
}

// Calls the event method with the argument object as its class; an object of another class
// (or none where one is needed) calls nothing.
template <auto Event>
LRESULT Call(CEF_Class& control, CEF_EA_BaseEventArgsClass* arguments) {
  using Arguments = typename EventOf<decltype(Event)>::Arguments;
  // An event without parameters ignores the argument object, even when one was passed.
  if constexpr (std::is_void_v<Arguments>) {
    // A void call has no value to give to AsResult, so such an event answers 0.
    if constexpr (std::is_void_v<decltype((control.*Event)())>) {
      (control.*Event)();
      return 0;
    } else {
      return AsResult((control.*Event)());
    }
  } else {
    // The cast gives null both for a null pointer and for an object of another class, so one test
    // covers both. TakeCallback still applies the row afterwards: a kOne row sets 1, a kEvent row
    // sets 0, and a `freed` row deletes the object.
    auto* args = dynamic_cast<Arguments*>(arguments);
    if (args == nullptr) return 0;
    if constexpr (std::is_void_v<decltype((control.*Event)(*args))>) {
      (control.*Event)(*args);
      return 0;
    } else {
      return AsResult((control.*Event)(*args));
    }
  }
}

// The rows with more than one step.
LRESULT BrowserCreated(CEF_Class& control, CEF_EA_BaseEventArgsClass*) {
  // The pending address is loaded before the event, so code run by OnBrowserCreated finds that
  // step already done.
  control.LoadPendingUrl();
  control.OnBrowserCreated();
  return 0;
}

// Needs its own handler because it logs a second line after the event, while the table's trace is
// written only before it.
LRESULT BeforeClose(CEF_Class& control, CEF_EA_BaseEventArgsClass*) {
  control.OnBeforeClose();
  control.Log("invoke, after on before close");
  return 0;
}

// Serves both the script and the DOM callbacks: the template arguments name the field that holds
// the reply and the two event methods. Error 0 leads to the response event; another value leads to
// the failure event, with the error code and its message.
template <typename Args, typename Reply, Reply* Args::*kReply,
          void (CEF_Class::*kResponse)(std::int32_t, Reply&),
          void (CEF_Class::*kFailure)(std::int32_t, std::int32_t, std::string_view, Reply&)>
LRESULT PageReply(CEF_Class& control, CEF_EA_BaseEventArgsClass* arguments) {
  auto* args = dynamic_cast<Args*>(arguments);
  // An argument object that carries no reply raises neither event.
  if (args == nullptr || args->*kReply == nullptr) return 0;
  Reply& reply = *(args->*kReply);
  if (reply.GetError() == 0) {
    (control.*kResponse)(reply.GetID(), reply);
  } else {
    (control.*kFailure)(reply.GetID(), reply.GetError(), reply.GetErrorMessage(), reply);
  }
  return 0;
}

// Only credentials that reached CEF let the request wait for them.
LRESULT AuthCredentials(CEF_Class& control, CEF_EA_BaseEventArgsClass* arguments) {
  auto* args = dynamic_cast<CEF_EA_GetAuthCredentialsEventArgsClass*>(arguments);
  if (args == nullptr) return 0;
  const std::int32_t answer = control.GetAuthCredentials(*args);
  // Continued is read only after the event has run. An answer of 1 with Continued at 0 becomes 0,
  // so the caller is not told to wait.
  return args->Continued != 0 ? answer : 0;
}

LRESULT PageQuery(CEF_Class& control, CEF_EA_BaseEventArgsClass* arguments) {
  auto* args = dynamic_cast<CEF_EA_GXQueryEventArgsClass*>(arguments);
  if (args == nullptr) return 0;
  // The order matters: the event reads the parameters parsed from this query, and the returns are
  // emptied first so that Records() afterwards reflects this query and not an earlier one. With no
  // records and an answer of 0, nothing is sent from here.
  control.ParseParameters(*args);
  control.FreeReturns();
  const std::int32_t answer = control.OnGXQuery(*args);
  // A refusal is answered without values too: the page's fail function would wait for ever.
  if (control.Returns->Records() > 0 || answer != 0) control.SendReturns(answer, *args);
  return answer;
}

LRESULT PDFPrintFinished(CEF_Class& control, CEF_EA_BaseEventArgsClass* arguments) {
  auto* args = dynamic_cast<CEF_EA_PDFPrintFinishedEventArgsClass*>(arguments);
  if (args == nullptr) return 0;
  // The event runs before the stored callback is given up, so the callback's queue entry still
  // exists during it.
  control.OnPDFPrintFinished(*args);
  runtime::Queue<CEF_PrintPDFCallbackQType>& prints = *control.PrintPDFCallbacks;
  // Queue rows count from 1, and Get brings row n into Buffer. With ids 4, 7 and 9 and a finished
  // id 7, row 2 is deleted and 4 and 9 stay. An unknown id leaves the queue unchanged.
  for (std::int32_t n = 1; n <= prints.Records(); ++n) {
    prints.Get(n);
    if (prints.Buffer.CallbackId != args->GetCallbackId()) continue;
    if (prints.Buffer.Callback != nullptr) {
      prints.Buffer.Callback->ReleaseAndDisposeWhenNoLongerReferenced();
    }
    // Deleting moves the later rows down and lowers Records(), so the loop ends here instead of
    // counting on. Only the first row with the id is removed.
    prints.Delete(n);
    break;
  }
  return 0;
}

using C = CEF_Class;
constexpr Answer kNone = Answer::kNone, kOne = Answer::kOne, kEvent = Answer::kEvent;

// TakeCallback indexes this table directly, so the position of a row is part of its meaning: code
// 1 is at index 0. Add a new code at the place its number demands. For a kNone row the handler's
// return value is dropped, and an empty trace logs nothing. Where `freed` is false, the argument
// object is not deleted by TakeCallback.
constexpr CallbackRow kRows[] = {
    {kCodeBrowserCreated, &BrowserCreated, kOne, false, ""},
    {kCodeAddressChange, &Call<&C::OnAddressChange>, kOne, true, "taking on address change"},
    {kCodeLoadingStateChange, &Call<&C::OnLoadingStateChange>, kOne, true,
     "taking on loading state."},
    {kCodeBeforeClose, &BeforeClose, kNone, false, "invoke, on before close"},
    {kCodeTitleChange, &Call<&C::OnTitleChange>, kOne, true, "take on title change"},
    {kCodeBeforeBrowse, &Call<&C::OnBeforeBrowse>, kEvent, true, "take on before browse"},
    {kCodeDoClose, &Call<&C::DoClose>, kEvent, false, "take do close"},
    {kCodeVisit, &Call<&C::Done>, kNone, true, "on done"},
    {kCodeSetFocus, &Call<&C::OnSetFocus>, kEvent, true, "On set focus"},
    {kCodeConsoleMessage, &Call<&C::OnConsoleMessage>, kEvent, true, "On console message"},
    {kCodeBeforePopup, &Call<&C::OnBeforePopup>, kEvent, true, "On before popup"},
    {kCodeBeforeDownload, &Call<&C::OnBeforeDownload>, kNone, true, "On before download"},
    {kCodeDownloadUpdated, &Call<&C::OnDownloadUpdated>, kNone, true,
     "On download updated in take callback"},
    {kCodeBeforeResourceLoad, &Call<&C::OnBeforeResourceLoad>, kNone, true,
     "On before resource load in take callback"},
    {kCodeCertificateError, &Call<&C::OnCertificateError>, kEvent, true,
     "On certificate error in take callback"},
    {kCodeProtocolExecution, &Call<&C::OnProtocolExecution>, kEvent, true,
     "On protocol execution in take callback"},
    {kCodeFindResult, &Call<&C::OnFindResult>, kNone, true, "On find result in take callback"},
    {kCodeScriptCallback,
     &PageReply<CEF_EA_ScriptCallbackEventArgsClass, CEF_ScriptResponseClass,
                &CEF_EA_ScriptCallbackEventArgsClass::ScriptResponse, &C::OnScriptResponse,
                &C::OnScriptFailure>,
     kNone, true, "On script callback in take callback"},
    {kCodeBeforeContextMenu, &Call<&C::OnBeforeContextMenu>, kNone, false,
     "On Before Context Menu in take callback"},
    {kCodeRunContextMenu, &Call<&C::RunContextMenu>, kEvent, true,
     "On Run Context Menu in take callback"},
    {kCodeGetAuthCredentials, &AuthCredentials, kEvent, true, ""},
    {kCodeGXQuery, &PageQuery, kEvent, true, ""},
    {kCodePDFPrintFinished, &PDFPrintFinished, kNone, true, ""},
    {kCodeGetResourceHandler, &Call<&C::OnGetResourceHandler>, kEvent, true, ""},
    {kCodeStatusMessage, &Call<&C::OnStatusMessage>, kNone, true, ""},
    {kCodePreKeyEvent, &Call<&C::OnPreKeyEvent>, kEvent, true, ""},
    {kCodeKeyEvent, &Call<&C::OnKeyEvent>, kEvent, true, ""},
    {kCodeCompleted, &Call<&C::OnClearAuthCredentials>, kNone, true, ""},
    {kCodeGotFocus, &Call<&C::OnGotFocus>, kNone, true, ""},
    {kCodeCanDownload, &Call<&C::OnCanDownload>, kEvent, true, ""},
    {kCodeLoadEnd, &Call<&C::OnLoadEnd>, kNone, true, ""},
    {kCodeLoadError, &Call<&C::OnLoadError>, kNone, true, ""},
    {kCodeDomCallback,
     &PageReply<CEF_EA_DomCallbackEventArgsClass, CEF_DomResponseClass,
                &CEF_EA_DomCallbackEventArgsClass::DomResponse, &C::OnDomResponse,
                &C::OnDomFailure>,
     kNone, true, "On dom callback in take callback"},
    {kCodeGetZoomLevel, &Call<&C::OnGetZoomLevel>, kNone, true, ""},
    {kCodeResourceResponse, &Call<&C::OnResourceResponse>, kEvent, true, ""},
    {kCodeResourceRedirect, &Call<&C::OnResourceRedirect>, kNone, true, ""},
    {kCodeGetResourceResponseFilter, &Call<&C::OnGetResourceResponseFilter>, kEvent, true, ""},
    {kCodeResourceLoadComplete, &Call<&C::OnResourceLoadComplete>, kNone, true, ""},
    {kCodeCanZoom, &Call<&C::OnCanZoom>, kNone, true, ""},
    {kCodeBeforePopupAborted, &Call<&C::OnBeforePopupAborted>, kNone, true, "On before popup"},
    {kCodeCloseBrowser, &Call<&C::OnCloseBrowser>, kNone, true, ""},
    {kCodeCloseCancelled, &Call<&C::OnCloseCancelled>, kNone, false, ""},
};

// Row n holds code n.
constexpr bool InCodeOrder() {
  // Runs at compile time: index 3 must hold code 4, for instance, so two swapped rows or a gap in
  // the middle stop the build.
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (kRows[i].code != static_cast<int>(i) + 1) return false;
  }
  return true;
}
static_assert(InCodeOrder());

}  // namespace

// The return value says only whether the code has a row: 1 when it was handled, 0 when not. The
// event's own answer travels separately in `result`.
std::int32_t CEF_Class::TakeCallback(int code, CEF_EA_BaseEventArgsClass* arguments,
                                     LRESULT& result) {
  // An unknown code leaves early: `result` keeps its value and the argument object is not deleted,
  // so it stays with the caller.
  if (code < 1 || code > static_cast<int>(std::size(kRows))) return 0;
  const CallbackRow* row = &kRows[code - 1];
  if (!row->trace.empty()) Log(row->trace);
  const LRESULT answer = row->run(*this, arguments);
  // The 1 is given whatever the handler returned, even when the argument object had the wrong
  // class and no event was called.
  if (row->answer == Answer::kOne) result = 1;
  if (row->answer == Answer::kEvent) result = answer;
  // Comes last because the handler works on this object. After a `freed` row the caller must not
  // touch its pointer again; deleting null does nothing.
  if (row->freed) delete arguments;
  return 1;
}
