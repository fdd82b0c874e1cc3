/*
 * Converts between zoom levels and WebKit's factors and works out the zoom commands; levels are
 * clamped on the way in, so callers may pass values out of range.
 */
#include "platform/cef/webkit/zoom_steps.h"

#include <algorithm>
#include <cmath>

namespace cef_webkit {
namespace {

constexpr double kZoomBase = 1.2;
// Levels read back from a factor carry rounding; closer than this they are the same.
constexpr double kSameLevel = 1e-6;

}  // namespace

double ClampZoomLevel(double level) {
  if (std::isnan(level)) return kDefaultZoomLevel;
  return std::clamp(level, kMinZoomLevel, kMaxZoomLevel);
}

double ZoomFactorOfLevel(double level) { return std::pow(kZoomBase, ClampZoomLevel(level)); }

double ZoomLevelOfFactor(double factor) {
  // Written as a negation so that not-a-number is caught along with 0 and negative factors.
  if (!(factor > 0.0)) return kDefaultZoomLevel;
  double level = std::log(factor) / std::log(kZoomBase);
  double whole = std::round(level);
  return std::abs(level - whole) < kSameLevel ? whole : level;
}

double ZoomLevelAfter(cef_zoom_command_t command, double level) {
  level = ClampZoomLevel(level);
  switch (command) {
    case CEF_ZOOM_COMMAND_IN:
      // The tolerance makes an almost whole level count as whole: 1.9999999 steps in to 3, not to
      // 2, while 1.5 steps to 2. Zooming out mirrors this, and the clamp holds level 8 at 8.
      return ClampZoomLevel(std::floor(level + kSameLevel) + 1.0);
    case CEF_ZOOM_COMMAND_OUT:
      return ClampZoomLevel(std::ceil(level - kSameLevel) - 1.0);
    case CEF_ZOOM_COMMAND_RESET:
      return kDefaultZoomLevel;
  }
  return level;
}

bool CanZoom(cef_zoom_command_t command, double level) {
  level = ClampZoomLevel(level);
  switch (command) {
    case CEF_ZOOM_COMMAND_IN:
      // Uses the same tolerance, so a level within rounding of the limit counts as having reached
      // it.
      return level < kMaxZoomLevel - kSameLevel;
    case CEF_ZOOM_COMMAND_OUT:
      return level > kMinZoomLevel + kSameLevel;
    case CEF_ZOOM_COMMAND_RESET:
      return std::abs(level - kDefaultZoomLevel) > kSameLevel;
  }
  return false;
}

}  // namespace cef_webkit
