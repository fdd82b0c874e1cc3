// Host commands and zoom of the control: what the control itself needs of them (PDF prints in
// flight go with the control).
#include "browser/control/cef_class.h"

void CEF_Class::FreePDFPrintCallbacks() {
  if (!PrintPDFCallbacks) return;
  runtime::Queue<CEF_PrintPDFCallbackQType>& prints = *PrintPDFCallbacks;
  for (std::int32_t n = 1; n <= prints.Records(); ++n) {
    prints.Get(n);
    if (prints.Buffer.Callback != nullptr) {
      prints.Buffer.Callback->ReleaseAndDisposeWhenNoLongerReferenced();
    }
  }
  prints.Free();
}
