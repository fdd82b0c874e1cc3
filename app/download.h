// Download: downloading with the browser: a page with an address bar, a button that starts the
// download of a large file, a progress bar that follows it, a button that cancels it, a message
// when it was cancelled and the file's full path when it is complete. Started on a thread of its
// own by the frame.
#pragma once

#include <string>

namespace orvalt {
namespace download {

enum Control : int {
  kBack = 1,
  kForward,
  kUrl,
  kStop,
  kRefresh,
  kTitle,
  kRegion,
  kProgress,
  kDownloadGlintra,
  kCancelDownload,
  kDownloaded,
  kClose,
};

// The start page and the file "Download Glintra" fetches, on the outside site over https.
std::string StartAddress();
std::string GlintraInstallAddress();

}  // namespace download

// The window procedure; its INI section is "Download".
void Download();

}  // namespace orvalt
