// The PDF print settings group of the windows that print to PDF (CEF1_PdfPrintSettings): all
// zero when the window starts; each print carries the program's header and footer.
#pragma once

#include "browser/core/pdf_print_callback.h"

namespace orvalt {

// Header and footer on, backgrounds printed; the header shows the page title centred in 12
// point, the footer "Printed By Glintra Demo" centred in 10 point with the page number at the
// right.
void SetPrintedByHeaderAndFooter(CEF_PdfPrintSettings& settings);

}  // namespace orvalt
