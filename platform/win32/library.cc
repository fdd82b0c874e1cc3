/*
 * Loads modules and finds their symbols through the dlopen family, turning null results into last
 * errors.
 */
#include "platform/win32/library.h"

#include <dlfcn.h>

#include "platform/win32/errors.h"

HMODULE LoadLibraryA(LPCSTR fileName) {
  // RTLD_NOW resolves undefined symbols during the load, so a missing one fails here and not at a
  // later call.
  HMODULE module = fileName != nullptr ? dlopen(fileName, RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (module == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
  return module;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  void* symbol = module != nullptr && procName != nullptr ? dlsym(module, procName) : nullptr;
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  return module != nullptr && dlclose(module) == 0 ? TRUE : FALSE;
}
