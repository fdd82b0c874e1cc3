// The runtime's in-memory queue of records, numbered from 1, with a record buffer: Get copies a
// record into the buffer, Put writes the buffer back, Add inserts the buffer. No-throw: a failed
// add sets the runtime error code and leaves the queue as it was. QueueBase is the view of any
// queue that does not know its record type (serialising, tracing).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/runtime/error_state.h"
#include "platform/runtime/record.h"

namespace runtime {

inline constexpr int kErrorNoRecord = 30;
inline constexpr int kErrorOutOfMemory = 8;

class QueueBase {
 public:
  // While it lives, the queue's buffer and position are kept; they come back when it goes.
  class SavedState {
   public:
    virtual ~SavedState() = default;
  };

  virtual ~QueueBase() = default;
  virtual std::int32_t Records() const = 0;
  virtual std::int32_t Pointer() const = 0;
  virtual bool Get(std::int32_t n) = 0;
  // The record buffer through its record type; a group without fields when it declares none.
  virtual Group BufferGroup() const = 0;
  virtual std::unique_ptr<SavedState> SaveState() = 0;
};

template <typename Record>
class Queue : public QueueBase {
 public:
  Record Buffer{};

  std::int32_t Records() const override { return static_cast<std::int32_t>(rows_.size()); }
  // The number of the record last read or written; 0 when none.
  std::int32_t Pointer() const override { return pointer_; }

  Group BufferGroup() const override {
    if constexpr (Reflected<Record>) {
      return Group(Buffer);
    } else {
      return Group();
    }
  }

  std::unique_ptr<SavedState> SaveState() override { return std::make_unique<KeptState>(*this); }

  // Copies record `n` into the buffer; false (and error 30) when there is none.
  bool Get(std::int32_t n) override {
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
  class KeptState : public SavedState {
   public:
    explicit KeptState(Queue& queue)
        : queue_(queue), buffer_(queue.Buffer), pointer_(queue.pointer_) {}
    ~KeptState() override {
      queue_.Buffer = buffer_;
      queue_.pointer_ = pointer_;
    }

   private:
    Queue& queue_;
    Record buffer_;
    std::int32_t pointer_;
  };

  std::vector<Record> rows_;
  std::int32_t pointer_ = 0;
};

}  // namespace runtime
