// The Windows debug output: one whole line per call, never interleaved between threads.
// Lines go to standard error, or to the file named by ORVALT_DEBUG_OUTPUT (appended).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes `text` (zero-terminated) as one line; a line break is added when it has none.
void OutputDebugStringA(const char* text);

// Collects every debug line written while it lives, from any thread (for tests).
// Only one capture may be active at a time; lines are kept without their line break.
class DebugOutputCapture {
 public:
  DebugOutputCapture();
  ~DebugOutputCapture();
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

  std::vector<std::string> Lines() const;
  // Whether some line holds `text`.
  bool Contains(std::string_view text) const;
};
