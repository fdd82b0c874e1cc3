// orvalt-draw-icons <folder>: draws the browser windows' button icons and writes them as .ICO
// files (16, 24, 32 and 48 pixels) into the folder, under the names the windows load.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/icons/ico_file.h"

namespace {

constexpr double kUnits = 48;  // every icon is drawn on a 48 x 48 grid
constexpr int kSizes[] = {16, 24, 32, 48};

// Splits 0xRRGGBB into the fractions cairo expects: in 0x2F7BD6 the red byte 0x2F is 47, giving 47
// / 255, about 0.18.
void Rgb(cairo_t* cr, unsigned rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// The fill preserves the path so that the stroke can follow the same shape. The stroke then clears
// it, so the next shape starts with an empty path. Half the outline's width lies outside the
// shape.
void FillAndOutline(cairo_t* cr, unsigned fill, unsigned outline, double width) {
  Rgb(cr, fill);
  cairo_fill_preserve(cr);
  Rgb(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Starting a new path leaves no current point, so cairo treats the first line_to as a move_to.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  cairo_new_path(cr);
  for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

// A broad arrow pointing left; `mirror` points it right.
void Arrow(cairo_t* cr, bool mirror) {
  cairo_save(cr);
  if (mirror) {
    // Together these map x to 48 - x, so the tip at 4 lands on 44. The save and restore around
    // them keep the flip from reaching later drawing.
    cairo_translate(cr, kUnits, 0);
    cairo_scale(cr, -1, 1);
  }
  Polygon(cr, {{4, 24}, {24, 5}, {24, 16}, {44, 16}, {44, 32}, {24, 32}, {24, 43}});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  FillAndOutline(cr, 0x2F7BD6, 0x174A8C, 2.5);
  cairo_restore(cr);
}

// The handle is drawn first so that the lens and its rim cover the handle's inner end.
void Magnifier(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Rgb(cr, 0x5B4636);
  cairo_set_line_width(cr, 7);
  cairo_move_to(cr, 36, 27);
  cairo_line_to(cr, 44, 36);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 28, 17, 12, 0, 2 * M_PI);
  FillAndOutline(cr, 0xD6E8FA, 0x3C4043, 4);
}

// A magnifier with a small arrow before it (back) or after it (on).
void Search(cairo_t* cr, bool forward) {
  Magnifier(cr);
  if (forward) {
    // Both triangles sit in the lower left, and only the side of the tip differs: at x = 22 here,
    // at x = 2 in the other branch.
    Polygon(cr, {{22, 36}, {4, 26}, {4, 46}});
  } else {
    Polygon(cr, {{2, 36}, {20, 26}, {20, 46}});
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  FillAndOutline(cr, 0x2F7BD6, 0x174A8C, 2);
}

void Stop(cairo_t* cr) {
  cairo_new_path(cr);
  for (int corner = 0; corner < 8; ++corner) {
    // The offset of an eighth of pi turns the octagon onto flat sides. Corner 0 lies near (43.4,
    // 32) and corner 7 near (43.4, 16), which makes the right edge vertical.
    const double angle = M_PI / 8 + corner * M_PI / 4;
    cairo_line_to(cr, 24 + 21 * std::cos(angle), 24 + 21 * std::sin(angle));
  }
  cairo_close_path(cr);
  FillAndOutline(cr, 0xD93025, 0x8C1D18, 2.5);
  Rgb(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 16, 16);
  cairo_line_to(cr, 32, 32);
  // A move_to starts a second line without joining it to the first, so one stroke draws the whole
  // cross.
  cairo_move_to(cr, 32, 16);
  cairo_line_to(cr, 16, 32);
  cairo_stroke(cr);
}

void Refresh(cairo_t* cr) {
  const double start = -M_PI / 3;
  // The arc covers 288 degrees, from -60 to 228. Angles grow clockwise because y points down, so
  // it starts at the upper right, near (31.5, 12), and leaves its gap at the top.
  const double end = start + 1.6 * M_PI;
  Rgb(cr, 0x2E9D48);
  cairo_set_line_width(cr, 7);
  cairo_new_path(cr);
  cairo_arc(cr, 24, 25, 15, start, end);
  cairo_stroke(cr);
  // The arrowhead at the start of the arc, pointing along it.
  const double x = 24 + 15 * std::cos(start);
  const double y = 25 + 15 * std::sin(start);
  Polygon(cr, {{x - 10, y - 4}, {x + 10, y - 7}, {x + 3, y + 10}});
  Rgb(cr, 0x2E9D48);
  cairo_fill(cr);
}

void Page(cairo_t* cr, double left, double top, double right, double bottom) {
  // The rectangle is added to the current path, so callers must have filled or stroked their
  // earlier shapes first.
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  FillAndOutline(cr, 0xFFFFFF, 0x5F6368, 2);
}

// Later shapes hide earlier ones: the casing covers the lower edge of the upper sheet, and the
// lower sheet then covers part of the casing.
void Print(cairo_t* cr) {
  Page(cr, 13, 4, 35, 20);
  cairo_new_path(cr);
  cairo_rectangle(cr, 4, 17, 40, 19);
  FillAndOutline(cr, 0x70757A, 0x3C4043, 2);
  Rgb(cr, 0x34A853);
  cairo_arc(cr, 38, 23, 2, 0, 2 * M_PI);
  cairo_fill(cr);
  Page(cr, 12, 29, 36, 45);
  Rgb(cr, 0x9AA0A6);
  cairo_set_line_width(cr, 2);
  for (double y : {34.0, 39.0}) {
    cairo_move_to(cr, 16, y);
    cairo_line_to(cr, 32, y);
  }
  cairo_stroke(cr);
}

void PrintPdf(cairo_t* cr) {
  // The sheet's outline cuts off the corner between (31, 3) and (40, 12), and the next polygon
  // draws the fold there.
  Polygon(cr, {{9, 3}, {31, 3}, {40, 12}, {40, 45}, {9, 45}});
  FillAndOutline(cr, 0xFFFFFF, 0x5F6368, 2);
  Polygon(cr, {{31, 3}, {31, 12}, {40, 12}});
  FillAndOutline(cr, 0xDADCE0, 0x5F6368, 1.5);
  cairo_rectangle(cr, 3, 22, 42, 16);
  Rgb(cr, 0xC5221F);
  cairo_fill(cr);
  // "PDF" in strokes of our own, so that no font is needed.
  Rgb(cr, 0xFFFFFF);
  cairo_set_line_width(cr, 2.4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_new_path(cr);
  cairo_move_to(cr, 10, 35);  // P
  cairo_line_to(cr, 10, 25);
  cairo_line_to(cr, 14, 25);
  // This half circle runs from (14, 25) through the right to (14, 31), and the next line leads
  // back to the stem.
  cairo_arc(cr, 14, 28, 3, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, 10, 31);
  cairo_move_to(cr, 20, 25);  // D
  cairo_line_to(cr, 20, 35);
  cairo_line_to(cr, 22, 35);
  // The negative direction takes the curve from the bottom to the top through the right side;
  // cairo_arc with these angles would bulge to the left.
  cairo_arc_negative(cr, 22, 30, 5, M_PI / 2, -M_PI / 2);
  cairo_close_path(cr);
  cairo_move_to(cr, 38, 25);  // F
  cairo_line_to(cr, 31, 25);
  cairo_line_to(cr, 31, 35);
  cairo_move_to(cr, 31, 30);
  cairo_line_to(cr, 36, 30);
  cairo_stroke(cr);
}

struct IconDrawing {
  const char* file_name;
  void (*draw)(cairo_t*);
};

// Lambdas that capture nothing convert to plain function pointers, which lets one drawing function
// serve two icons. File names are used exactly as spelled, including the case of the extension.
constexpr IconDrawing kIcons[] = {
    {"cefSearchPrevious.Ico", [](cairo_t* cr) { Search(cr, false); }},
    {"cefSearchNext.Ico", [](cairo_t* cr) { Search(cr, true); }},
    {"cefBrowserBack.Ico", [](cairo_t* cr) { Arrow(cr, false); }},
    {"cefBrowserForward.Ico", [](cairo_t* cr) { Arrow(cr, true); }},
    {"cefBrowserStop.Ico", Stop},
    {"cefBrowserRefresh.ico", Refresh},
    {"cefBrowserPrint.ico", Print},
    {"cefBrowserPrintPdf.ico", PrintPdf},
};

// Cairo keeps premultiplied alpha; icons keep it straight.
std::uint32_t Unpremultiplied(std::uint32_t argb) {
  const std::uint32_t alpha = argb >> 24;
  // A fully transparent pixel has no colour to recover, and dividing by its alpha would be a
  // division by zero.
  if (alpha == 0) return 0;
  auto channel = [&](int shift) {
    // Adding half of alpha rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. A premultiplied channel is at most alpha, so the result stays within 255.
    return ((((argb >> shift) & 0xFF) * 255 + alpha / 2) / alpha) << shift;
  };
  return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

icons::IconImage Render(const IconDrawing& icon, int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  // Line widths shrink with the grid too: at 16 pixels the factor is 1/3, so a width of 2.5
  // becomes about 0.83 pixels.
  cairo_scale(cr, size / kUnits, size / kUnits);
  icon.draw(cr);
  cairo_destroy(cr);
  // Cairo requires a flush before the pixels are read directly, so that pending drawing has
  // reached memory.
  cairo_surface_flush(surface);

  icons::IconImage image{size, std::vector<std::uint32_t>(size * size)};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // The stride is in bytes and may exceed four times the width, so rows are located by it and not
  // by size.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < size; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    // Cairo stores ARGB32 as 32-bit numbers in the machine's own byte order, so reading whole
    // numbers gives 0xAARRGGBB on either kind of machine.
    for (int x = 0; x < size; ++x) image.pixels[y * size + x] = Unpremultiplied(row[x]);
  }
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace

// Exit code 2 means wrong arguments and 1 a failed write. The first failure ends the run, leaving
// icons already written in place. The folder must exist, as opening a file doesn't create it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvalt-draw-icons <folder>\n");
    return 2;
  }
  for (const IconDrawing& icon : kIcons) {
    std::vector<icons::IconImage> images;
    for (int size : kSizes) images.push_back(Render(icon, size));
    const std::string path = std::string(argv[1]) + "/" + icon.file_name;
    if (!icons::WriteIcoFile(path, images)) {
      std::fprintf(stderr, "orvalt-draw-icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
