/*
 * Converts between dialog units and pixels in whole numbers. All four conversions go through
 * Scale, the ones back to units with numerator and denominator swapped.
 */
#include "platform/runtime/dialog_units.h"

#include <cstdint>

namespace runtime {
namespace {

// value * num / den rounded half away from zero.
int Scale(int value, int num, int den) {
  // The product is formed in 64 bits so that it cannot overflow. Negative values are rounded as
  // positive ones and negated: -2 units across give -14, then -((14 + 2) / 4) = -4, the mirror of
  // 2 units.
  std::int64_t scaled = static_cast<std::int64_t>(value) * num;
  std::int64_t half = den / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / den : -((-scaled + half) / den));
}

}  // namespace

int PixelsAcross(int units) { return Scale(units, kUnitPixelsX_Num, kUnitPixelsX_Den); }
int PixelsDown(int units) { return Scale(units, kUnitPixelsY_Num, kUnitPixelsY_Den); }
int UnitsAcross(int pixels) { return Scale(pixels, kUnitPixelsX_Den, kUnitPixelsX_Num); }
int UnitsDown(int pixels) { return Scale(pixels, kUnitPixelsY_Den, kUnitPixelsY_Num); }

RECT PixelRect(const DesignRect& units, int dx, int dy) {
  LONG left = PixelsAcross(units.x) + dx;
  LONG top = PixelsDown(units.y) + dy;
  return {left, top, left + PixelsAcross(units.width), top + PixelsDown(units.height)};
}

}  // namespace runtime
