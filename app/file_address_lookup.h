// The file look-up of the windows with a "..." button beside their address box: a dialog
// "Select File" over all files. A chosen file goes into the address box as its file address
// ("file://" and the path, percent-encoded), so that accepting the box loads that file; the
// dialog's bare path would not load. Made, used and destroyed on the window's thread.
#pragma once

#include "browser/control/cef_class.h"
#include "platform/appkit/file_lookup.h"
#include "platform/appkit/window_manager.h"
#include "platform/runtime/variables.h"

namespace orvalt {

class FileAddressLookup {
 public:
  // Prepared: the title, the one mask "All Files" (*.*), long file names, and an empty answer
  // when the dialog is cancelled.
  FileAddressLookup();

  // The look-up button was accepted: the screen's values go into the variables, `address`
  // receives the chosen file's address (blank when the dialog was cancelled) and the window shows
  // it. Nothing is loaded.
  void Take(appkit::WindowManager& window, runtime::StringRef address, CEF_Class& browser);

 private:
  appkit::FileLookup lookup_;
};

}  // namespace orvalt
