// The INI manager: window positions and settings in one INI file, one section per window
// procedure. One object serves every thread; it serialises its own work. Each change is written
// at once: merged into the file's current content (so other writers' entries survive), then put
// in the file's place whole. A change that could not be written is kept, and goes with the next
// write or with Update().
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appkit/ini_document.h"
#include "platform/appkit/window_placement.h"

namespace appkit {

class INIClass {
 public:
  // Works on `file_name` (a "\" is taken as "/"). `mode` and `flags` 0 choose the INI-file mode,
  // the only one there is; anything else answers false and leaves the manager unset.
  bool Init(std::string_view file_name, int mode = 0, int flags = 0);
  // Writes what is still pending, then lets the file go.
  void Kill();

  // The section's XPos, YPos, Width, Height, Maximize and Minimize ("Yes"/"No") into
  // `placement`; an entry that is missing or does not read as one keeps the value it had (a size
  // must be above 0). Answers whether any entry was taken.
  bool Fetch(std::string_view section, WindowPlacement& placement);
  // The same for a window: its rectangle is moved and sized when the section holds a position.
  bool Fetch(std::string_view section, HWND window);
  // One entry's text, or `fallback` when there is none.
  std::string Fetch(std::string_view section, std::string_view entry,
                    std::string_view fallback = {});

  bool Update(std::string_view section, const WindowPlacement& placement);
  bool Update(std::string_view section, HWND window);
  // Answers false for names or values that would break the file's lines (nothing is written).
  bool Update(std::string_view section, std::string_view entry, std::string_view value);
  // Writes what is pending; true when nothing is left to write.
  bool Update();

  // The host (with an optional port) of an outside site from the [Sites] section, or `fallback`
  // when the entry is missing or is not a plain host: a scheme, a path or a user part in the
  // setting could otherwise change the addresses built from it.
  std::string SiteHost(std::string_view site, std::string_view fallback);

 private:
  struct Change {
    std::string section;
    std::string entry;
    std::string value;
  };

  // With the lock held: `content` with the pending changes applied. Reads take an unreadable file
  // as empty (what is pending still shows); writes never write over a file they could not read.
  IniDocument Current(std::string_view content) const;
  IniDocument Seen() const;
  bool Write(std::vector<Change> changes);

  std::mutex mutex_;
  std::string file_name_;
  std::vector<Change> pending_;
};

}  // namespace appkit
