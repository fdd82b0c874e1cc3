// Event arguments of a page's popups: the popup about to open (whose window info, settings and
// script access the event may change in place) and a popup that was not created after all.
#pragma once

#include <cstdint>
#include <string>

#include "browser/control/event_args.h"
#include "browser/control/wrapped_client.h"
#include "browser/core/browser.h"
#include "browser/core/dictionary_value.h"
#include "browser/core/frame.h"
#include "platform/cef/include/cef_popup_features.h"
#include "platform/cef/include/cef_settings.h"
#include "platform/cef/include/cef_window_info.h"

// Code 40.
class CEF_EA_BeforePopupAbortedEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  void Init(CEF_BrowserClass* browser, int popupId) {
    Browser = browser;
    PopupId = popupId;
  }

  CEF_BrowserClass* Browser = nullptr;
  std::int32_t PopupId = 0;
};

// Code 11. `No_Javascript_Access`, `Cef_Window_Info_T` and `Cef_Browser_Settings_T` are CEF's,
// for the event to write through.
class CEF_EA_BeforePopupEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  void Init(CEF_BrowserClass* browser, CEF_FrameClass* frame, int popupId,
            const cef_string_t* targetUrl, const cef_string_t* targetFrameName,
            int disposition, int userGesture, const cef_popup_features_t* features,
            cef_window_info_t* windowInfo, CEF_WrappedObjectClass* client,
            cef_browser_settings_t* settings, CEF_DictionaryValueClass* extraInfo,
            int* noJavascriptAccess);
  std::string GetTargetUrl() { return TargetUrl.GetValue(); }

  CEF_BrowserClass* Browser = nullptr;
  CEF_FrameClass* Frame = nullptr;
  std::int32_t PopupId = 0;
  Corvex TargetUrl;
  Corvex TargetFrameName;
  std::int32_t Window_Open_Disposition_T = 0;
  std::int32_t User_Gesture = 0;
  cef_popup_features_t Popup_Features_T{};
  cef_window_info_t* Cef_Window_Info_T = nullptr;
  CEF_WrappedObjectClass* Client = nullptr;
  cef_browser_settings_t* Cef_Browser_Settings_T = nullptr;
  CEF_DictionaryValueClass* ExtraInfo = nullptr;
  int* No_Javascript_Access = nullptr;
};
