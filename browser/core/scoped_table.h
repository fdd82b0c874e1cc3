// CEF_ScopedTableClass<Table>: a scoped wrapper (CEF_BaseScopedClass) that keeps a copy of its
// structure. Init reads the size word first and takes the structure only when the size is the
// one this program was built for; a structure of another size leaves the wrapper uninitialised.
#pragma once

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "browser/core/base_scoped.h"

template <typename Table>
class CEF_ScopedTableClass : public CEF_BaseScopedClass {
 public:
  Table TableCopy{};

 protected:
  std::uint8_t InitTable(Table* address, std::string_view name) {
    if (address == nullptr) return 0;
    std::size_t size = 0;
    std::memcpy(&size, address, sizeof size);
    if (Logging()) Log("their size: " + std::to_string(size));
    if (size != sizeof(Table)) {
      if (Logging()) {
        Log("!! probably wrong, size does not match: " + std::to_string(size) +
            " expcected: " + std::to_string(sizeof(Table)));
      }
      return 0;
    }
    std::scoped_lock lock(SyncRoot);
    std::memcpy(&TableCopy, address, sizeof(Table));
    CEF_BaseScopedClass::Init(&address->base, name);
    return 1;
  }

  Table* Object() const { return reinterpret_cast<Table*>(ObjectAddress); }
};
