// IDownloadHandler and its adapter CEF_DownloadHandlerClass: whether a download may start, where
// it goes, and its progress. Handlers are called on CEF's UI thread and get CEF's texts as
// Corvex text (ANSI in the runtime's code page). A download whose item cannot be wrapped reaches
// no handler. A handler continues or cancels the download through the callback during the call,
// or takes a reference of its own to do it later.
#pragma once

#include <cstdint>

#include "browser/control/download_item.h"
#include "browser/control/handler_adapter.h"
#include "browser/core/browser.h"
#include "browser/core/continue_callbacks.h"
#include "platform/cef/include/cef_download_handler.h"
#include "text/corvex.h"

// The download handlers learn of a download only through its item.
template <>
inline constexpr bool kFanOutNeeds<CEF_DownloadItemClass> = true;

class IDownloadHandler {
 public:
  virtual ~IDownloadHandler() = default;
  // 0 refuses the download.
  virtual std::int32_t can_download(CEF_BrowserClass& browser, Corvex& url,
                                    Corvex& request_method) = 0;
  virtual void on_before_download(CEF_BrowserClass& browser, CEF_DownloadItemClass& download_item,
                                  Corvex& suggested_name,
                                  CEF_BeforeDownloadCallbackClass& callback) = 0;
  virtual void on_download_updated(CEF_BrowserClass& browser,
                                   CEF_DownloadItemClass& download_item,
                                   CEF_DownloadItemCallbackClass& callback) = 0;
};

// on_before_download answers CEF 1: a download no handler continued is cancelled when CEF's
// callback is released.
class CEF_DownloadHandlerClass
    : public CEF_HandlerAdapterClass<CEF_DownloadHandlerClass, cef_download_handler_t,
                                     IDownloadHandler> {
 public:
  CEF_DownloadHandlerClass();
};
