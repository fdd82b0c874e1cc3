// Property numbers of windows and controls. Control 0 means the window itself. A property
// number the runtime does not know is kept as it was set and read back unchanged (the frame's
// 7900h is one), so a program may set such a property without effect.
#pragma once

namespace runtime {

inline constexpr int kPropText = 0x7A01;    // caption; the content of a control without a variable
inline constexpr int kPropHandle = 0x7A02;  // the logical window handle, as an integer
inline constexpr int kPropHide = 0x7A03;    // 1 when hidden by the program
inline constexpr int kPropReadOnly = 0x7A04;
inline constexpr int kPropSelected =
    0x7A05;  // list: selected row; sheet: number of the current tab
inline constexpr int kPropTip = 0x7A06;
inline constexpr int kPropIcon = 0x7A07;        // icon file name
inline constexpr int kPropScreenText = 0x7A08;  // what the control shows now, typing included
inline constexpr int kPropVisible = 0x7A09;     // read only: shown with every parent control
inline constexpr int kPropProgress = 0x7A0A;    // progress bar: 0 to 100
inline constexpr int kPropParent = 0x7A0B;      // read only: the parent control's number (0: none)
inline constexpr int kPropType = 0x7A0C;        // read only: the ControlKind as a number
inline constexpr int kPropDisable = 0x7A0D;     // 1: shown dimmed; the user cannot press or change it
inline constexpr int kPropXPos = 0x7A10;        // position and size: dialog units, or pixels
inline constexpr int kPropYPos = 0x7A11;        // when the window's kPropPixels is 1
inline constexpr int kPropWidth = 0x7A12;
inline constexpr int kPropHeight = 0x7A13;
inline constexpr int kPropPixels = 0x7A20;        // window: positions and sizes in pixels
inline constexpr int kPropMaximize = 0x7A21;      // window: 1 while maximised
inline constexpr int kPropIconize = 0x7A22;       // window: 1 while minimised
inline constexpr int kPropClientHandle = 0x7A23;  // window: the client-area window's handle
inline constexpr int kPropAlert = 0x7A30;      // index 1 to 255: an alert slot's key code (0: free)
inline constexpr int kPropHotKey = 0x7A31;     // key code that focuses an entry or presses a button
inline constexpr int kPropMaxLength = 0x7A32;  // in bytes of the bound text
inline constexpr int kPropFontName = 0x7A40;
inline constexpr int kPropFontSize = 0x7A41;
inline constexpr int kPropFontCharset = 0x7A42;  // the font's character set: gives the code page

inline constexpr int kAlertSlots = 255;

}  // namespace runtime
