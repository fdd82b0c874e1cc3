// A form's history record: the record as the last completed form on the thread left it, from
// which the history key puts a field back.
#include <cstring>
#include <set>

#include "platform/appkit/window_manager.h"

namespace appkit {
namespace {

// Blanks every field, as a cleared record buffer holds them.
void Clear(const FileLayout& layout, char* record) {
  std::memset(record, 0, layout.record_size);
  for (const FieldLayout& field : layout.fields) std::memset(record + field.offset, ' ', field.size);
}

}  // namespace

void WindowManager::AddHistoryFile(const FileLayout& layout, void* record, void* history) {
  thread_local std::set<const void*> cleared;
  history_layout_ = &layout;
  history_record_ = static_cast<char*>(record);
  history_ = static_cast<char*>(history);
  if (cleared.insert(history).second) Clear(layout, history_);
}

void WindowManager::AddHistoryField(int control, int field) {
  history_fields_.push_back({control, field});
}

void WindowManager::TakeHistory() {
  if (history_ != nullptr) std::memcpy(history_, history_record_, history_layout_->record_size);
}

void WindowManager::PutBackHistory(int control) {
  if (history_ == nullptr) return;
  for (const HistoryField& entry : history_fields_) {
    if (entry.control != control) continue;
    if (entry.field < 1 || entry.field > static_cast<int>(history_layout_->fields.size())) return;
    const FieldLayout& field = history_layout_->fields[static_cast<std::size_t>(entry.field - 1)];
    std::memcpy(history_record_ + field.offset, history_ + field.offset, field.size);
    target_->Display(control);
    return;
  }
}

}  // namespace appkit
