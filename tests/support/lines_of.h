// Reading and setting a Corvex object's lines as a list of texts (empty lines as "").
#pragma once

#include <string>
#include <vector>

#include "text/corvex.h"

inline std::vector<std::string> LinesOf(Corvex& s) {
  std::vector<std::string> lines;
  for (int n = 1; n <= s.Records(); ++n) lines.push_back(s.GetLine(n));
  return lines;
}

inline std::vector<int> QuotedOf(Corvex& s) {
  std::vector<int> quoted;
  for (int n = 1; n <= s.Records(); ++n) quoted.push_back(s.Lines->At(n).Quoted);
  return quoted;
}

inline void SetLines(Corvex& s, const std::vector<std::string>& lines) {
  s.FreeLines();
  for (const std::string& line : lines) s.AddLine(line);
}

// "[a | b | ]" for failure messages.
inline std::string Shown(const std::vector<std::string>& lines) {
  std::string shown = "[";
  for (size_t i = 0; i < lines.size(); ++i) shown += (i > 0 ? " | " : "") + lines[i];
  return shown + "]";
}
