// Event arguments of downloads: whether one may start, where it goes (answered through
// AllowDownload), and its progress (cancelled through CancelDownload). The item is read once,
// in Init; the getters answer that snapshot.
#pragma once

#include <cstdint>

#include "browser/control/download_item.h"
#include "browser/control/event_args.h"
#include "browser/core/browser.h"
#include "browser/core/continue_callbacks.h"

class CEF_EA_DownloadEventArgsBaseClass : public CEF_EA_BaseEventArgsClass {
 public:
  using CEF_EA_BaseEventArgsClass::CEF_EA_BaseEventArgsClass;
  void Init(CEF_BrowserClass* browser, CEF_DownloadItemClass* item);
  void get_mime_type(Corvex& into) { into.SetValue(ZqMimeType); }
  void get_content_disposition(Corvex& into) { into.SetValue(ZqContentDisposition); }
  void get_suggested_file_name(Corvex& into) { into.SetValue(ZqSuggestedFileName); }
  void get_full_path(Corvex& into) { into.SetValue(ZqFullPath); }
  std::int32_t get_percent_complete() { return PercentComplete; }
  std::uint8_t is_canceled() { return IsCanceled; }
  std::uint8_t is_complete() { return IsComplete; }
  CEF_BrowserClass* GetBrowser() { return Browser; }

  CEF_BrowserClass* Browser = nullptr;
  CEF_DownloadItemClass* DownloadItem = nullptr;
  std::uint8_t IsInProgress = 0;
  std::uint8_t IsComplete = 0;
  std::uint8_t IsCanceled = 0;
  std::int32_t PercentComplete = 0;
  std::uint32_t ulId = 0;
  Corvex ZqFullPath;
  Corvex ZqUrl;
  Corvex ZqOriginalUrl;
  Corvex ZqSuggestedFileName;
  Corvex ZqContentDisposition;
  Corvex ZqMimeType;
};

// Code 12.
class CEF_EA_BeforeDownloadEventArgsClass : public CEF_EA_DownloadEventArgsBaseClass {
 public:
  CEF_EA_BeforeDownloadEventArgsClass()
      : CEF_EA_DownloadEventArgsBaseClass("CEF_EA_BeforeDownloadEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, CEF_DownloadItemClass* item, Corvex& suggestedName,
            CEF_BeforeDownloadCallbackClass* callback);
  // To that full path without a dialog (the path read by its own encoding).
  void AllowDownload(const Corvex& path);
  // Where CEF puts it; a non-zero `showDialog` asks the user first.
  void AllowDownload(std::uint8_t showDialog = 0);

  CEF_BeforeDownloadCallbackClass* BeforeDownloadCallback = nullptr;
};

// Code 13.
class CEF_EA_DownloadUpdatedEventArgsClass : public CEF_EA_DownloadEventArgsBaseClass {
 public:
  CEF_EA_DownloadUpdatedEventArgsClass()
      : CEF_EA_DownloadEventArgsBaseClass("CEF_EA_DownloadUpdatedEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, CEF_DownloadItemClass* item,
            CEF_DownloadItemCallbackClass* callback) {
    CEF_EA_DownloadEventArgsBaseClass::Init(browser, item);
    DownloadItemCallback = callback;
  }
  void CancelDownload();

  CEF_DownloadItemCallbackClass* DownloadItemCallback = nullptr;
};

// Code 30. The texts are the caller's.
class CEF_EA_CanDownloadEventArgsClass : public CEF_EA_BaseEventArgsClass {
 public:
  CEF_EA_CanDownloadEventArgsClass() : CEF_EA_BaseEventArgsClass("CEF_EA_CanDownloadEventArgsClass") {}
  void Init(CEF_BrowserClass* browser, Corvex* url, Corvex* requestMethod) {
    Browser = browser;
    ZqUrl = url;
    ZqRequestMethod = requestMethod;
  }
  CEF_BrowserClass* GetBrowser() { return Browser; }

  CEF_BrowserClass* Browser = nullptr;
  Corvex* ZqUrl = nullptr;
  Corvex* ZqRequestMethod = nullptr;
};
