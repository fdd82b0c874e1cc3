/*
 * Writes debug text as whole lines to standard error or a file, or gathers it in memory while a
 * capture object lives. The capture's constructor sets a list shared by the whole process and its
 * destructor removes it; output checks for that list under the same mutex. That lock is released
 * before the slower write, which has its own.
 */
#include "platform/win32/debug_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::mutex capture_mutex;
std::vector<std::string>* capture_lines = nullptr;

// Chosen at the first uncaptured output and kept, so a later change of the environment variable
// has no effect. An unset or empty variable, or a failed open, gives standard error.
int OutputDescriptor() {
  static const int fd = [] {
    const char* path = std::getenv("ORVALT_DEBUG_OUTPUT");
    if (path == nullptr || *path == '\0') return STDERR_FILENO;
    int opened = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    return opened >= 0 ? opened : STDERR_FILENO;
  }();
  return fd;
}

// One write() of the whole line keeps it atomic for pipes, O_APPEND files and terminals.
void WriteWhole(int fd, const std::string& line) {
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    // Other errors drop the rest of the line.
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace

void OutputDebugStringA(const char* text) {
  std::string line = text != nullptr ? text : "";
  {
    std::scoped_lock lock(capture_mutex);
    if (capture_lines != nullptr) {
      // "a\r\n" is kept as "a".
      std::string kept = line;
      while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r')) kept.pop_back();
      capture_lines->push_back(std::move(kept));
      return;
    }
  }
  if (line.empty() || line.back() != '\n') line += '\n';
  static std::mutex write_mutex;
  std::scoped_lock lock(write_mutex);
  WriteWhole(OutputDescriptor(), line);
}

DebugOutputCapture::DebugOutputCapture() {
  std::scoped_lock lock(capture_mutex);
  capture_lines = new std::vector<std::string>();
}

DebugOutputCapture::~DebugOutputCapture() {
  std::scoped_lock lock(capture_mutex);
  delete capture_lines;
  capture_lines = nullptr;
}

std::vector<std::string> DebugOutputCapture::Lines() const {
  std::scoped_lock lock(capture_mutex);
  // A copy, so callers can walk it unlocked.
  return capture_lines != nullptr ? *capture_lines : std::vector<std::string>{};
}

bool DebugOutputCapture::Contains(std::string_view text) const {
  for (const std::string& line : Lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}
