// The requests a window procedure is started with (the thread's GlobalRequest) and the answers it
// leaves (the thread's GlobalResponse).
#pragma once

#include "platform/win32/types.h"

namespace appkit {

inline constexpr BYTE kRequestNone = 0;
inline constexpr BYTE kInsertRecord = 1;
inline constexpr BYTE kChangeRecord = 2;
inline constexpr BYTE kDeleteRecord = 3;
inline constexpr BYTE kSelectRecord = 4;
inline constexpr BYTE kViewRecord = 6;

inline constexpr BYTE kRequestCompleted = 1;
inline constexpr BYTE kRequestCancelled = 2;

}  // namespace appkit
