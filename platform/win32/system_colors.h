// The Windows system colours of the classic scheme, as colour numbers laid out 0x00BBGGRR.
#pragma once

#include "platform/win32/types.h"

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_MENUBAR = 30;  // the highest index

// The colour of system colour `index`; 0 for an index that names none.
DWORD GetSysColor(int index);
