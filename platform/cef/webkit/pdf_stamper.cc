#include "platform/cef/webkit/pdf_stamper.h"

#include <cairo-pdf.h>
#include <glib/gstdio.h>
#include <pango/pangocairo.h>
#include <poppler.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/cef/webkit/stamp_template.h"
#include "platform/glib/ref.h"
#include "platform/glib/unique_ptr.h"

namespace cef_webkit {
namespace {

using CairoSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Cairo = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr const char* kStampFont = "Sans";

// One run laid out.
struct Placed {
  glib::Ref<PangoLayout> layout;
  StampAlign align;
  double width = 0;
  double height = 0;
  double baseline = 0;
};

std::string Today() {
  g_autoptr(GDateTime) now = g_date_time_new_now_local();
  glib::UniquePtr<char> text(g_date_time_format(now, "%x"));
  return text != nullptr ? text.get() : "";
}

Placed Layout(cairo_t* cr, const StampRun& run) {
  Placed placed{glib::Ref<PangoLayout>::Adopt(pango_cairo_create_layout(cr)), run.align};
  g_autoptr(PangoFontDescription) font = pango_font_description_from_string(kStampFont);
  pango_font_description_set_absolute_size(font, run.font_size * PANGO_SCALE);
  pango_layout_set_font_description(placed.layout.get(), font);
  pango_layout_set_single_paragraph_mode(placed.layout.get(), TRUE);
  pango_layout_set_text(placed.layout.get(), run.text.data(), static_cast<int>(run.text.size()));
  PangoRectangle logical;
  pango_layout_get_extents(placed.layout.get(), nullptr, &logical);
  placed.width = pango_units_to_double(logical.width);
  placed.height = pango_units_to_double(logical.height);
  placed.baseline = pango_units_to_double(pango_layout_get_baseline(placed.layout.get()));
  return placed;
}

// Draws `runs` on one line centred in the band from `top` to `bottom`, between the side
// margins: left-aligned runs from the left margin, centred ones in the middle, right-aligned
// ones ending at the right margin. A group wider than the line is cut short with an ellipsis.
void DrawLine(cairo_t* cr, const std::vector<StampRun>& runs, double page_width, double top,
              double bottom, const PdfMargins& margins) {
  if (runs.empty()) return;
  const double left = margins.left, right = page_width - margins.right;
  const double room = std::max(right - left, 1.0);
  std::vector<Placed> placed;
  double line_height = 0, line_baseline = 0;
  for (const StampRun& run : runs) {
    placed.push_back(Layout(cr, run));
    line_height = std::max(line_height, placed.back().height);
    line_baseline = std::max(line_baseline, placed.back().baseline);
  }
  const double line_top = top + std::max((bottom - top - line_height) / 2, 0.0);
  for (StampAlign align : {StampAlign::kLeft, StampAlign::kCenter, StampAlign::kRight}) {
    double group_width = 0;
    for (const Placed& p : placed) {
      if (p.align == align) group_width += p.width;
    }
    if (group_width == 0) continue;
    const double shrink = std::min(room / group_width, 1.0);
    double width = group_width * shrink;
    double x = align == StampAlign::kLeft     ? left
               : align == StampAlign::kCenter ? left + (room - width) / 2
                                              : right - width;
    for (Placed& p : placed) {
      if (p.align != align) continue;
      if (shrink < 1.0) {
        pango_layout_set_width(p.layout.get(), pango_units_from_double(p.width * shrink));
        pango_layout_set_ellipsize(p.layout.get(), PANGO_ELLIPSIZE_END);
      }
      cairo_move_to(cr, x, line_top + line_baseline - p.baseline);
      pango_cairo_show_layout(cr, p.layout.get());
      x += p.width * shrink;
    }
  }
}

bool Fail(std::string* error, std::string reason) {
  if (error != nullptr) *error = std::move(reason);
  return false;
}

}  // namespace

bool StampPdf(const std::string& source_path, const std::string& target_path,
              const StampSetup& setup, std::string* error) {
  std::error_code same_error;
  if (std::filesystem::equivalent(source_path, target_path, same_error))
    return Fail(error, "the source and the target are the same file");
  g_autoptr(GError) failure = nullptr;
  glib::UniquePtr<char> uri(g_filename_to_uri(source_path.c_str(), nullptr, &failure));
  if (uri == nullptr) return Fail(error, failure->message);
  auto document = glib::Ref<PopplerDocument>::Adopt(
      poppler_document_new_from_file(uri.get(), nullptr, &failure));
  if (!document) return Fail(error, failure->message);
  const int pages = poppler_document_get_n_pages(document.get());
  if (pages < 1) return Fail(error, "the document has no pages");

  CairoSurface surface(cairo_pdf_surface_create(target_path.c_str(), 612, 792),
                       &cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return Fail(error, cairo_status_to_string(cairo_surface_status(surface.get())));

  PageFacts facts{setup.title, setup.url, setup.date.empty() ? Today() : setup.date, 0, pages};
  const std::string_view header =
      setup.header_template.empty() ? kDefaultHeaderTemplate : setup.header_template;
  const std::string_view footer =
      setup.footer_template.empty() ? kDefaultFooterTemplate : setup.footer_template;
  for (int index = 0; index < pages; ++index) {
    auto page = glib::Ref<PopplerPage>::Adopt(poppler_document_get_page(document.get(), index));
    if (!page) continue;
    double width = 0, height = 0;
    poppler_page_get_size(page.get(), &width, &height);
    cairo_pdf_surface_set_size(surface.get(), width, height);
    Cairo cr(cairo_create(surface.get()), &cairo_destroy);
    cairo_save(cr.get());
    poppler_page_render_for_printing(page.get(), cr.get());
    cairo_restore(cr.get());

    facts.page_number = index + 1;
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    DrawLine(cr.get(), StampRuns(header, facts), width, 0, setup.margins.top, setup.margins);
    DrawLine(cr.get(), StampRuns(footer, facts), width, height - setup.margins.bottom, height,
             setup.margins);
    cairo_show_page(cr.get());
  }
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    std::string reason = cairo_status_to_string(cairo_surface_status(surface.get()));
    g_remove(target_path.c_str());
    return Fail(error, reason);
  }
  return true;
}

}  // namespace cef_webkit
