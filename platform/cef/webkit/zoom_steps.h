// Zoom as the C API counts it over WebKit's zoom factor: level L is the factor 1.2^L, level 0
// (the default) is 100%. The zoom commands step through the whole levels from kMinZoomLevel to
// kMaxZoomLevel; a level set directly is kept inside that range too. Plain arithmetic, any thread.
#pragma once

#include "platform/cef/include/cef_browser_host.h"

namespace cef_webkit {

inline constexpr double kDefaultZoomLevel = 0.0;
inline constexpr double kMinZoomLevel = -7.0;  // about 28%
inline constexpr double kMaxZoomLevel = 8.0;   // about 430%

// The level kept inside the range; not-a-number gives the default.
double ClampZoomLevel(double level);
// WebKit's factor for a level (clamped first).
double ZoomFactorOfLevel(double level);
// The level of a WebKit factor; the default for a factor that is not above 0.
double ZoomLevelOfFactor(double factor);

// The level `command` leads to from `level`: in to the next whole level above, out to the next
// one below (both inside the range), reset to the default.
double ZoomLevelAfter(cef_zoom_command_t command, double level);
// Whether `command` would change `level`; false for an unknown command.
bool CanZoom(cef_zoom_command_t command, double level);

}  // namespace cef_webkit
