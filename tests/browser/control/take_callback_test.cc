// TakeCallback's table, row by row: the event method each code calls, what the caller gets
// back, whether the argument object goes after the event, and the trace line before it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/win32/debug_output.h"
#include "tests/support/recording_control.h"

namespace {

using control_test::RecordingControl;

// An argument object of class Args that tells when it goes.
template <typename Args>
struct Tracked : Args {
  // The flag is set from the destructor, which overrides the base's virtual one, so a delete
  // through a base pointer sets it too. The bool must outlive the object.
  explicit Tracked(bool* gone) : gone(gone) {}
  ~Tracked() override { *gone = true; }
  bool* gone;
};

using Make = std::function<CEF_EA_BaseEventArgsClass*(bool* gone)>;
// Gives a recipe rather than an object: the table is built once, while each row needs a fresh
// object tied to the flag of its own pass through the loop.
template <typename Args>
Make Of() {
  return [](bool* gone) { return new Tracked<Args>(gone); };
}
// For codes that are called without an object. The flag then stays false, and the test skips the
// check on it.
Make None() {
  return [](bool*) { return nullptr; };
}

// Differs from the results the table expects (0, 1 and 7), so a result that still holds -5 was not
// written.
constexpr LRESULT kUnwritten = -5;

struct Row {
  int code;
  Make make;
  // An empty name means that no event may run, not that the check is left out.
  std::string event;
  std::optional<LRESULT> result;  // none: the caller's value stands
  // Looked at only where the row makes an object. False also tells the test to delete the object
  // itself.
  bool freed;
  std::string trace;  // empty: none
};

// In the result column a 7 is the recorded event's own answer handed on to the caller, while a 1
// or 0 comes from TakeCallback whatever the event answered.
const Row kRows[] = {
    {1, None(), "OnBrowserCreated", 1, false, ""},
    {2, Of<CEF_EA_AddressChangeEventArgsClass>(), "OnAddressChange", 1, true, "taking on address change"},
    {3, Of<CEF_EA_LoadingStateChangeEventArgsClass>(), "OnLoadingStateChange", 1, true, "taking on loading state."},
    {4, None(), "OnBeforeClose", std::nullopt, false, "invoke, on before close"},
    {5, Of<CEF_EA_TitleChangeEventArgsClass>(), "OnTitleChange", 1, true, "take on title change"},
    {6, Of<CEF_EA_BeforeBrowseEventArgsClass>(), "OnBeforeBrowse", 7, true, "take on before browse"},
    {7, None(), "DoClose", 7, false, "take do close"},
    {8, Of<CEF_EA_VisitEventArgsClass>(), "Done", std::nullopt, true, "on done"},
    {9, Of<CEF_EA_SetFocusEventArgsClass>(), "OnSetFocus", 7, true, "On set focus"},
    {10, Of<CEF_EA_ConsoleMessageEventArgsClass>(), "OnConsoleMessage", 7, true, "On console message"},
    {11, Of<CEF_EA_BeforePopupEventArgsClass>(), "OnBeforePopup", 7, true, "On before popup"},
    {12, Of<CEF_EA_BeforeDownloadEventArgsClass>(), "OnBeforeDownload", std::nullopt, true, "On before download"},
    {13, Of<CEF_EA_DownloadUpdatedEventArgsClass>(), "OnDownloadUpdated", std::nullopt, true, "On download updated in take callback"},
    {14, Of<CEF_EA_BeforeResourceLoadEventArgsClass>(), "OnBeforeResourceLoad", std::nullopt, true, "On before resource load in take callback"},
    {15, Of<CEF_EA_CertificateErrorEventArgsClass>(), "OnCertificateError", 7, true, "On certificate error in take callback"},
    {16, Of<CEF_EA_ProtocolExecutionEventArgsClass>(), "OnProtocolExecution", 7, true, "On protocol execution in take callback"},
    {17, Of<CEF_EA_FindResultEventArgsClass>(), "OnFindResult", std::nullopt, true, "On find result in take callback"},
    // A script reply without a reply object runs no event.
    {18, Of<CEF_EA_ScriptCallbackEventArgsClass>(), "", std::nullopt, true, "On script callback in take callback"},
    // The interface method frees it after changing the menu.
    {19, Of<CEF_EA_BeforeContextMenuEventArgsClass>(), "OnBeforeContextMenu", std::nullopt, false, "On Before Context Menu in take callback"},
    {20, Of<CEF_EA_RunContextMenuEventArgsClass>(), "RunContextMenu", 7, true, "On Run Context Menu in take callback"},
    // Credentials never continued: the request must not wait for them (the event's 7 would).
    {21, Of<CEF_EA_GetAuthCredentialsEventArgsClass>(), "GetAuthCredentials", 0, true, ""},
    {22, Of<CEF_EA_GXQueryEventArgsClass>(), "OnGXQuery", 7, true, ""},
    {23, Of<CEF_EA_PDFPrintFinishedEventArgsClass>(), "OnPDFPrintFinished", std::nullopt, true, ""},
    {24, Of<CEF_EA_GetResourceHandlerEventArgsClass>(), "OnGetResourceHandler", 0, true, ""},
    {25, Of<CEF_EA_StatusMessageEventArgsClass>(), "OnStatusMessage", std::nullopt, true, ""},
    {26, Of<CEF_EA_PreKeyEventArgsClass>(), "OnPreKeyEvent", 7, true, ""},
    {27, Of<CEF_EA_KeyEventArgsClass>(), "OnKeyEvent", 7, true, ""},
    {28, Of<CEF_EA_CompletedCallbackEventArgsClass>(), "OnClearAuthCredentials", std::nullopt, true, ""},
    {29, Of<CEF_EA_GotFocusEventArgsClass>(), "OnGotFocus", std::nullopt, true, ""},
    {30, Of<CEF_EA_CanDownloadEventArgsClass>(), "OnCanDownload", 7, true, ""},
    {31, Of<CEF_EA_LoadEndEventArgsClass>(), "OnLoadEnd", std::nullopt, true, ""},
    {32, Of<CEF_EA_LoadErrorEventArgsClass>(), "OnLoadError", std::nullopt, true, ""},
    {33, Of<CEF_EA_DomCallbackEventArgsClass>(), "", std::nullopt, true, "On dom callback in take callback"},
    {34, Of<CEF_EA_GetZoomLevelEventArgsClass>(), "OnGetZoomLevel", std::nullopt, true, ""},
    {35, Of<CEF_EA_ResourceResponseEventArgsClass>(), "OnResourceResponse", 7, true, ""},
    {36, Of<CEF_EA_ResourceRedirectEventArgsClass>(), "OnResourceRedirect", std::nullopt, true, ""},
    {37, Of<CEF_EA_GetResourceResponseFilterEventArgsClass>(), "OnGetResourceResponseFilter", 7, true, ""},
    {38, Of<CEF_EA_ResourceLoadCompleteEventArgsClass>(), "OnResourceLoadComplete", std::nullopt, true, ""},
    {39, Of<CEF_EA_CanZoomEventArgsClass>(), "OnCanZoom", std::nullopt, true, ""},
    {40, Of<CEF_EA_BeforePopupAbortedEventArgsClass>(), "OnBeforePopupAborted", std::nullopt, true, "On before popup"},
    {41, Of<CEF_EA_CloseBrowserEventArgsClass>(), "OnCloseBrowser", std::nullopt, true, ""},
    // Beyond the 41: the page stayed when asked to close.
    {42, None(), "OnCloseCancelled", std::nullopt, false, ""},
};

// Each row gets its own control, flag and capture, so nothing recorded for one code can satisfy
// the check of the next. The checks are EXPECTs, so one failing row does not hide the others.
TEST(TakeCallback, EveryCodeCallsItsEventAnswersFreesAndTracesByItsRow) {
  for (const Row& row : kRows) {
    SCOPED_TRACE("code " + std::to_string(row.code));
    RecordingControl control;
    control.SetDebug(1);
    bool gone = false;
    CEF_EA_BaseEventArgsClass* arguments = row.make(&gone);
    // Reset for each row. Row 4 has no result and must leave -5 here; row 6 must turn it into 7.
    LRESULT result = kUnwritten;
    // Made right before the call, because the capture has to be alive while TakeCallback writes
    // its trace.
    DebugOutputCapture capture;
    // The return value says only that the code is known. It is 1 even for rows 18 and 33, where no
    // event runs.
    EXPECT_EQ(control.TakeCallback(row.code, arguments, result), 1);
    // The whole list is compared, so a second event, or the right event called twice, fails as
    // well.
    const std::vector<std::string> expected =
        row.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.event};
    EXPECT_EQ(control.Events(), expected);
    EXPECT_EQ(result, row.result.value_or(kUnwritten));
    // Reads the flag and not the object, which may already be gone by now.
    if (arguments != nullptr) EXPECT_EQ(gone, row.freed);
    // An empty trace is not checked for silence; such a row accepts whatever was written.
    if (!row.trace.empty()) EXPECT_TRUE(capture.Contains("[CEF_CLASS] " + row.trace));
    // Code 4 traces on both sides of its event. The table has room for the line before it, so the
    // line after it is checked here.
    if (row.code == 4) EXPECT_TRUE(capture.Contains("[CEF_CLASS] invoke, after on before close"));
    // Applies to row 19 alone, the one row with an object that is not freed: the recorded event
    // stands in for the method that would have freed it.
    if (arguments != nullptr && !row.freed) delete arguments;
  }
}

// The counterpart of rows 18 and 33, whose objects carry no reply and so run no event. With Init
// called, the same two codes must reach a response event.
TEST(TakeCallback, PageRepliesGoToTheirResponseEvent) {
  RecordingControl control;
  // The replies are locals and stay with the test. The argument objects are given up to
  // TakeCallback, which frees them as rows 18 and 33 say, so they are not deleted here.
  CEF_ScriptResponseClass script;
  CEF_DomResponseClass dom;
  auto* scriptArgs = new CEF_EA_ScriptCallbackEventArgsClass();
  scriptArgs->Init(&script);
  auto* domArgs = new CEF_EA_DomCallbackEventArgsClass();
  domArgs->Init(&dom);
  // Shared by both calls, so a write by either one shows in the check at the end.
  LRESULT result = kUnwritten;
  control.TakeCallback(18, scriptArgs, result);
  control.TakeCallback(33, domArgs, result);
  EXPECT_EQ(control.Events(), (std::vector<std::string>{"OnScriptResponse", "OnDomResponse"}));
  EXPECT_EQ(result, kUnwritten);
}

TEST(TakeCallback, AnUnknownCodeRunsNothingAndLeavesTheResult) {
  RecordingControl control;
  // 0 and 43 lie just outside the known range of 1 to 42; the other two are a negative code and
  // one far above it.
  for (int code : {0, 43, -1, 0x799}) {
    LRESULT result = kUnwritten;
    // 0 marks the code as unknown, where a known code returns 1 even if it runs nothing.
    EXPECT_EQ(control.TakeCallback(code, nullptr, result), 0) << code;
    EXPECT_EQ(result, kUnwritten);
  }
  EXPECT_TRUE(control.Events().empty());
}

// The declared-only codes stay inert: without an object, or with one of another class, no
// event runs (the original read through slots nothing filled).
TEST(TakeCallback, TheDeclaredOnlyCodesRunNothingWithoutTheirObject) {
  RecordingControl control;
  // Rows 37 and 41 show both codes running their events when given their own class of object, so
  // here it is the object that decides.
  for (int code : {37, 41}) {
    LRESULT result = kUnwritten;
    EXPECT_EQ(control.TakeCallback(code, nullptr, result), 1);
    // An object of the class that belongs to code 31. The code still counts as known, hence the 1,
    // but its event must not run.
    EXPECT_EQ(control.TakeCallback(code, new CEF_EA_LoadEndEventArgsClass(), result), 1);
  }
  EXPECT_TRUE(control.Events().empty());
  // A plain control, since the recording one would replace the default event method whose effect
  // is checked here.
  CEF_Class plain;
  LRESULT result = 0;
  // Cleared first, so that the 1 found afterwards can only come from the call.
  plain.IsClosing = 0;
  plain.TakeCallback(41, new CEF_EA_CloseBrowserEventArgsClass(), result);
  EXPECT_EQ(plain.IsClosing, 1) << "the default marks the close pending";
}

}  // namespace
