// The queue a browse list shows, seen by the browse: the rows of one page, written through the
// queue's record buffer, and the places in that buffer where the browse puts each record's fields
// and its view position (a text member, or a fixed text that is padded with blanks).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/queue.h"
#include "platform/runtime/variables.h"

namespace appkit {

// A field of the queue's buffer.
struct QueueField {
  std::function<void(std::string_view)> write;  // a fixed text is cut at its size
  std::function<std::string_view()> read;       // without the padding
};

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
  // Exchanges rows a and b (both must exist).
  virtual void Swap(int a, int b) = 0;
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
  void Swap(int a, int b) override { std::swap(queue_.At(a), queue_.At(b)); }

  // Member `member` of the buffer: a std::string or a fixed text (char[N]).
  template <typename Member>
  QueueField Field(Member Record::*member) {
    Record& buffer = queue_.Buffer;
    if constexpr (std::is_same_v<Member, std::string>) {
      return {[&buffer, member](std::string_view text) { (buffer.*member).assign(text); },
              [&buffer, member] { return std::string_view(buffer.*member); }};
    } else {
      static_assert(std::is_array_v<Member>, "a browse field is a text");
      return {[&buffer, member](std::string_view text) {
                runtime::Store(runtime::StringRef{buffer.*member}, text);
              },
              [&buffer, member] {
                std::string_view text(buffer.*member, sizeof(Member));
                return text.substr(0, text.find_last_not_of(' ') + 1);
              }};
    }
  }

 private:
  runtime::Queue<Record>& queue_;
};

}  // namespace appkit
