// CEF_WindowClass: the window information of one browser: a child window over a region of an
// application window, or a window of its own for the developer tools. A plain record that CEF
// copies (the title text too); the holder is counted only by the browser object that owns it.
// Written on the window's thread before it is handed to CEF.
#pragma once

#include <cstdint>
#include <memory>

#include "browser/core/base_ref_counted.h"
#include "browser/core/cef_string.h"
#include "platform/cef/include/cef_window_info.h"
#include "platform/win32/window_types.h"

class CEF_WindowClass : public CEF_BaseRefCountedClass {
 public:
  // Starts with the creator's reference and the title "Quorvane Glintra".
  CEF_WindowClass();

  using CEF_BaseRefCountedClass::Init;
  // A window of its own at the system's default place and size, with the title.
  virtual void Init();
  // A child of `parent` over `region`, which is hidden: the region's rectangle in `parent`'s
  // client coordinates. The title and the other members stay as they were.
  virtual void Init(HWND region, HWND parent);
  // The record for CEF to copy; no reference is added (nothing would release it).
  cef_window_info_t* GetReference() { return &Window_T; }

  cef_window_info_t Window_T{};
  std::unique_ptr<CEF_StringClass> WindowName;
};
