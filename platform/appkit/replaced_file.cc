/*
 * Reads a file whole, or replaces it through a temporary file that is written, synced and renamed
 * over the target. rename works only within one file system, so the temporary name is the target's
 * own name with an ending. The errors that are reported go through Failed, which turns errno into
 * the error state. Neither function takes a FolderLock: a caller that reads, edits and writes back
 * must hold one around both calls.
 */
#include "platform/appkit/replaced_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/runtime/error_state.h"
#include "platform/win32/errors.h"

namespace appkit {
namespace {

bool Failed() {
  // Copied first, since the calls below may change errno.
  int err = errno;
  runtime::SetError(static_cast<int>(WinErrorFromErrno(err)), std::strerror(err));
  return false;
}

std::string FolderOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  // "a.ini" gives ".", "/a.ini" gives "/" and "/etc/a.ini" gives "/etc".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string TemporaryName(const std::string& name) {
  // The process number keeps processes apart, the counter keeps calls and threads within one
  // process apart.
  static std::atomic<unsigned> counter{0};
  return name + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

std::optional<std::string> ReadFileText(const std::string& name) {
  int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT) return std::string();
    Failed();
    return std::nullopt;
  }
  std::string text;
  char chunk[8192];
  for (;;) {
    ssize_t n = ::read(descriptor, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Failed has to run before the close, which may overwrite errno.
      bool ok = n == 0 || Failed();
      ::close(descriptor);
      if (!ok) return std::nullopt;
      return text;
    }
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

bool ReplaceFileText(const std::string& name, std::string_view bytes) {
  std::string temporary = TemporaryName(name);
  // O_EXCL refuses a file that already has this name instead of writing into it.
  int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return Failed();
  struct stat existing {};
  // With no target to copy a mode from, the new file keeps 0666 less the umask. The sync comes
  // before the rename, so the target's name is not given to bytes that may not have reached the
  // disk.
  bool ok = WriteAll(descriptor, bytes) &&
            (::stat(name.c_str(), &existing) != 0 ||
             ::fchmod(descriptor, existing.st_mode & 07777) == 0) &&
            ::fsync(descriptor) == 0;
  if (!ok) Failed();
  ::close(descriptor);
  if (ok && ::rename(temporary.c_str(), name.c_str()) != 0) ok = Failed();
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  int folder = ::open(FolderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);  // the rename itself lasts
    ::close(folder);
  }
  return true;
}

FolderLock::FolderLock(const std::string& file_name)
    : descriptor_(::open(FolderOf(file_name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (descriptor_ < 0) return;
  while (::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);  // closing lets the lock go
}

}  // namespace appkit
