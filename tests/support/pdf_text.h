// The text of a PDF file as pdftotext reads it (scripts/setup.sh installs it), its pages ended
// by form feeds; empty when it cannot be read.
#pragma once

#include <cstdio>
#include <string>

namespace testing_support {

inline std::string PdfText(const std::string& path) {
  std::string text;
  const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

}  // namespace testing_support
