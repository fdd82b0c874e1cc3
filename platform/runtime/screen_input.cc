/*
 * Carries screen reports from any thread to the thread that owns the window. Each function in the
 * screen namespace packs its arguments into a ScreenNotice, and Deliver looks the window up in a
 * process-wide table and pushes the notice into its inbox. The inbox wakes the window thread with
 * a posted kMessageScreen, and that thread empties it with Take. A window gets reports only
 * between RegisterInbox and UnregisterInbox.
 */
#include "platform/runtime/screen_input.h"

#include <unordered_map>
#include <utility>

#include "platform/runtime/screen_inbox.h"
#include "platform/win32/messages.h"

namespace runtime {
namespace {

struct InboxTable {
  std::mutex mutex;
  std::unordered_map<HWND, std::shared_ptr<ScreenInbox>> inboxes;
};

InboxTable& Inboxes() {
  static auto* table = new InboxTable();  // reports may come while the process exits
  return *table;
}

// The shared_ptr copy keeps the inbox alive if the window is unregistered meanwhile, and lets Push
// run after the table lock is released, so a push holds up no other window's reports.
void Deliver(HWND window, ScreenNotice notice) {
  std::shared_ptr<ScreenInbox> inbox;
  {
    InboxTable& table = Inboxes();
    std::scoped_lock lock(table.mutex);
    auto it = table.inboxes.find(window);
    if (it == table.inboxes.end()) return;
    inbox = it->second;
  }
  inbox->Push(std::move(notice));
}

using Kind = ScreenNotice::Kind;

}  // namespace

void ScreenInbox::Push(ScreenNotice notice) {
  bool first;
  {
    std::scoped_lock lock(mutex_);
    // Read before the push: of three reports queued ahead of one Take, the first alone sees an
    // empty queue and posts.
    first = notices_.empty();
    notices_.push_back(std::move(notice));
  }
  // One wake-up serves every report queued before the window thread takes them.
  if (first) PostMessageA(window_, kMessageScreen, 0, 0);
}

// Leaves an empty queue behind under the lock, so the next Push posts a new wake-up.
std::deque<ScreenNotice> ScreenInbox::Take() {
  std::scoped_lock lock(mutex_);
  return std::exchange(notices_, {});
}

void RegisterInbox(HWND window, std::shared_ptr<ScreenInbox> inbox) {
  InboxTable& table = Inboxes();
  std::scoped_lock lock(table.mutex);
  table.inboxes[window] = std::move(inbox);
}

void UnregisterInbox(HWND window) {
  InboxTable& table = Inboxes();
  std::scoped_lock lock(table.mutex);
  table.inboxes.erase(window);
}

namespace screen {

// The text is copied because the caller's view need not outlive this call, while the notice waits
// in the queue.
void Edited(HWND window, int control, std::string_view text, unsigned generation) {
  Deliver(window, {.kind = Kind::Edited,
                   .control = control,
                   .generation = generation,
                   .text = std::string(text)});
}
void Pressed(HWND window, int control) {
  Deliver(window, {.kind = Kind::Pressed, .control = control});
}
void Toggled(HWND window, int control, bool checked, unsigned generation) {
  Deliver(window, {.kind = Kind::Toggled,
                   .control = control,
                   .number = checked ? 1 : 0,
                   .generation = generation});
}
void RowSelected(HWND window, int control, int row, unsigned generation) {
  Deliver(window,
          {.kind = Kind::RowSelected, .control = control, .number = row, .generation = generation});
}
void RowChosen(HWND window, int control, int row, unsigned generation) {
  Deliver(window,
          {.kind = Kind::RowChosen, .control = control, .number = row, .generation = generation});
}
void TabChanging(HWND window, int sheet, int tab) {
  Deliver(window, {.kind = Kind::TabChanging, .control = sheet, .number = tab});
}
void Key(HWND window, int control, int key_code, int key_state) {
  Deliver(window, {.kind = Kind::Key, .control = control, .number = key_code, .state = key_state});
}
void Activated(HWND window, int control) {
  Deliver(window, {.kind = Kind::Activated, .control = control});
}
void Focused(HWND window, int control) {
  Deliver(window, {.kind = Kind::Focused, .control = control});
}
void Placed(HWND window, const RECT& rect, bool maximized, bool minimized) {
  Deliver(window,
          {.kind = Kind::Placed, .rect = rect, .maximized = maximized, .minimized = minimized});
}
void CloseRequested(HWND window) { Deliver(window, {.kind = Kind::Close}); }

}  // namespace screen
}  // namespace runtime
