// Dialog units, the unit windows are designed in. One unit is a quarter of the average character
// width and an eighth of the line height of a 9-point interface font at 96 dpi (7 by 15 pixels):
// 7/4 pixel across and 15/8 pixel down, rounded to the nearest pixel. Positions and sizes are
// converted separately, so a control's size does not depend on where it stands. A window's
// position and size properties count in these units until the window sets kPropPixels to 1
// (window_properties.h): Property(control, kPropHeight) then reads a control's height in pixels.
#pragma once

#include "platform/win32/window_types.h"

namespace runtime {

inline constexpr int kUnitPixelsX_Num = 7, kUnitPixelsX_Den = 4;
inline constexpr int kUnitPixelsY_Num = 15, kUnitPixelsY_Den = 8;

int PixelsAcross(int units);
int PixelsDown(int units);
int UnitsAcross(int pixels);
int UnitsDown(int pixels);

// A rectangle given as x, y, width, height.
struct DesignRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Units to a pixel RECT, shifted by (dx, dy) pixels.
RECT PixelRect(const DesignRect& units, int dx = 0, int dy = 0);

}  // namespace runtime
