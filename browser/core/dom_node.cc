/*
 * Hands a DOM node's address to InitTable, with -94 as its already-initialized code.
 */
#include "browser/core/dom_node.h"

#include <string>

std::uint8_t CEF_DomNodeClass::Init(void* address) {
  return InitTable(address, {-94, "DomNode", true});
}
