// CEF_WrappedClientClass: holds a client CEF hands in (the parent's client of a popup) for the
// time of a callback. Only a client this library built can be wrapped: its size word counts the
// owner pointer behind the table.
#pragma once

#include <cstdint>

#include "browser/core/base_ref_counted.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_client.h"

class CEF_WrappedClientClass
    : public CEF_WrappedTableClass<cef_client_t, "CEF_WrappedClientClass"> {
 public:
  std::uint8_t Init(void* address) override;

 protected:
  bool SizeFits(std::size_t size) const override { return size == kOwnedTableSize<cef_client_t>; }
};
