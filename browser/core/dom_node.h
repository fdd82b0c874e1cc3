// CEF_DomNodeClass: holds one DOM node of a page for the length of a visit, to release it or
// pass it on.
#pragma once

#include <cstdint>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_dom.h"

class CEF_DomNodeClass : public CEF_WrappedTableClass<cef_domnode_t, "CEF_DomNodeClass"> {
 public:
  std::uint8_t Init(void* address) override;
};
