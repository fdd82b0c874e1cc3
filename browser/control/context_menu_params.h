// CEF_ContextMenuParamsClass: holds the parameters of one context menu (where and on what it was
// asked for) for the time of a callback; handlers read them through the raw structure.
#pragma once

#include <cstdint>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_context_menu_handler.h"

class CEF_ContextMenuParamsClass
    : public CEF_WrappedTableClass<cef_context_menu_params_t, "CEF_ContextMenuParamsClass"> {
 public:
  std::uint8_t Init(void* address) override;
};
