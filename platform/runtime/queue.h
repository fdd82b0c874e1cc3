// The runtime's in-memory queue of records, numbered from 1, with a record buffer: Get copies a
// record into the buffer, Put writes the buffer back, Add inserts the buffer. No-throw: a failed
// add sets the runtime error code and leaves the queue as it was.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/runtime/error_state.h"

namespace runtime {

inline constexpr int kErrorNoRecord = 30;
inline constexpr int kErrorOutOfMemory = 8;

template <typename Record>
class Queue {
 public:
  Record Buffer{};

  std::int32_t Records() const { return static_cast<std::int32_t>(rows_.size()); }
  // The number of the record last read or written; 0 when none.
  std::int32_t Pointer() const { return pointer_; }

  // Copies record `n` into the buffer; false (and error 30) when there is none.
  bool Get(std::int32_t n) {
    if (n < 1 || n > Records()) {
      SetError(kErrorNoRecord, "Record Not Found");
      return false;
    }
    Buffer = rows_[static_cast<size_t>(n - 1)];
    pointer_ = n;
    return true;
  }

  // Writes the buffer over record `n`.
  bool Put(std::int32_t n) {
    if (n < 1 || n > Records()) {
      SetError(kErrorNoRecord, "Record Not Found");
      return false;
    }
    rows_[static_cast<size_t>(n - 1)] = Buffer;
    pointer_ = n;
    return true;
  }

  // Inserts the buffer before record `n`; past the end it is appended.
  bool Add(std::int32_t n = INT32_MAX) {
    std::int32_t at = std::clamp<std::int32_t>(n, 1, Records() + 1);
    try {
      rows_.insert(rows_.begin() + (at - 1), Buffer);
    } catch (const std::bad_alloc&) {
      SetError(kErrorOutOfMemory, "Not enough memory");
      return false;
    }
    pointer_ = at;
    return true;
  }

  bool Delete(std::int32_t n) {
    if (n < 1 || n > Records()) {
      SetError(kErrorNoRecord, "Record Not Found");
      return false;
    }
    rows_.erase(rows_.begin() + (n - 1));
    pointer_ = 0;
    return true;
  }

  void Free() {
    rows_.clear();
    pointer_ = 0;
  }

  // Stable sort; `before(a, b)` answers whether a belongs before b.
  template <typename Before>
  void Sort(Before before) {
    std::stable_sort(rows_.begin(), rows_.end(), before);
    pointer_ = 0;
  }

  // Direct access to record `n` (1-based, must exist), without touching the buffer.
  Record& At(std::int32_t n) { return rows_[static_cast<size_t>(n - 1)]; }
  const Record& At(std::int32_t n) const { return rows_[static_cast<size_t>(n - 1)]; }

 private:
  std::vector<Record> rows_;
  std::int32_t pointer_ = 0;
};

}  // namespace runtime
