/*
 * Keeps one process-wide list of open dialogs, each with a callback that answers it. Registering
 * gives the id by which a dialog is answered and later removed. One mutex guards the list and the
 * id counter.
 */
#include "platform/runtime/open_dialogs.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace runtime {
namespace {

struct Entry {
  OpenDialog dialog;
  std::function<void(unsigned, std::string)> answer;
};

struct Registry {
  std::mutex mutex;
  std::vector<Entry> entries;
  int next_id = 1;
};

Registry& Dialogs() {
  // Never deleted, so it can still be used while static objects are destroyed at exit.
  static auto* registry = new Registry();
  return *registry;
}

bool Answer(int id, unsigned button, std::string path) {
  std::function<void(unsigned, std::string)> answer;
  {
    Registry& registry = Dialogs();
    std::scoped_lock lock(registry.mutex);
    auto it = std::find_if(registry.entries.begin(), registry.entries.end(),
                           [id](const Entry& e) { return e.dialog.id == id; });
    if (it == registry.entries.end()) return false;
    // Copied so that it can be called after the lock is released: a callback that registers or
    // unregisters a dialog would otherwise deadlock on the mutex.
    answer = it->answer;
  }
  answer(button, std::move(path));
  return true;
}

}  // namespace

std::vector<OpenDialog> OpenDialogs() {
  Registry& registry = Dialogs();
  std::scoped_lock lock(registry.mutex);
  std::vector<OpenDialog> dialogs;
  for (const Entry& entry : registry.entries) dialogs.push_back(entry.dialog);
  return dialogs;
}

bool AnswerDialog(int id, unsigned button) { return Answer(id, button, {}); }

// A file dialog's callback gets button 0, as a message box's gets an empty path.
bool ChooseInDialog(int id, std::string_view path) { return Answer(id, 0, std::string(path)); }

int RegisterOpenDialog(OpenDialog dialog,
                       std::function<void(unsigned button, std::string path)> answer) {
  Registry& registry = Dialogs();
  std::scoped_lock lock(registry.mutex);
  // Replaces any id the caller set; numbers rise from 1 and are not reused after removal.
  dialog.id = registry.next_id++;
  registry.entries.push_back({std::move(dialog), std::move(answer)});
  return registry.entries.back().dialog.id;
}

void UnregisterOpenDialog(int id) {
  Registry& registry = Dialogs();
  std::scoped_lock lock(registry.mutex);
  std::erase_if(registry.entries, [id](const Entry& e) { return e.dialog.id == id; });
}

}  // namespace runtime
