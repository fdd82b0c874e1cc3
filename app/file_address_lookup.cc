/*
 * Sets up the file dialog once in the constructor, then lets Take turn each answer into an address
 * for the bound text.
 */
#include "app/file_address_lookup.h"

#include <string>

#include "app/text_variables.h"
#include "platform/runtime/file_dialog.h"

namespace orvalt {

FileAddressLookup::FileAddressLookup() {
  lookup_.Init();
  lookup_.WindowTitle = "Select File";
  lookup_.SetMask("All Files", "*.*");
  lookup_.Flags = runtime::kFileLongNames;
  lookup_.ClearOnCancel = true;
}

void FileAddressLookup::Take(appkit::WindowManager& window, runtime::StringRef address,
                             CEF_Class& browser) {
  window.Update();
  std::string file = lookup_.Ask();
  // An empty answer skips GetDiskName, so a cancelled dialog blanks the address.
  SetText(address, file.empty() ? file : browser.GetDiskName(file, 0));
  if (window.Target() != nullptr) window.Target()->Display();
}

}  // namespace orvalt
