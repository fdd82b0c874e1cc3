/*
 * Carries out the Windows file calls on POSIX descriptors and paths. CreateFileA wraps a
 * descriptor in a FileObject; the read, write, seek, size and final-name calls get it back through
 * FdOf, and destroying the object closes it. Names given by the caller first go through PosixName.
 * Failures end in the last error, either mapped from errno or set directly where errno says too
 * little, as when a missing folder must be told from a missing file.
 */
#include "platform/win32/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/win32/errors.h"

namespace {

using win32_detail::KernelObject;

// Owns the descriptor: it stays open until the object is deleted, which the virtual destructor
// allows through a KernelObject pointer.
class FileObject : public KernelObject {
 public:
  explicit FileObject(int fd) : fd_(fd) {}
  ~FileObject() override { ::close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Carries no state, since FindFirstFileA closes its folder listing before it returns.
class SearchObject : public KernelObject {};

std::string PosixName(LPCSTR name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// Must run directly after the failed call, while errno still holds the reason. FALSE is 0, so
// functions that answer a DWORD length can return it too.
BOOL Failed() {
  SetLastErrorFromErrno();
  return FALSE;
}

BOOL Failed(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// The open flags of a disposition; -1 for an unknown one.
int DispositionFlags(DWORD disposition) {
  switch (disposition) {
    case CREATE_NEW:
      return O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
      return O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
      return 0;
    case OPEN_ALWAYS:
      return O_CREAT;
    case TRUNCATE_EXISTING:
      return O_TRUNC;
    default:
      return -1;
  }
}

// The invalid handle is -1 and points to no object, so it must be turned away before the cast. The
// dynamic_cast then gives -1 for other kinds of object, such as a search handle. The handle must
// not have been closed yet.
int FdOf(HANDLE file) {
  if (file == nullptr || file == INVALID_HANDLE_VALUE) return -1;
  auto* object = dynamic_cast<FileObject*>(static_cast<KernelObject*>(file));
  return object != nullptr ? object->fd() : -1;
}

// A missing folder on the way is error 3, a missing last part error 2.
DWORD NotFoundCode(const std::string& path) {
  // For "a/b/c.txt" the folder "a/b" is examined: if it exists only the last part is missing.
  // Without a slash, or with just a leading one, the folder is the current one or the root, so no
  // check is made.
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return ERROR_FILE_NOT_FOUND;
  struct stat info;
  std::string folder = path.substr(0, slash);
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? ERROR_FILE_NOT_FOUND
                                                                     : ERROR_PATH_NOT_FOUND;
}

// Only the owner's write bit decides: mode 0444 gives FILE_ATTRIBUTE_READONLY, 0644 gives
// FILE_ATTRIBUTE_NORMAL.
DWORD Attributes(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return (info.st_mode & S_IWUSR) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
  int creation = DispositionFlags(disposition);
  if (name == nullptr || *name == '\0' || creation < 0) {
    // An empty name is error 3; a null name or an unknown disposition is error 87.
    SetLastError(name != nullptr && *name == '\0' ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  bool reading = (access & GENERIC_READ) != 0;
  bool writing = (access & GENERIC_WRITE) != 0;
  bool querying = !reading && !writing && disposition == OPEN_EXISTING;
  // O_PATH gives a descriptor that fstat and the final-name lookup accept but read and write
  // refuse. Access 0 with another disposition opens read-only instead.
  int mode = reading && writing ? O_RDWR : writing ? O_WRONLY : querying ? O_PATH : O_RDONLY;
  std::string path = PosixName(name);
  // O_CLOEXEC keeps the descriptor from programs started with exec; the umask narrows 0666 for a
  // new file.
  int fd = ::open(path.c_str(), mode | creation | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == ENOENT) {
      SetLastError(NotFoundCode(path));
    } else {
      SetLastErrorFromErrno();
    }
    return INVALID_HANDLE_VALUE;
  }
  struct stat info;
  // POSIX lets a folder be opened for reading, so it has to be caught after the open.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return new FileObject(fd);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, void*) {
  if (read != nullptr) *read = 0;
  int fd = FdOf(file);
  if (fd < 0) return Failed(ERROR_INVALID_HANDLE);
  DWORD done = 0;
  while (done < count) {
    ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, count - done);
    // A signal that arrives before any byte is transferred is no failure; the same request is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed();
    // End of file is a success with a short count: asking for 100 bytes when 40 are left answers
    // TRUE with *read at 40.
    if (n == 0) break;
    done += static_cast<DWORD>(n);
    // Updated after each transfer, so a later failure still reports the bytes that did arrive.
    if (read != nullptr) *read = done;
  }
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written, void*) {
  if (written != nullptr) *written = 0;
  int fd = FdOf(file);
  if (fd < 0) return Failed(ERROR_INVALID_HANDLE);
  DWORD done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed();
    // Without this, a write that moves nothing would repeat for ever.
    if (n == 0) return Failed(ERROR_DISK_FULL);
    done += static_cast<DWORD>(n);
    if (written != nullptr) *written = done;
  }
  return TRUE;
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* new_position,
                      DWORD method) {
  int fd = FdOf(file);
  if (fd < 0) return Failed(ERROR_INVALID_HANDLE);
  // The target is worked out here so that a position before the start gets error 131; lseek's own
  // EINVAL would map to 87. From the end of a 10-byte file, a distance of -4 lands on 6, while -11
  // fails and leaves the position alone.
  off_t base = 0;
  if (method == FILE_CURRENT) {
    base = ::lseek(fd, 0, SEEK_CUR);
  } else if (method == FILE_END) {
    struct stat info;
    if (::fstat(fd, &info) != 0) return Failed();
    base = info.st_size;
  } else if (method != FILE_BEGIN) {
    return Failed(ERROR_INVALID_PARAMETER);
  }
  // Only the lseek above can make this negative, for example on a pipe, and errno is still its
  // own.
  if (base < 0) return Failed();
  LONGLONG target = static_cast<LONGLONG>(base) + distance.QuadPart;
  if (target < 0) return Failed(ERROR_NEGATIVE_SEEK);
  if (::lseek(fd, static_cast<off_t>(target), SEEK_SET) < 0) return Failed();
  if (new_position != nullptr) new_position->QuadPart = target;
  return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size) {
  int fd = FdOf(file);
  if (fd < 0) return Failed(ERROR_INVALID_HANDLE);
  struct stat info;
  if (::fstat(fd, &info) != 0) return Failed();
  size->QuadPart = static_cast<LONGLONG>(info.st_size);
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR name) {
  struct stat info;
  std::string path = PosixName(name);
  if (::stat(path.c_str(), &info) != 0) {
    SetLastError(errno == ENOENT ? NotFoundCode(path) : WinErrorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  return Attributes(info);
}

BOOL DeleteFileA(LPCSTR name) {
  std::string path = PosixName(name);
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return Failed(ERROR_ACCESS_DENIED);
  return ::unlink(path.c_str()) == 0 ? TRUE : Failed();
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  std::string source = PosixName(from);
  std::string target = PosixName(to);
  struct stat info;
  // lstat makes a link to nothing count as an existing target too; rename would replace it without
  // notice.
  if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && ::lstat(target.c_str(), &info) == 0) {
    return Failed(ERROR_ALREADY_EXISTS);
  }
  return ::rename(source.c_str(), target.c_str()) == 0 ? TRUE : Failed();
}

BOOL ReplaceFileA(LPCSTR replaced, LPCSTR replacement, LPCSTR, DWORD, void*, void*) {
  std::string target = PosixName(replaced);
  std::string source = PosixName(replacement);
  struct stat info;
  if (::stat(target.c_str(), &info) != 0) return Failed();
  // Done before the rename, so the new content never appears under the target name with other
  // permissions. If it fails, the target is untouched.
  if (::chmod(source.c_str(), info.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != 0) return Failed();
  return ::rename(source.c_str(), target.c_str()) == 0 ? TRUE : Failed();
}

DWORD GetFinalPathNameByHandleA(HANDLE file, LPSTR path, DWORD size, DWORD) {
  int fd = FdOf(file);
  if (fd < 0) return Failed(ERROR_INVALID_HANDLE);
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  char target[PATH_MAX];
  ssize_t n = ::readlink(link.c_str(), target, sizeof target);
  if (n < 0) return Failed();
  // readlink cuts a long name without an error, so a completely filled buffer may hold only part
  // of it.
  if (n == sizeof target) return Failed(ERROR_FILENAME_EXCED_RANGE);
  auto length = static_cast<DWORD>(n);
  // A 10-character name needs a size of 11: smaller sizes answer 11 and copy nothing, while 11 or
  // more answers 10.
  if (path == nullptr || size < length + 1) return length + 1;
  std::memcpy(path, target, length);
  path[length] = '\0';
  return length;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  std::string path(4096, '\0');
  if (::getcwd(path.data(), path.size()) == nullptr) {
    SetLastErrorFromErrno();
    return 0;
  }
  path.resize(std::strlen(path.c_str()));
  // Same convention as GetFinalPathNameByHandleA: the needed size counts the terminator, the
  // length on success does not.
  if (buffer == nullptr || size < path.size() + 1) return static_cast<DWORD>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found) {
  std::string path = PosixName(pattern);
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  std::string wanted;  // only * and ? are wildcards: a bracket stands for itself
  for (char c : slash == std::string::npos ? path : path.substr(slash + 1)) {
    wanted += c == '[' ? std::string("[[]") : std::string(1, c);
  }
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE answer = INVALID_HANDLE_VALUE;
  while (dirent* entry = ::readdir(listing)) {
    if (::fnmatch(wanted.c_str(), entry->d_name, FNM_NOESCAPE) != 0) continue;
    std::string full = folder + "/" + entry->d_name;
    struct stat info;
    // An entry that cannot be examined, such as a link to nothing, is passed over and the search
    // goes on.
    if (::stat(full.c_str(), &info) != 0) continue;
    std::memset(found, 0, sizeof *found);
    found->dwFileAttributes = Attributes(info);
    auto bytes = static_cast<std::uint64_t>(info.st_size);
    // A size of 5 GiB, 0x140000000, becomes high 1 and low 0x40000000.
    found->nFileSizeHigh = static_cast<DWORD>(bytes >> 32);
    found->nFileSizeLow = static_cast<DWORD>(bytes & 0xFFFFFFFFu);
    // strncpy adds no terminator to a name of 259 characters or more; the memset above has already
    // put one in the last place.
    std::strncpy(found->cFileName, entry->d_name, MAX_PATH - 1);
    answer = new SearchObject;
    break;
  }
  ::closedir(listing);
  if (answer == INVALID_HANDLE_VALUE) SetLastError(ERROR_FILE_NOT_FOUND);
  return answer;
}

BOOL FindClose(HANDLE search) {
  if (search == nullptr || search == INVALID_HANDLE_VALUE) return Failed(ERROR_INVALID_HANDLE);
  delete static_cast<KernelObject*>(search);
  return TRUE;
}
