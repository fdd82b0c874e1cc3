// CEF_MenuModelClass: wraps a context menu's model, which the program only empties.
#pragma once

#include <cstdint>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_menu_model.h"

class CEF_MenuModelClass : public CEF_WrappedTableClass<cef_menu_model_t, "CEF_MenuModelClass"> {
 public:
  std::uint8_t Init(void* address) override;
  // Removes every item: CEF's answer.
  virtual int ClearModel();
};
