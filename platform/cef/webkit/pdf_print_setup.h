// The C API's PDF settings as the print settings and page set-up of WebKit's print operation,
// printing to a PDF file without a dialog. A setting left at 0 means its default: scale 1 (100%),
// the default paper size (per side), the default margins. Settings WebKit has no way to honour
// (prefer_css_page_size, tagged PDF, document outline) are left out. Header and footer are not
// WebKit's: the plan carries the templates and the margins they are drawn into afterwards.
// Plain objects: any thread, handed to the print operation on the GUI thread.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/cef/include/cef_pdf_print.h"
#include "platform/glib/ref.h"

namespace cef_webkit {

inline constexpr double kDefaultPdfMarginInches = 0.4;
// The last page an open range ("5-") reaches.
inline constexpr int kOpenRangeEnd = 9999;

struct PdfMargins {  // points (1/72 inch)
  double top = 0, right = 0, bottom = 0, left = 0;
};

struct PdfPrintPlan {
  glib::Ref<GtkPrintSettings> print_settings;
  glib::Ref<GtkPageSetup> page_setup;
  bool print_backgrounds = false;
  bool valid = true;  // false: page ranges that name no pages, nothing is to be printed
  bool header_footer = false;
  std::string header_template;
  std::string footer_template;
  PdfMargins margins;
};

// Page ranges such as "1-5, 8, 11-13" (pages from 1) as GTK's ranges (pages from 0); an empty
// text is every page (no ranges). False for a text that is not such a list.
bool ParsePageRanges(std::string_view text, std::vector<GtkPageRange>* ranges);

// The plan for printing to `output_path`.
PdfPrintPlan PlanPdfPrint(const cef_pdf_print_settings_t& settings, std::string_view output_path);

}  // namespace cef_webkit
