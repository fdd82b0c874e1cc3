// The Windows code-page calls. UTF-8 is converted by our own code with Windows' rules; every other
// code page goes through the ICU converter of the same number. The system (ANSI) code page is
// 65001, the OEM code page 437.
#pragma once

#include "platform/win32/types.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_OEMCP = 1;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_UTF7 = 65000;
inline constexpr UINT CP_UTF8 = 65001;

inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;

UINT GetACP();
UINT GetOEMCP();

// `length` −1: up to and including the zero terminator. `out_units` 0: answers the size only.
// Answers the units written (or needed), 0 on failure with the last error set:
// 87 bad argument or unknown code page, 122 output too small, 1113 invalid input with
// MB_ERR_INVALID_CHARS.
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR in, int length, LPWSTR out,
                        int out_units);

// Unmappable characters become `default_char` (or '?') and set `*used_default`; both must be null
// for UTF-8. WC_ERR_INVALID_CHARS makes an unpaired surrogate fail with 1113 for UTF-8.
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR in, int length, LPSTR out,
                        int out_bytes, LPCSTR default_char, BOOL* used_default);
