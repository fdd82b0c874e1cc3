/*
 * Copies a window's picture into a pixel array, from which single pixels can be read or a PNG
 * saved. CaptureWindow draws the widget into a Cairo surface on the GUI thread, then copies it row
 * by row; after that the Snapshot needs neither GTK nor the GUI thread. Pixels lie row after row
 * without gaps, as 0x00RRGGBB.
 */
#include "platform/gui/snapshot.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include "platform/gui/gui_thread.h"
#include "platform/gui/window_realizer.h"

namespace gui {

// A point outside the picture reads as black. Inside, 0x123456 gives red 0x12, green 0x34, blue
// 0x56.
Pixel Snapshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0};
  std::uint32_t p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

bool Snapshot::SavePng(const std::string& path) const {
  if (Empty()) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  // Cairo may pad its rows, so each row start is computed from the stride in bytes, not from the
  // width.
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width_; ++x) row[x] = pixels_[static_cast<size_t>(y * width_ + x)];
  }
  // Cairo must be told that the memory was written directly, or it may use stale contents.
  cairo_surface_mark_dirty(surface);
  bool saved = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return saved;
}

Snapshot CaptureWindow(HWND hwnd) {
  Snapshot snapshot;
  // The lambda may capture by reference since the call waits for it. If there is no GUI thread it
  // does not run and the snapshot stays empty.
  CallOnGuiThread([&] {
    GtkWidget* widget = WindowWidget(hwnd);
    // A window that is unknown or not yet realized also gives an empty snapshot.
    if (widget == nullptr || !gtk_widget_get_realized(widget)) return;
    // Lay out what changed since the last frame, so the picture shows the current placement.
    gtk_container_check_resize(GTK_CONTAINER(gtk_widget_get_toplevel(widget)));
    int width = gtk_widget_get_allocated_width(widget);
    int height = gtk_widget_get_allocated_height(widget);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    // Finishes pending drawing before the memory is read directly.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    snapshot.width_ = width;
    snapshot.height_ = height;
    snapshot.pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      // The top byte of an RGB24 pixel is undefined in Cairo; clearing it makes equal colours
      // compare equal.
      for (int x = 0; x < width; ++x) snapshot.pixels_[static_cast<size_t>(y * width + x)] = row[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(surface);
  });
  return snapshot;
}

}  // namespace gui
