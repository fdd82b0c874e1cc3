// Alerting keys on a window's controls: a key alerted on a control reaches the program as an
// alert-key event instead of doing the control's own work.
#pragma once

#include "platform/runtime/window.h"

namespace appkit {

// Alerts `key_code` on `control` (0: the whole window) in its first free alert slot, unless it is
// alerted there already. False when every slot is taken.
bool AlertKey(runtime::Window& window, int control, int key_code);

}  // namespace appkit
