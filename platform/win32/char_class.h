// The Windows character-class test for the system code page, UTF-8: ASCII letters and digits,
// and every byte from 0x80, so that the bytes of a multi-byte character stay with their word.
#pragma once

#include "platform/win32/types.h"

BOOL IsCharAlphaNumericA(char ch);
