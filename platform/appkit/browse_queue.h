// The queue a browse list shows, seen by the browse: the rows of one page, written through the
// queue's record buffer (the browse's fields and the view position are variables over it).
#pragma once

#include <cstdint>

#include "platform/runtime/queue.h"

namespace appkit {

class BrowseQueue {
 public:
  virtual ~BrowseQueue() = default;
  virtual int Records() const = 0;
  // Copies row n (from 1) into the buffer.
  virtual bool Get(int n) = 0;
  // Inserts the buffer before row n; past the end it is appended.
  virtual bool Add(int n) = 0;
  virtual bool Delete(int n) = 0;
  virtual void Free() = 0;
};

template <typename Record>
class BrowseQueueOf final : public BrowseQueue {
 public:
  explicit BrowseQueueOf(runtime::Queue<Record>& queue) : queue_(queue) {}

  int Records() const override { return queue_.Records(); }
  bool Get(int n) override { return queue_.Get(n); }
  bool Add(int n) override { return queue_.Add(n); }
  bool Delete(int n) override { return queue_.Delete(n); }
  void Free() override { queue_.Free(); }

 private:
  runtime::Queue<Record>& queue_;
};

}  // namespace appkit
