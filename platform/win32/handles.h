// Kernel object handles: a HANDLE points to a KernelObject that CloseHandle destroys.
#pragma once

#include "platform/win32/types.h"

namespace win32_detail {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

}  // namespace win32_detail

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// FALSE with error 6 for a null or invalid handle.
BOOL CloseHandle(HANDLE handle);
