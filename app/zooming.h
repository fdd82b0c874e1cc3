// Zooming: the browser's zoom: in and out by a step, a level typed into the window, the current
// and the default level (shown in two labels that stay hidden until the first answer), and
// whether zooming in, out or back is possible (shown in message boxes). Started on a thread of
// its own by the frame.
#pragma once

#include "app/plain_browser_window.h"

namespace orvalt {
namespace zooming {

// The window's own controls, after the eight of the plain browser window.
enum Control : int {
  kGetZoom = plain_browser::kFirstOwn,
  kZoomLevelPrompt,
  kZoomLevel,
  kSetZoom,
  kZoomIn,
  kZoomOut,
  kGetDefaultZoom,
  kZoomLevelLabel,
  kDefaultZoomLevelLabel,
  kCanZoomIn,
  kCanZoomOut,
  kCanZoomReset,
};

}  // namespace zooming

// The window procedure; its INI section is "Zooming".
void Zooming();

}  // namespace orvalt
