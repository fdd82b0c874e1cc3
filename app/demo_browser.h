// The browser objects of the demonstration windows. Every window's browser object (its editors
// apart) derives from DemoBrowserClass, which turns a key-down in the page into the window's own
// keys (Esc closes the window), keeps the page's status line in the window's status text, and
// hides the window's progress control when a download is complete. The windows that let a
// download start derive from DownloadBrowserClass, which lets it go on without a dialog. Made,
// used and destroyed on the window's thread.
#pragma once

#include <cstdint>

#include "browser/control/cef_class.h"
#include "platform/runtime/variables.h"

namespace orvalt {

// The length of every status text.
inline constexpr std::size_t kStatusLength = 255;

class DemoBrowserClass : public CEF_Class {
 public:
  // The page's status line goes to `status` (the window's CEFStatus), which must outlive the
  // object; without one it is kept in the object's own text.
  DemoBrowserClass();
  explicit DemoBrowserClass(runtime::StringRef status);

  // A raw key-down goes through CommonKey with flags 1.
  std::int32_t OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass& args) override;
  // The status text receives the message, cut to its length. Stored, not shown: a window that
  // shows its status line redisplays it.
  void OnStatusMessage(CEF_EA_StatusMessageEventArgsClass& args) override;
  // Hides ProgressControl.
  void OnDownloadComplete(CEF_EA_DownloadUpdatedEventArgsClass& args) override;

  runtime::StringRef Status() const { return status_; }

 private:
  char ownStatus_[kStatusLength];
  runtime::StringRef status_;
};

class DownloadBrowserClass : public DemoBrowserClass {
 public:
  using DemoBrowserClass::DemoBrowserClass;

  // The download goes on without a dialog under its suggested name in the default download
  // place; ProgressControl, when there is one, shows 0 and is unhidden.
  void OnBeforeDownload(CEF_EA_BeforeDownloadEventArgsClass& args) override;
};

}  // namespace orvalt
