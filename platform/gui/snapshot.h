// Pictures of realised windows, drawn off screen the way GTK draws them, for tests and evidence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/window_types.h"

namespace gui {

struct Pixel {
  std::uint8_t red, green, blue;
};

class Snapshot {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0; }
  // (x, y) in the window's client coordinates; black outside the picture.
  Pixel At(int x, int y) const;
  bool SavePng(const std::string& path) const;

 private:
  friend Snapshot CaptureWindow(HWND hwnd);
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, row by row
};

// Any thread (the drawing runs on the GUI thread). Empty when the window is not realised.
Snapshot CaptureWindow(HWND hwnd);

}  // namespace gui
