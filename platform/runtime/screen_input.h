// What happens on a window's screen, reported to the window's thread: the display reports the
// user's input through these, and tests drive windows through them. Any thread; `window` is the
// window's handle. A report reaches the window's event queue in order, the next time its thread
// runs its messages; a report for a closed window is dropped. `generation` is the one the display
// last got for the control: a report made before a later write of the program is dropped, since
// the program's write replaced what was typed.
#pragma once

#include <string_view>

#include "platform/win32/window_types.h"

namespace runtime::screen {

void Edited(HWND window, int control, std::string_view text, unsigned generation);
void Pressed(HWND window, int control);
void Toggled(HWND window, int control, bool checked, unsigned generation);
// The user moved a list's selection to `row` (from 1), or chose the row (double click, Enter).
void RowSelected(HWND window, int control, int row, unsigned generation);
void RowChosen(HWND window, int control, int row, unsigned generation);
// The user clicked another tab of `sheet`; the sheet stays on its tab until the window allows it.
void TabChanging(HWND window, int sheet, int tab);
// A key the window routes (an alert, a hot key, Esc), with the control that had the focus.
void Key(HWND window, int control, int key_code, int key_state);
// Enter in an entry whose Enter is not alerted.
void Activated(HWND window, int control);
void Focused(HWND window, int control);
// The window's place and size on the screen (the restored ones while maximised or minimised).
void Placed(HWND window, const RECT& rect, bool maximized, bool minimized);
void CloseRequested(HWND window);

}  // namespace runtime::screen
