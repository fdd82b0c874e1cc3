/*
 * Keeps the frames of a view in one small vector guarded by one mutex. Report adds or updates
 * records, Remove and Clear drop them, and the readers return copies, so nothing handed out points
 * into the vector. The public methods take the lock themselves, while At and RemoveLocked expect
 * it to be held; the mutex is not recursive, so code under the lock must not call a public method.
 */
#include "platform/cef/webkit/frame_table.h"

#include <algorithm>

namespace cef_webkit {

const FrameRecord* FrameTable::At(std::uint64_t id) const {
  for (const FrameRecord& frame : frames_) {
    if (id == 0 ? frame.main : frame.id == id) return &frame;
  }
  return nullptr;
}

bool FrameTable::Report(const FrameRecord& frame) {
  // Id 0 stands for the main frame in lookups, so no record may carry it.
  if (frame.id == 0) return false;
  std::scoped_lock lock(lock_);
  if (frame.main) {
    const FrameRecord* main = At(0);
    if (main != nullptr && main->id != frame.id) frames_.clear();
    // A main frame with an unchanged id is updated in place and its subframes stay. After the
    // clear above nothing is found, and the new one is inserted.
    auto same = std::find_if(frames_.begin(), frames_.end(),
                             [&](const FrameRecord& f) { return f.id == frame.id; });
    if (same != frames_.end()) {
      *same = frame;
    } else {
      frames_.insert(frames_.begin(), frame);
    }
    return true;
  }
  if (frame.parent_id != 0 && At(frame.parent_id) == nullptr) return false;
  for (FrameRecord& known : frames_) {
    if (known.id != frame.id) continue;
    if (known.main) return false;  // a main frame does not become a subframe
    known = frame;
    return true;
  }
  frames_.push_back(frame);
  return true;
}

void FrameTable::RemoveLocked(std::uint64_t id) {
  std::vector<std::uint64_t> children;
  for (const FrameRecord& frame : frames_) {
    // Skips a frame that names itself as its parent. The ids are collected first because erasing
    // invalidates references into the vector.
    if (frame.parent_id == id && frame.id != id) children.push_back(frame.id);
  }
  std::erase_if(frames_, [&](const FrameRecord& frame) { return frame.id == id; });
  // The parent is already erased here, so even records that name each other as parents cannot make
  // this recurse forever.
  for (std::uint64_t child : children) RemoveLocked(child);
}

void FrameTable::Remove(std::uint64_t id) {
  if (id == 0) return;
  std::scoped_lock lock(lock_);
  RemoveLocked(id);
}

void FrameTable::Clear() {
  std::scoped_lock lock(lock_);
  frames_.clear();
}

std::optional<FrameRecord> FrameTable::Find(std::uint64_t id) const {
  std::scoped_lock lock(lock_);
  const FrameRecord* frame = At(id);
  if (frame == nullptr) return std::nullopt;
  return *frame;
}

std::optional<FrameRecord> FrameTable::FindByName(std::string_view name) const {
  std::scoped_lock lock(lock_);
  for (const FrameRecord& frame : frames_) {
    if (name.empty() ? frame.main : frame.name == name) return frame;
  }
  return std::nullopt;
}

// Takes no lock of its own, since Find does.
std::optional<FrameRecord> FrameTable::Main() const { return Find(0); }

std::vector<FrameRecord> FrameTable::Frames() const {
  std::scoped_lock lock(lock_);
  return frames_;
}

std::size_t FrameTable::Count() const {
  std::scoped_lock lock(lock_);
  return frames_.size();
}

}  // namespace cef_webkit
