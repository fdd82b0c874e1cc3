// The runtime's window event numbers. An event names a control (its field) or none (0).
#pragma once

namespace runtime {

inline constexpr int kEventAccepted = 0x01;  // a control's value was accepted, or a button pressed
inline constexpr int kEventNewSelection = 0x02;  // a list's selected row or a sheet's tab changed
inline constexpr int kEventAlertKey = 0x0F;      // an alerted key was pressed in the field
inline constexpr int kEventTabChanging =
    0x15;                                     // a sheet is about to switch; the old tab is current
inline constexpr int kEventSelected = 0x101;  // a control got the focus
inline constexpr int kEventCloseWindow = 0x201;
inline constexpr int kEventOpenWindow = 0x203;  // the first event of every window loop
inline constexpr int kEventLoseFocus = 0x205;
inline constexpr int kEventGainFocus = 0x206;
inline constexpr int kEventCompleted = 0x225;   // a form's OK: the record may be written
inline constexpr int kEventMoved = 0x230;       // the user moved the window
inline constexpr int kEventSized = 0x231;       // the user resized the window
inline constexpr int kEventResizeDone = 0x3FF;  // the resizer has placed the controls again

// Numbers from here on are free for the program's own events.
inline constexpr int kEventFirstUser = 0x400;

// What a window's event handler answers.
inline constexpr int kAnswerGoOn = 0;
inline constexpr int kAnswerFatal = 3;     // ends the window's loop
inline constexpr int kAnswerConsumed = 5;  // the window's own action for the event does not happen

}  // namespace runtime
