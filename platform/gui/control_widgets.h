// The GTK widgets of the runtime's control kinds: made into a control's area, with the user's
// changes reported through runtime::screen and the program's changes applied without echo.
// GUI thread only.
#pragma once

#include "platform/gui/shown_windows.h"

namespace gui {

// Makes the control's widget, puts it into the control's area and connects its signals.
void BuildControl(ShownWindow& window, const runtime::ControlView& view);
// A sheet's pages, once its tabs are known.
void BuildSheetPages(ShownWindow& window, const runtime::WindowView& view);
void ApplyControlChange(ShownWindow& window, ShownControl& control,
                        const runtime::ControlChange& change);
// Gives `widget` the font (with its fallbacks).
void ApplyFont(GtkWidget* widget, const runtime::Font& font);

}  // namespace gui
