// A browser control that writes down every event method the control calls (with the runtime
// thread it ran on) and answers a set value from each event that answers; the defaults of the
// control do not run. For tests of the control's marshalling and of its window side.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "browser/control/cef_class.h"
#include "platform/runtime/thread_number.h"

namespace control_test {

// The event is the method's name, except for Load, which adds the URL. The thread is the runtime's
// number for the thread that made the call.
struct SeenCall {
  std::string event;
  int thread = 0;
};

// Each override ends in Note, which stores the name and thread under the lock; tests then read
// copies through Calls or Events. Because the overrides replace the base methods without calling
// them, an event has no effect beyond its entry and its return value.
class RecordingControl : public CEF_Class {
 public:
  // Being neither 0 nor 1, the default shows whether the value reached the caller unchanged. It is
  // read without the lock, so set it before events can arrive on another thread.
  std::int32_t answer = 7;  // what every answering event answers

  // Returns a copy, so the caller can walk it while further events are being recorded.
  std::vector<SeenCall> Calls() {
    std::scoped_lock lock(mutex_);
    return calls_;
  }
  // Works on the copy from Calls and takes no lock itself: the mutex is not recursive, and locking
  // it here as well would deadlock.
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const SeenCall& call : Calls()) names.push_back(call.event);
    return names;
  }
  // Drops the calls recorded so far; the set answer stays.
  void Clear() {
    std::scoped_lock lock(mutex_);
    calls_.clear();
  }

// The event's name becomes both the method and, through #Event, the recorded text, so the two
// cannot drift apart. The override keyword makes the build fail if the base has no virtual method
// with that signature.
#define RECORDING_VOID(Event, Args) \
  void Event(Args&) override { Note(#Event); }
// The same for events that return a number; answer is read at each call, so a change applies from
// the next event on.
#define RECORDING_LONG(Event, Args) \
  std::int32_t Event(Args&) override { \
    Note(#Event);                       \
    return answer;                      \
  }
  void OnBrowserCreated() override { Note("OnBrowserCreated"); }
  // Choose the macro by the base method's return type: RECORDING_VOID for void, RECORDING_LONG for
  // std::int32_t. The wrong one does not compile.
  RECORDING_VOID(OnAddressChange, CEF_EA_AddressChangeEventArgsClass)
  RECORDING_VOID(OnLoadingStateChange, CEF_EA_LoadingStateChangeEventArgsClass)
  RECORDING_VOID(OnTitleChange, CEF_EA_TitleChangeEventArgsClass)
  RECORDING_LONG(OnBeforeBrowse, CEF_EA_BeforeBrowseEventArgsClass)
  RECORDING_VOID(Done, CEF_EA_VisitEventArgsClass)
  RECORDING_LONG(OnSetFocus, CEF_EA_SetFocusEventArgsClass)
  RECORDING_LONG(OnConsoleMessage, CEF_EA_ConsoleMessageEventArgsClass)
  RECORDING_LONG(OnBeforePopup, CEF_EA_BeforePopupEventArgsClass)
  RECORDING_VOID(OnBeforeDownload, CEF_EA_BeforeDownloadEventArgsClass)
  RECORDING_VOID(OnDownloadUpdated, CEF_EA_DownloadUpdatedEventArgsClass)
  RECORDING_VOID(OnBeforeResourceLoad, CEF_EA_BeforeResourceLoadEventArgsClass)
  RECORDING_LONG(OnCertificateError, CEF_EA_CertificateErrorEventArgsClass)
  RECORDING_LONG(OnProtocolExecution, CEF_EA_ProtocolExecutionEventArgsClass)
  RECORDING_VOID(OnFindResult, CEF_EA_FindResultEventArgsClass)
  RECORDING_VOID(OnBeforeContextMenu, CEF_EA_BeforeContextMenuEventArgsClass)
  RECORDING_LONG(RunContextMenu, CEF_EA_RunContextMenuEventArgsClass)
  RECORDING_LONG(GetAuthCredentials, CEF_EA_GetAuthCredentialsEventArgsClass)
  RECORDING_LONG(OnGXQuery, CEF_EA_GXQueryEventArgsClass)
  RECORDING_VOID(OnPDFPrintFinished, CEF_EA_PDFPrintFinishedEventArgsClass)
  RECORDING_VOID(OnStatusMessage, CEF_EA_StatusMessageEventArgsClass)
  RECORDING_LONG(OnPreKeyEvent, CEF_EA_PreKeyEventArgsClass)
  RECORDING_LONG(OnKeyEvent, CEF_EA_KeyEventArgsClass)
  RECORDING_VOID(OnClearAuthCredentials, CEF_EA_CompletedCallbackEventArgsClass)
  RECORDING_VOID(OnGotFocus, CEF_EA_GotFocusEventArgsClass)
  RECORDING_LONG(OnCanDownload, CEF_EA_CanDownloadEventArgsClass)
  RECORDING_VOID(OnLoadEnd, CEF_EA_LoadEndEventArgsClass)
  RECORDING_VOID(OnLoadError, CEF_EA_LoadErrorEventArgsClass)
  RECORDING_VOID(OnGetZoomLevel, CEF_EA_GetZoomLevelEventArgsClass)
  RECORDING_LONG(OnResourceResponse, CEF_EA_ResourceResponseEventArgsClass)
  RECORDING_VOID(OnResourceRedirect, CEF_EA_ResourceRedirectEventArgsClass)
  RECORDING_LONG(OnGetResourceResponseFilter, CEF_EA_GetResourceResponseFilterEventArgsClass)
  RECORDING_VOID(OnResourceLoadComplete, CEF_EA_ResourceLoadCompleteEventArgsClass)
  RECORDING_VOID(OnCanZoom, CEF_EA_CanZoomEventArgsClass)
  RECORDING_VOID(OnBeforePopupAborted, CEF_EA_BeforePopupAbortedEventArgsClass)
  RECORDING_VOID(OnCloseBrowser, CEF_EA_CloseBrowserEventArgsClass)
#undef RECORDING_VOID
#undef RECORDING_LONG
  CefRef<cef_resource_handler_t> OnGetResourceHandler(
      CEF_EA_GetResourceHandlerEventArgsClass&) override {
    // The empty reference supplies no handler; the set answer plays no part here.
    Note("OnGetResourceHandler");
    return {};
  }
  // Nonzero by default through answer; a test that needs the 0 case sets it first.
  std::int32_t DoClose() override {
    Note("DoClose");
    return answer;
  }
  void OnBeforeClose() override { Note("OnBeforeClose"); }
  void OnCloseCancelled() override { Note("OnCloseCancelled"); }
  void OnScriptResponse(std::int32_t, CEF_ScriptResponseClass&) override {
    Note("OnScriptResponse");
  }
  void OnScriptFailure(std::int32_t, std::int32_t, std::string_view,
                       CEF_ScriptResponseClass&) override {
    Note("OnScriptFailure");
  }
  void OnDomResponse(std::int32_t, CEF_DomResponseClass&) override { Note("OnDomResponse"); }
  void OnDomFailure(std::int32_t, std::int32_t, std::string_view,
                    CEF_DomResponseClass&) override {
    Note("OnDomFailure");
  }
  // Records the argument too: a call with "about:blank" appears as "Load about:blank", so a test
  // must compare the whole text. It starts no navigation and returns a fixed 1 instead of the set
  // answer.
  std::int32_t Load(std::string_view url, int, int) override {
    Note("Load " + std::string(url));
    return 1;
  }
  void UpdateHeaders(CEF_EA_BeforeResourceLoadEventArgsClass&) override { Note("UpdateHeaders"); }

 protected:
  // Must run on the thread that delivered the event, since the thread number is read here. Being
  // protected, it also lets a derived test control record its own overrides.
  void Note(std::string event) {
    std::scoped_lock lock(mutex_);
    calls_.push_back({std::move(event), runtime::ThreadNumber()});
  }

 private:
  std::mutex mutex_;
  std::vector<SeenCall> calls_;
};

}  // namespace control_test
