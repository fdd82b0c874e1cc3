// Drag and drop: windows accept drops until RevokeDragDrop turns them off.
#pragma once

#include "platform/win32/window_types.h"

// S_OK; DRAGDROP_E_NOTREGISTERED when drops were already revoked; DRAGDROP_E_INVALIDHWND for a
// window that does not exist.
HRESULT RevokeDragDrop(HWND hwnd);
