// The frames of one web view as its page side reports them: WebKit's 64-bit frame id, the
// frame's name (window.name when it was shown), its address, its parent and whether it is the
// main frame. The page channel writes it on the GUI thread; any thread reads it (each read is a
// copy taken under the table's lock), so frame wrappers on window threads never wait for the
// GUI thread.
//
// The main frame may change its id (a navigation to another site can move the page to another
// web process): a report of a new main frame replaces every frame of the old one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cef/page_messages.h"

namespace cef_webkit {

using FrameRecord = cef_page_messages::FrameReport;

class FrameTable {
 public:
  // Adds the frame or updates it. A subframe whose parent is named but not in the table is
  // refused (its page is gone, or the report is not to be trusted): false. Parent 0 means the
  // page side could not tell.
  bool Report(const FrameRecord& frame);
  // The frame and every frame inside it.
  void Remove(std::uint64_t id);
  // Every frame (the page's process ended).
  void Clear();

  // Frame id 0 finds the main frame.
  std::optional<FrameRecord> Find(std::uint64_t id) const;
  // An empty name finds the main frame; otherwise the first frame of that name in report order.
  std::optional<FrameRecord> FindByName(std::string_view name) const;
  std::optional<FrameRecord> Main() const;
  // The main frame first, then the others in the order they were first reported.
  std::vector<FrameRecord> Frames() const;
  std::size_t Count() const;

 private:
  // Under the lock.
  const FrameRecord* At(std::uint64_t id) const;
  void RemoveLocked(std::uint64_t id);

  mutable std::mutex lock_;
  std::vector<FrameRecord> frames_;  // the main frame, when known, first
};

}  // namespace cef_webkit
