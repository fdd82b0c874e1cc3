/*
 * Searches a control's alert slots, numbered from 1 with 0 marking a free one, and fills the first
 * free slot if the key is not there yet.
 */
#include "platform/appkit/window_alerts.h"

#include "platform/runtime/window_properties.h"

namespace appkit {

bool AlertKey(runtime::Window& window, int control, int key_code) {
  int free_slot = 0;
  for (int slot = 1; slot <= runtime::kAlertSlots; ++slot) {
    int alerted = static_cast<int>(window.Property(control, runtime::kPropAlert, slot).AsInteger());
    // The search goes on past a free slot, since the key may stand in a later one.
    if (alerted == key_code) return true;
    if (alerted == 0 && free_slot == 0) free_slot = slot;
  }
  if (free_slot == 0) return false;
  window.SetProperty(control, runtime::kPropAlert, key_code, free_slot);
  return true;
}

}  // namespace appkit
