// Event arguments of one request's way: before it is sent (paused until it is continued), the
// handler that answers it, its response, redirect and completion, an unknown protocol, the
// response filter, and the credentials a server asks for. Made on CEF's IO or UI thread, read
// on the window thread during the event.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/control/event_args.h"
#include "browser/core/browser.h"
#include "browser/core/continue_callbacks.h"
#include "browser/core/frame.h"
#include "browser/core/http_response.h"
#include "browser/core/request.h"

// Code 14. The request stays paused until ContinueRequest.
class CEF_EA_BeforeResourceLoadEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_BeforeResourceLoadEventArgsClass()
      : CEF_EA_BaseEventArgsClass("CEF_EA_BeforeResourceLoadEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, CEF_RequestClass* request,
            CEF_CallbackClass* callback);
  CEF_RequestClass* GetRequest() { return Request; }
  void ContinueRequest();

  CEF_BrowserClass* Browser = nullptr;
  CEF_FrameClass* Frame = nullptr;
  CEF_RequestClass* Request = nullptr;
  CEF_CallbackClass* Callback = nullptr;
};

// The browser, frame and request of a request callback.
class CEF_EA_RequestEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  using CEF_EA_BaseEventArgsClass::CEF_EA_BaseEventArgsClass;
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, CEF_RequestClass* request) {
    Browser = browser;
    Frame = frame;
    Request = request;
  }

  CEF_BrowserClass* Browser = nullptr;
  CEF_FrameClass* Frame = nullptr;
  CEF_RequestClass* Request = nullptr;
};

// Code 24.
class CEF_EA_GetResourceHandlerEventArgsClass : public CEF_EA_RequestEventArgsClass {
 public:
  CEF_EA_GetResourceHandlerEventArgsClass()
      : CEF_EA_RequestEventArgsClass("CEF_EA_GetResourceHandlerEventArgsClass") {}
};

// Code 16.
class CEF_EA_ProtocolExecutionEventArgsClass : public CEF_EA_RequestEventArgsClass {
 public:
  CEF_EA_ProtocolExecutionEventArgsClass()
      : CEF_EA_RequestEventArgsClass("CEF_EA_ProtocolExecutionEventArgsClass") {}
};

// Code 35.
class CEF_EA_ResourceResponseEventArgsClass : public CEF_EA_RequestEventArgsClass {
 public:
  CEF_EA_ResourceResponseEventArgsClass()
      : CEF_EA_RequestEventArgsClass("CEF_EA_ResourceResponseEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, CEF_RequestClass* request,
            CEF_ResponseClass* response) {
    CEF_EA_RequestEventArgsClass::Init(browser, frame, request);
    Response = response;
  }
  CEF_ResponseClass* GetResponse() { return Response; }

  CEF_ResponseClass* Response = nullptr;

 protected:
  explicit CEF_EA_ResourceResponseEventArgsClass(std::string_view name)
      : CEF_EA_RequestEventArgsClass(name) {}
};

// Code 37: declared only; nothing raises it.
class CEF_EA_GetResourceResponseFilterEventArgsClass : public CEF_EA_ResourceResponseEventArgsClass {
 public:
  CEF_EA_GetResourceResponseFilterEventArgsClass()
      : CEF_EA_ResourceResponseEventArgsClass("CEF_EA_GetResourceResponseFilterEventArgsClass") {}
};

// Code 36. The new address is only read.
class CEF_EA_ResourceRedirectEventArgsClass : public CEF_EA_RequestEventArgsClass {
 public:
  CEF_EA_ResourceRedirectEventArgsClass()
      : CEF_EA_RequestEventArgsClass("CEF_EA_ResourceRedirectEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, CEF_RequestClass* request,
            CEF_ResponseClass* response, const cef_string_t* newUrl);
  std::string GetUrl() { return Url.GetValue(); }

  CEF_ResponseClass* Response = nullptr;
  Corvex Url;
};

// Code 38.
class CEF_EA_ResourceLoadCompleteEventArgsClass : public CEF_EA_RequestEventArgsClass {
 public:
  CEF_EA_ResourceLoadCompleteEventArgsClass()
      : CEF_EA_RequestEventArgsClass("CEF_EA_ResourceLoadCompleteEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, CEF_RequestClass* request,
            CEF_ResponseClass* response, int status, std::int64_t receivedContentLength);
  std::int32_t GetUrlRequestStatus() { return UrlRequest_Status_T; }
  CEF_ResponseClass* GetResponse() { return Response; }

  CEF_ResponseClass* Response = nullptr;
  std::int64_t ReceivedContentLength = 0;
  std::int32_t UrlRequest_Status_T = 0;
};

// Code 21. `Continued` becomes 1 once a Cont reached CEF.
class CEF_EA_GetAuthCredentialsEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_GetAuthCredentialsEventArgsClass()
      : CEF_EA_BaseEventArgsClass("CEF_EA_GetAuthCredentialsEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, const cef_string_t* originUrl, int isProxy,
            const cef_string_t* host, int port, const cef_string_t* realm,
            const cef_string_t* scheme, CEF_AuthCallbackClass* callback);
  std::string GetOriginUrl() { return Origin_Url.GetValue(); }
  std::string GetHost() { return Host.GetValue(); }
  std::string GetRealm() { return Realm.GetValue(); }
  // Answers the challenge with the user and password, trailing spaces dropped.
  void Cont(const Corvex& user, const Corvex& password);
  void Cont(std::string_view user, std::string_view password);

  const cef_string_t* Origin_Url_String_T = nullptr;
  std::int32_t IsProxy = 0;
  const cef_string_t* Host_String_T = nullptr;
  std::int32_t Port = 0;
  const cef_string_t* Realm_String_T = nullptr;
  const cef_string_t* Scheme_String_T = nullptr;
  std::uint8_t Continued = 0;
  CEF_BrowserClass* Browser = nullptr;
  Corvex Origin_Url;
  Corvex Host;
  Corvex Realm;
  Corvex Scheme;
  CEF_AuthCallbackClass* Auth_Callback = nullptr;
};
