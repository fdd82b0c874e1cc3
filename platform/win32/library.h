// Loading a shared library at run time and finding its entry points (Windows' module calls over
// dlopen). A bare name is looked up on the system's library path, never in the current folder.
#pragma once

#include "platform/win32/types.h"

using HMODULE = void*;
using FARPROC = void (*)();

inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

// nullptr with last error ERROR_MOD_NOT_FOUND when the library cannot be loaded.
HMODULE LoadLibraryA(LPCSTR fileName);
// nullptr with last error ERROR_PROC_NOT_FOUND when the module has no such entry point.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
