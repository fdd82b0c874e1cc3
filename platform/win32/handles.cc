/*
 * Destroys the object behind a handle, whose virtual destructor releases what it holds.
 */
#include "platform/win32/handles.h"

#include "platform/win32/errors.h"

BOOL CloseHandle(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete static_cast<win32_detail::KernelObject*>(handle);
  return TRUE;
}
