/*
 * Hands the address to InitTable with this class's own number and name.
 */
#include "browser/control/wrapped_client.h"

std::uint8_t CEF_WrappedClientClass::Init(void* address) {
  return InitTable(address, {-113, "WrappedClient"});
}
