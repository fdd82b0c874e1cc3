// Loading a file or a piece of it into the value, saving texts to files, file sizes.
#include "platform/win32/files.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <string>

#include "platform/runtime/any_value.h"
#include "platform/win32/errors.h"
#include "platform/win32/thread_id.h"
#include "text/corvex.h"
#include "text/support/text_range.h"

namespace {

constexpr size_t kNameLimit = 260;
constexpr size_t kSizeNameLimit = 255;
constexpr double kWord = 4294967296.0;

std::string_view Trimmed(std::string_view name) {
  size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// Closes the handle on every path.
class OpenFile {
 public:
  explicit OpenFile(HANDLE handle) : handle_(handle) {}
  ~OpenFile() {
    if (is_open()) CloseHandle(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  void Close() {
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

// A name beside the target that no other save of this process or another one uses.
std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  return target + ".~" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

// The file a name leads to through any links; the name itself when no file is there yet.
std::string FinalName(const std::string& name) {
  OpenFile file(CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr));
  if (!file.is_open()) return name;
  char final[4096];
  DWORD n = GetFinalPathNameByHandleA(file.get(), final, sizeof final, FILE_NAME_NORMALIZED);
  return n > 0 && n < sizeof final ? std::string(final, n) : name;
}

// Opens what a save writes and names it in `written`: the target when appending, else a new
// temporary file beside it. A folder we may not write to still lets a writable target be
// rewritten in place.
HANDLE CreateSaveFile(const std::string& target, bool append, std::string& written) {
  written = append ? target : TemporaryName(target);
  HANDLE file = CreateFileA(written.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            append ? OPEN_ALWAYS : CREATE_NEW, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE || append || GetLastError() != ERROR_ACCESS_DENIED) return file;
  DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return file;
  }
  written = target;
  return CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING, 0,
                     nullptr);
}

// Puts the written file in the target's place; a file already there passes on its mode.
bool ReplaceTarget(const std::string& written, const std::string& target) {
  if (GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return MoveFileExA(written.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  }
  return ReplaceFileA(target.c_str(), written.c_str(), nullptr, 0, nullptr, nullptr) != FALSE;
}

}  // namespace

int Corvex::LoadFile(std::string_view FileName, double pOffset, int pLength, int pRemoveBom) {
  Start();
  std::string name(Trimmed(FileName).substr(0, kNameLimit));
  if (name.empty()) {
    ErrorTrap("LoadFile", "Cannot load the file, the name is blank.", 0);
    return 0;
  }
  if (name.starts_with(".\\")) {
    char folder[4096];
    DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
    if (n > 0 && n < sizeof folder) name.replace(0, 1, folder, n);
  }
  if (GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES) {
    ErrorTrap("LoadFile", "Cannot load the file, the file [" + name + "] does not exist.", 0);
    return 0;
  }
  OpenFile file(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.is_open()) {
    WinErrorCode = static_cast<int>(GetLastError());
    ErrorTrap("LoadFile", "Error loading the file, could not open " + name + ".", 0);
    return 0;
  }
  LARGE_INTEGER found{};
  double size = GetFileSizeEx(file.get(), &found) ? static_cast<double>(found.QuadPart) : 0;
  if (size == 0) {
    ErrorTrap("LoadFile",
              "Error loading the file, the file size is zero. no data to read (" + name + ").", 0);
    return 0;
  }
  double offset = static_cast<double>(runtime::TruncateToInteger(pOffset));
  if (pLength < 0) pLength = 0;
  double count = offset > 0 ? size - offset : offset < 0 ? -offset : size;
  if (offset < 0 && pLength == 0 && -offset > size) {
    offset = 0;
    count = size;
  }
  if (pLength > 0 && pLength < count) count = pLength;
  if (count <= 0) {
    ErrorTrap("LoadFile", "Error loading the file, the offset is greater than the file length.", 0);
    return 0;
  }
  LARGE_INTEGER start{};
  if (offset != 0) {
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(offset);
    // A negative offset beyond the start fails to seek: the read begins at the start.
    if (!SetFilePointerEx(file.get(), distance, &start, offset < 0 ? FILE_END : FILE_BEGIN)) {
      start.QuadPart = 0;
    }
  }
  Base64 = 0;
  if (count > INT_MAX) {
    ErrorTrap("LoadFile", "Error loading the file, not enough memory to load", 0);
    return 0;
  }
  int wanted = static_cast<int>(count);
  _Malloc(wanted, 0, 1);
  if (Value.Size < wanted) {
    Free();
    ErrorTrap("LoadFile", "Error loading the file, not enough memory to load", 0);
    return 0;
  }
  DWORD read = 0;
  if (!ReadFile(file.get(), Value.Address, static_cast<DWORD>(wanted), &read, nullptr)) {
    WinErrorCode = static_cast<int>(GetLastError());
    Free();
    ErrorTrap("LoadFile", "Error loading the file, the ReadFile API failed.", 0);
    return 0;
  }
  Bytes = static_cast<int>(read);
  _DataEnd = Bytes;
  // Eof tells whether this load reached the end of the file.
  Eof = static_cast<double>(start.QuadPart) + Bytes >= size ? 1 : 0;
  file.Close();
  SetEncodingFromBom(pRemoveBom);
  return 1;
}

int Corvex::SaveFile(std::string_view FileName, int pAppendFlag) {
  return SaveFile(UsedBytes(), FileName, pAppendFlag, _DataEnd > 0 ? 0 : -1);
}

int Corvex::SaveFileA(std::string_view WriteString, std::string_view FileName, int pAppendFlag) {
  return SaveFile(WriteString, FileName, pAppendFlag, 0);
}

// Without the append flag the text goes to a new file beside the target, which then replaces
// it: a save that fails part way leaves the old file as it was. A link is saved through, so it
// stays a link.
int Corvex::SaveFile(std::string_view WriteString, std::string_view FileName, int pAppendFlag,
                     int DataLen) {
  std::string name(Trimmed(FileName));
  if (name.empty()) {
    ErrorTrap("SaveFile", "Cannot save the file, the file name passed is blank.", 0);
    return 0;
  }
  // A cut name would write a different file.
  if (name.size() > kNameLimit) {
    ErrorTrap("SaveFile", "Cannot save the file, the file name is longer than 260 characters.", 0);
    return 0;
  }
  // Messages name the file as the caller passed it, leading spaces included.
  const std::string shown(FileName.substr(0, static_cast<size_t>(ClipLen(FileName))));
  size_t count = DataLen == 0  ? WriteString.size()
                 : DataLen > 0 ? std::min(static_cast<size_t>(DataLen), WriteString.size())
                               : 0;
  bool append = pAppendFlag != 0;
  const std::string target = append ? name : FinalName(name);
  std::string written;
  OpenFile file(CreateSaveFile(target, append, written));
  if (!file.is_open()) {
    WinErrorCode = static_cast<int>(GetLastError());
    ErrorTrap("SaveFile", "Could not save the file, the CreateFile API failed to create " + shown,
              0);
    return 0;
  }
  auto fail = [&](const std::string& message) {
    WinErrorCode = static_cast<int>(GetLastError());
    if (file.is_open()) file.Close();
    if (written != target) DeleteFileA(written.c_str());
    ErrorTrap("SaveFile", message, 0);
    return 0;
  };
  if (append && count > 0) {
    LARGE_INTEGER none{};
    if (!SetFilePointerEx(file.get(), none, nullptr, FILE_END)) {
      return fail("Failed to save the file, SetFilePointer failed, so could not append.");
    }
  }
  // A short write is a failed write.
  DWORD done = 0;
  if (count > 0 &&
      (!WriteFile(file.get(), WriteString.data(), static_cast<DWORD>(count), &done, nullptr) ||
       done != count)) {
    return fail("Failed to save the file, WriteFile failed to write to " + shown);
  }
  file.Close();
  if (written != target && !ReplaceTarget(written, target)) {
    return fail("Failed to save the file, could not replace " + shown);
  }
  return 1;
}

double Corvex::FileSize(std::string_view pFileName) {
  std::string name(
      pFileName.substr(0, std::min(static_cast<size_t>(ClipLen(pFileName)), kSizeNameLimit)));
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(name.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return -1;
  FindClose(search);
  return found.nFileSizeHigh * kWord + found.nFileSizeLow;
}
