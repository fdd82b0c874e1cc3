#include "platform/cef/webkit/pdf_print_setup.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/cef/webkit/cef_text.h"
#include "platform/glib/unique_ptr.h"

namespace cef_webkit {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMinScale = 0.1, kMaxScale = 10.0;

bool Given(double value) { return std::isfinite(value) && value > 0.0; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A page number from 1, or 0 for an empty text; -1 for anything else.
int PageNumber(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return 0;
  int page = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
  if (error != std::errc() || end != text.data() + text.size() || page < 1) return -1;
  return page;
}

// The paper: the given sides in inches, the default paper's for a side left at 0.
GtkPaperSize* PaperOf(const cef_pdf_print_settings_t& settings) {
  GtkPaperSize* paper = gtk_paper_size_new(nullptr);
  if (!Given(settings.paper_width) && !Given(settings.paper_height)) return paper;
  double width = Given(settings.paper_width) ? settings.paper_width
                                             : gtk_paper_size_get_width(paper, GTK_UNIT_INCH);
  double height = Given(settings.paper_height) ? settings.paper_height
                                               : gtk_paper_size_get_height(paper, GTK_UNIT_INCH);
  gtk_paper_size_free(paper);
  return gtk_paper_size_new_custom("custom", "Custom", width, height, GTK_UNIT_INCH);
}

PdfMargins MarginsOf(const cef_pdf_print_settings_t& settings) {
  auto points = [](double inches) { return Given(inches) ? inches * kPointsPerInch : 0.0; };
  switch (settings.margin_type) {
    case PDF_PRINT_MARGIN_NONE:
      return {};
    case PDF_PRINT_MARGIN_CUSTOM:
      return {points(settings.margin_top), points(settings.margin_right),
              points(settings.margin_bottom), points(settings.margin_left)};
    default: {
      const double side = kDefaultPdfMarginInches * kPointsPerInch;
      return {side, side, side, side};
    }
  }
}

void SetPrintToFile(GtkPrintSettings* print, std::string_view output_path) {
  glib::UniquePtr<char> uri(g_filename_to_uri(std::string(output_path).c_str(), nullptr, nullptr));
  gtk_print_settings_set_printer(print, "Print to File");
  gtk_print_settings_set(print, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  if (uri != nullptr) gtk_print_settings_set(print, GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
}

}  // namespace

bool ParsePageRanges(std::string_view text, std::vector<GtkPageRange>* ranges) {
  ranges->clear();
  if (Trimmed(text).empty()) return true;
  while (true) {
    std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    std::size_t dash = item.find('-');
    int first = PageNumber(item.substr(0, dash));
    int last = dash == std::string_view::npos ? first : PageNumber(item.substr(dash + 1));
    if (dash != std::string_view::npos) {
      if (first == 0) first = 1;            // "-3"
      if (last == 0) last = kOpenRangeEnd;  // "5-"
    }
    if (first < 1 || last < first) return false;
    ranges->push_back(GtkPageRange{first - 1, last - 1});
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

PdfPrintPlan PlanPdfPrint(const cef_pdf_print_settings_t& settings, std::string_view output_path) {
  PdfPrintPlan plan;
  plan.print_settings = glib::Ref<GtkPrintSettings>::Adopt(gtk_print_settings_new());
  plan.page_setup = glib::Ref<GtkPageSetup>::Adopt(gtk_page_setup_new());
  GtkPrintSettings* print = plan.print_settings.get();
  GtkPageSetup* page = plan.page_setup.get();

  g_autoptr(GtkPaperSize) paper = PaperOf(settings);
  gtk_page_setup_set_paper_size(page, paper);
  gtk_print_settings_set_paper_size(print, paper);
  const GtkPageOrientation orientation =
      settings.landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT;
  gtk_page_setup_set_orientation(page, orientation);
  gtk_print_settings_set_orientation(print, orientation);

  plan.margins = MarginsOf(settings);
  gtk_page_setup_set_top_margin(page, plan.margins.top, GTK_UNIT_POINTS);
  gtk_page_setup_set_right_margin(page, plan.margins.right, GTK_UNIT_POINTS);
  gtk_page_setup_set_bottom_margin(page, plan.margins.bottom, GTK_UNIT_POINTS);
  gtk_page_setup_set_left_margin(page, plan.margins.left, GTK_UNIT_POINTS);

  const double scale =
      Given(settings.scale) ? std::clamp(settings.scale, kMinScale, kMaxScale) : 1.0;
  gtk_print_settings_set_scale(print, scale * 100.0);

  std::vector<GtkPageRange> ranges;
  plan.valid = ParsePageRanges(Utf8Of(&settings.page_ranges), &ranges);
  if (plan.valid && !ranges.empty()) {
    gtk_print_settings_set_print_pages(print, GTK_PRINT_PAGES_RANGES);
    gtk_print_settings_set_page_ranges(print, ranges.data(), static_cast<int>(ranges.size()));
  } else {
    gtk_print_settings_set_print_pages(print, GTK_PRINT_PAGES_ALL);
  }
  SetPrintToFile(print, output_path);

  plan.print_backgrounds = settings.print_background != 0;
  plan.header_footer = settings.display_header_footer != 0;
  if (plan.header_footer) {
    plan.header_template = Utf8Of(&settings.header_template);
    plan.footer_template = Utf8Of(&settings.footer_template);
  }
  return plan;
}

}  // namespace cef_webkit
