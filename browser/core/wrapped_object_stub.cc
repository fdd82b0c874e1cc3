/*
 * Adopts a counted object under the type name its caller gives.
 */
#include "browser/core/wrapped_object_stub.h"

std::uint8_t CEF_WrappedObjectStubClass::Init(void* address, std::string_view typeName) {
  return InitTable(address, {-119, typeName});
}
