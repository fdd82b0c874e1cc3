// Event arguments of answers that come back later: a visited text, page replies (DOM, script,
// page query), a finished PDF print, a completed credential clearing, zoom queries, and the
// declared-only close-browser event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browser/control/event_args.h"
#include "browser/core/dom_message.h"
#include "browser/core/gx_query_message.h"
#include "browser/core/script_message.h"
#include "browser/core/string_visitor.h"
#include "browser/core/dictionary_value.h"
#include "browser/core/trusted_origins.h"

// Code 8.
class CEF_EA_VisitEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_VisitEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_VisitEventArgsClass") {}
  // Takes the id and the text out of the visitor at once, so the arguments keep no pointer to it
  // and stay readable when the visitor is gone.
  void Init(CEF_StringVisitorClass& visitor) {
    CallbackId = visitor.GetCallbackId();
    visitor.GetValue(ZqBuffer);
  }
  std::int32_t GetCallbackId() { return CallbackId; }
  // Fills the caller's object from the stored text, which stays as it was, so it can be read
  // again.
  void GetBuffer(Corvex& into) { into.SetValue(ZqBuffer); }

  std::int32_t CallbackId = 0;
  Corvex ZqBuffer;
};

// Code 33.
class CEF_EA_DomCallbackEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_DomCallbackEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_DomCallbackEventArgsClass") {}
  // Keeps the bare pointer without taking ownership, so the response must stay alive for as long
  // as the event reads it.
  void Init(CEF_DomResponseClass* response) { DomResponse = response; }

  CEF_DomResponseClass* DomResponse = nullptr;
};

// Code 18.
class CEF_EA_ScriptCallbackEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_ScriptCallbackEventArgsClass()
      : CEF_EA_BaseEventArgsClass("CEF_EA_ScriptCallbackEventArgsClass") {}
  // Like the DOM arguments, this borrows the reply and copies nothing out of it.
  void Init(CEF_ScriptResponseClass* response) { ScriptResponse = response; }

  CEF_ScriptResponseClass* ScriptResponse = nullptr;
};

// Code 22. Without a query every getter answers its neutral value. The asking frame's address
// and its origin ("file:", "http://127.0.0.1:8080") are read when the query arrives, so that
// the application can decide by them.
class CEF_EA_GXQueryEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_GXQueryEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_GXQueryEventArgsClass") {}
  void Init(CEF_GXQueryClass* query) {
    // The query must be stored before GetFrame is called, because GetFrame reads this field. In
    // the other order it would find null and both the address and the origin would be taken from
    // nothing.
    GXQuery = query;
    CEF_FrameClass* frame = GetFrame();
    // Two things can be null here, the frame and the address it returns. Either one leaves
    // FrameUrl empty, and the origin is then worked out from an empty address.
    std::unique_ptr<CEF_StringClass> url = frame != nullptr ? frame->Get_Url() : nullptr;
    FrameUrl = url != nullptr ? url->GetValue() : std::string();
    Origin = OriginOf(FrameUrl);
  }
  // Returns the address stored by Init, so it does not follow the frame if that navigates while
  // the query is being handled.
  const std::string& GetFrameUrl() const { return FrameUrl; }
  const std::string& GetOrigin() const { return Origin; }
  std::int32_t GetId() { return GXQuery != nullptr ? GXQuery->GetID() : 0; }
  bool HasSuccessFunction() { return GXQuery != nullptr && GXQuery->HasSuccessFunction(); }
  bool HasFailFunction() { return GXQuery != nullptr && GXQuery->HasFailFunction(); }
  std::int32_t GetNumberOfArguments() {
    return GXQuery != nullptr ? GXQuery->GetNumberOfArguments() : 0;
  }
  CEF_FrameClass* GetFrame() { return GXQuery != nullptr ? GXQuery->GetFrame() : nullptr; }
  // The argument number is passed on unchanged and its range is not tested here; only a missing
  // query is caught.
  std::int32_t GetArgumentType(int n) { return GXQuery != nullptr ? GXQuery->GetArgumentType(n) : 0; }
  // Without a query the answer is false and the caller's object is left untouched, so its old
  // content must not be taken for an argument.
  bool GetString(int n, Corvex& into) { return GXQuery != nullptr && GXQuery->GetString(n, into); }
  bool GetBool(int n) { return GXQuery != nullptr && GXQuery->GetBool(n); }
  std::int32_t GetInt(int n) { return GXQuery != nullptr ? GXQuery->GetInt(n) : 0; }
  double GetDouble(int n) { return GXQuery != nullptr ? GXQuery->GetDouble(n) : 0.0; }
  bool GetDictionary(int n, CEF_DictionaryValueClass& into) {
    return GXQuery != nullptr && GXQuery->GetDictionary(n, into);
  }

  // Borrowed from whoever raised the event; the getters that use it need the query to be alive,
  // while FrameUrl and Origin do not.
  CEF_GXQueryClass* GXQuery = nullptr;
  std::string FrameUrl;
  std::string Origin;
};

// Code 23.
class CEF_EA_PDFPrintFinishedEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_PDFPrintFinishedEventArgsClass()
      : CEF_EA_BaseEventArgsClass("CEF_EA_PDFPrintFinishedEventArgsClass") {}
  // Copies the path, so the caller's object may change afterwards. The flag is reduced to 0 or 1
  // before it goes into one byte: an ok of 256 gives 1, where plain narrowing would give 0.
  void Init(std::int32_t callbackId, Corvex& path, std::int32_t ok) {
    CallbackId = callbackId;
    Path.SetValue(path);
    PrintOk = ok != 0 ? 1 : 0;
  }
  std::int32_t GetCallbackId() { return CallbackId; }

  std::uint8_t PrintOk = 0;
  Corvex Path;
  std::int32_t CallbackId = 0;
};

// Code 28.
class CEF_EA_CompletedCallbackEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_CompletedCallbackEventArgsClass()
      : CEF_EA_BaseEventArgsClass("CEF_EA_CompletedCallbackEventArgsClass") {}
  void Init(std::int32_t callbackId) { CallbackId = callbackId; }
  std::int32_t GetCallbackId() { return CallbackId; }

  // Holds 0 until Init runs.
  std::int32_t CallbackId = 0;
};

// Code 34.
class CEF_EA_GetZoomLevelEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_GetZoomLevelEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_GetZoomLevelEventArgsClass") {}
  // The task type comes first here but second in the CanZoom arguments. Both it and the id are
  // 32-bit integers, so swapped values compile without complaint.
  void Init(std::int32_t zoomTaskType, std::int32_t callbackId, double zoomLevel) {
    ZoomTaskType = zoomTaskType;
    CallbackId = callbackId;
    ZoomLevel = zoomLevel;
  }
  double GetZoomLevel() { return ZoomLevel; }
  std::int32_t GetCallbackId() { return CallbackId; }
  std::int32_t GetZoomTaskType() { return ZoomTaskType; }

  double ZoomLevel = 0;
  std::int32_t CallbackId = 0;
  std::int32_t ZoomTaskType = 0;
};

// Code 39.
class CEF_EA_CanZoomEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_CanZoomEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_CanZoomEventArgsClass") {}
  // The answer is stored as given, not reduced to 0 or 1 as PrintOk is, so test it against zero
  // and not for equality with 1.
  void Init(std::int32_t canZoom, std::int32_t zoomTaskType, std::int32_t callbackId) {
    CanZoom = canZoom;
    ZoomTaskType = zoomTaskType;
    CallbackId = callbackId;
  }
  std::int32_t GetCanZoom() { return CanZoom; }
  std::int32_t GetCallbackId() { return CallbackId; }
  std::int32_t GetZoomTaskType() { return ZoomTaskType; }

  std::int32_t CanZoom = 0;
  std::int32_t CallbackId = 0;
  std::int32_t ZoomTaskType = 0;
};

// Code 41: declared only; nothing raises it and its values stay 0.
class CEF_EA_CloseBrowserEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  // There is no Init, so the fields keep their initial zeros unless they are written directly.
  CEF_EA_CloseBrowserEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_CloseBrowserEventArgsClass") {}
  std::int32_t GetCallbackId() const { return CallbackId; }
  std::uint8_t GetReady() const { return Ready; }

  std::int32_t CallbackId = 0;
  std::uint8_t Ready = 0;
};
