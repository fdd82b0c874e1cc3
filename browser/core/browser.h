// CEF_BrowserClass: wraps one CEF browser: history, reload and stop, its frames and its host.
// Any thread may call it; each call holds the wrapper's lock.
#pragma once

#include <cstdint>
#include <memory>

#include "browser/core/browser_host.h"
#include "browser/core/cef_string.h"
#include "browser/core/frame.h"
#include "browser/core/int64.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_browser.h"
#include "platform/runtime/queue.h"

// The caller's queue record of a frame identifier.
struct CefFrameIdentifierQType {
  INT64 FrameIdentifier;
};

class CEF_BrowserClass : public CEF_WrappedTableClass<cef_browser_t, "CEF_BrowserClass"> {
 public:
  CEF_BrowserClass();
  ~CEF_BrowserClass() override;

  std::uint8_t Init(void* address) override;
  using CEF_WrappedTableClass::Kill;
  void Kill(std::uint8_t leaveReferences) override;

  CEF_WRAPPED_CALL(is_valid, is_valid)
  CEF_WRAPPED_CALL(Can_Go_Back, can_go_back)
  CEF_WRAPPED_CALL(Go_Back, go_back)
  CEF_WRAPPED_CALL(Can_Go_Forward, can_go_forward)
  CEF_WRAPPED_CALL(Go_Forward, go_forward)
  CEF_WRAPPED_CALL(is_loading, is_loading)
  CEF_WRAPPED_CALL(Reload, reload)
  CEF_WRAPPED_CALL(ReloadIgnoreCache, reload_ignore_cache)
  CEF_WRAPPED_CALL(StopLoad, stop_load)
  CEF_WRAPPED_CALL(Get_Identifier, get_identifier)
  // is_same (CefRef<cef_browser_t>).
  CEF_WRAPPED_CALL(is_same, is_same)
  CEF_WRAPPED_CALL(Is_Popup, is_popup)
  CEF_WRAPPED_CALL(has_document, has_document)
  CEF_WRAPPED_CALL(Get_Frame_Count, get_frame_count)
  // The frame of that name (an empty name: the main frame), by the CEF string's address.
  CEF_WRAPPED_CALL(Get_Frame, get_frame_by_name)
  // Fills `names` with the frame names.
  CEF_WRAPPED_CALL(Get_Frame_Names, get_frame_names)

  // Frames come as a new wrapper holding CEF's reference, or none.
  std::unique_ptr<CEF_FrameClass> Get_Main_Frame();
  std::unique_ptr<CEF_FrameClass> Get_Focused_Frame();
  // The frame whose identifier Get_Frame_Identifiers reported; none for any other number.
  std::unique_ptr<CEF_FrameClass> Get_Frame_ByIdent(INT64 identifier);
  // Appends one record per frame (the queue is not emptied first).
  void Get_Frame_Identifiers(runtime::Queue<CefFrameIdentifierQType>& identifiers);
  // A new host wrapper for the caller to own; uninitialised when CEF answers no host. None
  // (with −1) when this wrapper holds no browser.
  std::unique_ptr<CEF_BrowserHostClass> Get_Host();

 protected:
  void LogSizeMismatch(std::size_t size) override;

 private:
  std::unique_ptr<CEF_FrameClass> Frame(CefRef<cef_frame_t> frame);
};
