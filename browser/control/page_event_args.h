// Event arguments of what a page reports while it loads and shows: address, title, loading
// state, load end and failure, status text, console lines, navigation, certificate errors,
// focus and find results. Made on the calling thread, read on the window thread during the event.
#pragma once

#include <cstdint>
#include <string>

#include "browser/control/event_args.h"
#include "browser/core/browser.h"
#include "browser/core/continue_callbacks.h"
#include "browser/core/frame.h"
#include "browser/core/request.h"
#include "platform/cef/include/cef_focus_handler.h"
#include "platform/cef/include/cef_geometry.h"
#include "text/corvex.h"

// Code 2.
class CEF_EA_AddressChangeEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  // The name passed to the base is a literal, so renaming the class does not change it; the other
  // classes here do the same where their constructors are inline.
  CEF_EA_AddressChangeEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_AddressChangeEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, const cef_string_t* url);
  // The getter gives the caller a separate std::string. The overload below hands the Corvex itself
  // to the target's SetValue instead, without the step through std::string.
  std::string GetUrl() { return ZqUrl.GetValue(); }
  void GetUrl(Corvex& into) { into.SetValue(ZqUrl); }
  CEF_BrowserClass* GetBrowser() { return Browser; }
  CEF_FrameClass* GetFrame() { return Frame; }

  // Raw pointers, null until set; this class declares no destructor that would release them, so
  // the wrappers belong to someone else and must outlive the event.
  CEF_FrameClass* Frame = nullptr;
  CEF_BrowserClass* Browser = nullptr;
  Corvex ZqUrl;
};

// Code 5.
class CEF_EA_TitleChangeEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_TitleChangeEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_TitleChangeEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, const cef_string_t* title);
  std::string GetTitle() { return ZqTitle.GetValue(); }
  // Takes the same route as GetUrl(Corvex&): the target receives the stored Corvex, not a
  // std::string made from it.
  void GetTitle(Corvex& into) { into.SetValue(ZqTitle); }

  Corvex ZqTitle;
  CEF_BrowserClass* Browser = nullptr;
};

// Code 3.
class CEF_EA_LoadingStateChangeEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_LoadingStateChangeEventArgsClass()
      : CEF_EA_BaseEventArgsClass("CEF_EA_LoadingStateChangeEventArgsClass") {}
  // The three flags are CEF's C integers, where any non-zero value means true, so compare them
  // with 0 rather than with 1.
  void Init(CEF_BrowserClass* browser, int isLoading, int canGoBack, int canGoForward);
  CEF_BrowserClass* GetBrowser() { return Browser; }

  std::int32_t IsLoading = 0;
  std::int32_t CanGoBack = 0;
  std::int32_t CanGoForward = 0;
  CEF_BrowserClass* Browser = nullptr;
};

// Code 31.
class CEF_EA_LoadEndEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_LoadEndEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_LoadEndEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, int httpStatusCode);
  std::int32_t GetHttpStatusCode() { return HttpStatusCode; }
  CEF_BrowserClass* GetBrowser() { return Browser; }
  CEF_FrameClass* GetFrame() { return Frame; }

  // Starts as 0, which is no HTTP status, so an event that was not filled can be told from a real
  // answer such as 200 or 404.
  std::int32_t HttpStatusCode = 0;
  CEF_BrowserClass* Browser = nullptr;
  CEF_FrameClass* Frame = nullptr;
};

// Code 32.
class CEF_EA_LoadErrorEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_LoadErrorEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_LoadErrorEventArgsClass") {}
  // The error is a plain int here, while ILoadHandler::on_load_error delivers a cef_errorcode_t;
  // the enum converts implicitly.
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, int errorCode,
            const cef_string_t* errorText, const cef_string_t* failedUrl);
  CEF_BrowserClass* GetBrowser() { return Browser; }
  CEF_FrameClass* GetFrame() { return Frame; }
  std::int32_t GetErrorCode() { return LoadErrorCode; }
  std::string GetErrorText() { return ErrorText.GetValue(); }
  void GetErrorText(Corvex& into) { into.SetValue(ErrorText); }
  std::string GetFailedUrl() { return FailedUrl.GetValue(); }
  void GetFailedUrl(Corvex& into) { into.SetValue(FailedUrl); }

  CEF_BrowserClass* Browser = nullptr;
  CEF_FrameClass* Frame = nullptr;
  // CEF's network errors are negative and 0 means no error, so the initial value reads as "no
  // error" until a code is stored.
  std::int32_t LoadErrorCode = 0;
  Corvex ErrorText;
  Corvex FailedUrl;
};

// Code 25. The status text is converted on each call.
class CEF_EA_StatusMessageEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_StatusMessageEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_StatusMessageEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, const cef_string_t* value);
  std::string GetStatusMessage();
  CEF_BrowserClass* GetBrowser() { return Browser; }

  CEF_BrowserClass* Browser = nullptr;
  // A borrowed pointer to CEF's string, where the address and title events hold a Corvex. CEF's
  // string lasts only for its callback, so GetStatusMessage has to be called before that callback
  // returns; keep the std::string it gives, not this pointer.
  const cef_string_t* Status_Message_String_T = nullptr;
};

// Code 10.
class CEF_EA_ConsoleMessageEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_ConsoleMessageEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_ConsoleMessageEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, int severity, const cef_string_t* message,
            const cef_string_t* source, int line);
  CEF_BrowserClass* GetBrowser() { return Browser; }
  std::int32_t GetSeverity() { return Severity; }
  std::int32_t GetLineNo() { return LineNo; }
  // Source and message come only as std::string here, without the Corvex overloads of the title
  // and load-error events; code that wants the Corvex reads the public field.
  std::string GetSource() { return ZqSource.GetValue(); }
  std::string GetMessage() { return ZqMessage.GetValue(); }

  CEF_BrowserClass* Browser = nullptr;
  std::int32_t Severity = 0;
  Corvex ZqSource;
  Corvex ZqMessage;
  std::int32_t LineNo = 0;
};

// Code 6.
class CEF_EA_BeforeBrowseEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  // The one class in this header with a destructor of its own and a constructor defined elsewhere;
  // consider both when a field is added or the ownership of a pointer changes.
  CEF_EA_BeforeBrowseEventArgsClass();
  ~CEF_EA_BeforeBrowseEventArgsClass() override;
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, CEF_RequestClass* request,
            int userGesture, int isRedirect);

  // This event has no getters, so its readers use the public fields directly and a renamed field
  // breaks them. Both flags are C integers: non-zero means true.
  std::int32_t User_Gesture = 0;
  std::int32_t Is_Redirect = 0;
  CEF_BrowserClass* Browser = nullptr;
  CEF_FrameClass* Frame = nullptr;
  CEF_RequestClass* Request = nullptr;
};

// Code 15.
class CEF_EA_CertificateErrorEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_CertificateErrorEventArgsClass()
      : CEF_EA_BaseEventArgsClass("CEF_EA_CertificateErrorEventArgsClass") {}
  // sslInfo is an untyped pointer, so the compiler does not check what is passed, and a reader
  // must cast it to the right type.
  void Init(CEF_BrowserClass* browser, int errorCode, const cef_string_t* requestUrl,
            void* sslInfo, CEF_CallbackClass* callback);

  std::int32_t Cef_ErrorCode_T = 0;
  // The URL has two fields: this one points to CEF's own string and is good only during the
  // callback, while RequestUrl is a Corvex member that lives as long as the event object.
  const cef_string_t* Cef_String_Request_Url = nullptr;
  void* Cef_SslInfo_T = nullptr;
  CEF_BrowserClass* Browser = nullptr;
  CEF_CallbackClass* Callback = nullptr;
  Corvex RequestUrl;
};

// Code 9.
class CEF_EA_SetFocusEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_SetFocusEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_SetFocusEventArgsClass") {}
  // Stores only the pointer and the number. The focus source is kept as an int, so code that
  // compares it uses the values of CEF's enum.
  void Init(CEF_BrowserClass* browser, int source) {
    Browser = browser;
    Cef_Focus_Source_T = source;
  }
  CEF_BrowserClass* GetBrowser() { return Browser; }

  std::int32_t Cef_Focus_Source_T = 0;
  CEF_BrowserClass* Browser = nullptr;
};

// Code 29.
class CEF_EA_GotFocusEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_GotFocusEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_GotFocusEventArgsClass") {}
  // Keeps the pointer without taking any reference, so the wrapper has to live until the event has
  // been handled.
  void Init(CEF_BrowserClass* browser) { Browser = browser; }

  CEF_BrowserClass* Browser = nullptr;
};

// Code 17.
class CEF_EA_FindResultEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_FindResultEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_FindResultEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, int identifier, int count, const cef_rect_t* selection,
            int activeMatchOrdinal, int finalUpdate);

  std::int32_t Identifier = 0;
  std::int32_t Count = 0;
  // Points to a rectangle that CEF owns for the length of its callback; copy the four numbers if
  // they are needed later.
  const cef_rect_t* SelectionRect = nullptr;
  std::int32_t ActiveMatchOrdinal = 0;
  // A single search can report several times with a growing count; only a report with a non-zero
  // value here carries the final one.
  std::int32_t FinalUpdate = 0;
  CEF_BrowserClass* Browser = nullptr;
};
