/*
 * Reads and writes settings in an INI file without caching its content: each fetch reads the file
 * again and lays the pending changes over it. Every update ends in Write, which queues its
 * changes, merges the queue into the file's current text and empties it only once the file has
 * been replaced. The mutex guards the file name and the queue. Init must name a file first; until
 * then fetches give the fallback or false, and writes are refused. Window placements go through
 * two tables that tie entry names to members, used for both reading and writing.
 */
#include "platform/appkit/ini_class.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/appkit/replaced_file.h"
#include "platform/runtime/case.h"

namespace appkit {
namespace {

// The member pointer lets one row serve both directions. With a least of 1, "Width=0" in the file
// is passed over and the placement keeps the width it had.
struct NumberEntry {
  std::string_view name;
  int WindowPlacement::*value;
  int least;  // values below are not taken
};
constexpr NumberEntry kNumberEntries[] = {
    {"XPos", &WindowPlacement::x, INT32_MIN},
    {"YPos", &WindowPlacement::y, INT32_MIN},
    {"Width", &WindowPlacement::width, 1},
    {"Height", &WindowPlacement::height, 1},
};

struct FlagEntry {
  std::string_view name;
  bool WindowPlacement::*value;
};
constexpr FlagEntry kFlagEntries[] = {
    {"Maximize", &WindowPlacement::maximized},
    {"Minimize", &WindowPlacement::minimized},
};

// The whole text must be one number that fits an int: "-5" gives -5, while "", "12px", "+5" and
// "99999999999" give nothing.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> YesNo(std::string_view text) {
  std::string word = runtime::Lower(text);
  if (word == "yes") return true;
  if (word == "no") return false;
  return std::nullopt;
}

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-';
}

// A host name or IPv4 address, or an IPv6 address in brackets, then an optional ":port".
bool IsPlainHost(std::string_view text) {
  // Ends up as the index just past the host. For "[::1]:8080" the bracket is found at 4, the step
  // past it gives 5, and the rest is ":8080".
  std::size_t host_end;
  if (text.starts_with('[')) {
    host_end = text.find(']');
    if (host_end == std::string_view::npos || host_end == 1) return false;
    std::string_view inner = text.substr(1, host_end - 1);
    if (!std::all_of(inner.begin(), inner.end(), [](char c) {
          return c == ':' || c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                 (c >= 'A' && c <= 'F');
        })) {
      return false;
    }
    ++host_end;
  } else {
    // Without a colon, find gives npos and min brings it down to the text's length. An IPv6
    // address without brackets fails: "fe80::1" is cut after "fe80", and ":1" is no port number.
    host_end = std::min(text.find(':'), text.size());
    if (host_end == 0) return false;
    std::string_view host = text.substr(0, host_end);
    if (!std::all_of(host.begin(), host.end(), IsHostChar) || host.front() == '.' ||
        host.front() == '-') {
      return false;
    }
  }
  std::string_view rest = text.substr(host_end);
  if (rest.empty()) return true;
  if (rest.front() != ':') return false;
  std::optional<int> port = Number(rest.substr(1));
  // A colon must be followed by a port from 1 to 65535, so "host:", "host:0" and "host:65536" are
  // all refused.
  return port && *port >= 1 && *port <= 65535 && rest.size() > 1 && rest[1] != '+';
}

}  // namespace

bool INIClass::Init(std::string_view file_name, int mode, int flags) {
  if (mode != 0 || flags != 0) return false;
  std::string name(file_name);
  std::replace(name.begin(), name.end(), '\\', '/');
  std::scoped_lock lock(mutex_);
  file_name_ = std::move(name);
  // Changes queued for an earlier file must not end up in the new one.
  pending_.clear();
  return true;
}

void INIClass::Kill() {
  // Update takes the mutex itself, and std::mutex can't be locked twice by one thread, so this has
  // to finish before the lock below. Changes that still can't be written are dropped with the
  // queue.
  Update();
  std::scoped_lock lock(mutex_);
  file_name_.clear();
  pending_.clear();
}

IniDocument INIClass::Current(std::string_view content) const {
  IniDocument document(content);
  // Applied in the order they were queued, so the latest of several changes to one entry wins.
  for (const Change& change : pending_) document.Set(change.section, change.entry, change.value);
  return document;
}

IniDocument INIClass::Seen() const { return Current(ReadFileText(file_name_).value_or("")); }

std::string INIClass::Fetch(std::string_view section, std::string_view entry,
                            std::string_view fallback) {
  std::scoped_lock lock(mutex_);
  if (file_name_.empty()) return std::string(fallback);
  return Seen().Get(section, entry).value_or(std::string(fallback));
}

bool INIClass::Fetch(std::string_view section, WindowPlacement& placement) {
  std::scoped_lock lock(mutex_);
  if (file_name_.empty()) return false;
  IniDocument document = Seen();
  bool taken = false;
  for (const NumberEntry& entry : kNumberEntries) {
    // A missing entry becomes empty text, which Number refuses, so missing and malformed entries
    // take the same path.
    std::optional<int> value = Number(document.Get(section, entry.name).value_or(""));
    if (value && *value >= entry.least) {
      placement.*entry.value = *value;
      taken = true;
    }
  }
  for (const FlagEntry& entry : kFlagEntries) {
    if (std::optional<bool> value = YesNo(document.Get(section, entry.name).value_or(""))) {
      placement.*entry.value = *value;
      taken = true;
    }
  }
  return taken;
}

// The window's present placement is read first, so entries the section lacks keep their current
// values. When no entry is taken, the window isn't touched.
bool INIClass::Fetch(std::string_view section, HWND window) {
  WindowPlacement placement;
  return GetPlacement(window, placement) && Fetch(section, placement) &&
         SetPlacement(window, placement);
}

// All six entries go to Write as one list, so the file is replaced once and never holds half a
// placement.
bool INIClass::Update(std::string_view section, const WindowPlacement& placement) {
  std::vector<Change> changes;
  for (const NumberEntry& entry : kNumberEntries) {
    changes.push_back(
        {std::string(section), std::string(entry.name), std::to_string(placement.*entry.value)});
  }
  for (const FlagEntry& entry : kFlagEntries) {
    changes.push_back(
        {std::string(section), std::string(entry.name), placement.*entry.value ? "Yes" : "No"});
  }
  return Write(std::move(changes));
}

bool INIClass::Update(std::string_view section, HWND window) {
  WindowPlacement placement;
  return GetPlacement(window, placement) && Update(section, placement);
}

bool INIClass::Update(std::string_view section, std::string_view entry, std::string_view value) {
  // Checked before queuing: a bad line in the queue would be merged into the file by every later
  // write.
  if (!IniDocument::Writable(section, entry, value)) return false;
  return Write({{std::string(section), std::string(entry), std::string(value)}});
}

bool INIClass::Update() { return Write({}); }

bool INIClass::Write(std::vector<Change> changes) {
  std::scoped_lock lock(mutex_);
  if (file_name_.empty()) return false;
  // Queued before any step that can fail, so each failure return below leaves the changes for the
  // next write.
  pending_.insert(pending_.end(), std::make_move_iterator(changes.begin()),
                  std::make_move_iterator(changes.end()));
  if (pending_.empty()) return true;
  // Held from the read to the replacement, since a change another writer made between the two
  // would be lost.
  FolderLock folder(file_name_);
  std::optional<std::string> content = ReadFileText(file_name_);
  if (!content) return false;
  if (!ReplaceFileText(file_name_, Current(*content).Text())) return false;
  pending_.clear();
  return true;
}

// The fallback is returned as given, even when it isn't a plain host itself, so callers must pass
// one that is.
std::string INIClass::SiteHost(std::string_view site, std::string_view fallback) {
  std::string host = Fetch("Sites", site, fallback);
  return IsPlainHost(host) ? host : std::string(fallback);
}

}  // namespace appkit
