// Windows thread and process ids (the kernel's ids on Linux).
#pragma once

#include "platform/win32/types.h"

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
