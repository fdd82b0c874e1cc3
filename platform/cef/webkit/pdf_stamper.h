// Header and footer for a PDF that WebKit printed without them: every page of the source file
// is drawn again into the target file, with the header template's text in the top margin and the
// footer's in the bottom margin, filled with the page's title, address, date and numbers.
// Poppler reads the source, cairo writes the target. No shared state: any thread.
#pragma once

#include <string>

#include "platform/cef/webkit/pdf_print_setup.h"

namespace cef_webkit {

struct StampSetup {
  std::string header_template;  // empty: the default header
  std::string footer_template;  // empty: the default footer
  std::string title;
  std::string url;
  std::string date;  // empty: today, as the locale writes dates
  PdfMargins margins;
};

// Writes `target_path` from `source_path` (a different file); false with the reason in `error`
// when the source cannot be read or the target not written, which then does not remain.
bool StampPdf(const std::string& source_path, const std::string& target_path,
              const StampSetup& setup, std::string* error);

}  // namespace cef_webkit
