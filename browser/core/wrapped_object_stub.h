// CEF_WrappedObjectStubClass: wraps any CEF object known only by its counting base, to release
// it or pass it on.
#pragma once

#include "browser/core/wrapped_table.h"

class CEF_WrappedObjectStubClass : public CEF_WrappedTableClass<cef_base_ref_counted_t, "CEF_WrappedObjectStubClass"> {
 public:
  // Adopts any structure larger than the bare counting base.
  std::uint8_t Init(void* address, std::string_view typeName);
  std::uint8_t Init(void* address) override { return Init(address, "WrappedObjectStub"); }

 protected:
  bool SizeFits(std::size_t size) const override { return size > sizeof(cef_base_ref_counted_t); }
};
