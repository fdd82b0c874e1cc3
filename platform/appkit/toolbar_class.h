// The toolbar manager: a window registers it with its manager; it takes no part in the window's
// events (the toolbar's buttons reach the window as any control's do).
#pragma once

#include "platform/appkit/window_component.h"

namespace appkit {

class ToolbarClass : public WindowComponent {};

}  // namespace appkit
