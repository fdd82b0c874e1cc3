// Streaming: the value as a fixed-size write cache in front of a file.
#include <cstring>
#include <string>

#include "platform/win32/errors.h"
#include "platform/win32/files.h"
#include "text/corvex.h"
#include "text/support/text_range.h"

namespace {

constexpr int kMiB = 1048576;
constexpr int kDefaultStreamMiB = 10;
constexpr int kLargestStreamMiB = 500;

// Opens, appends to and closes the file; false with the last error set when any step failed.
bool AppendToFile(const std::string& name, std::string_view bytes) {
  HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER none{};
  DWORD written = 0;
  bool ok =
      SetFilePointerEx(file, none, nullptr, FILE_END) != FALSE &&
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
      written == bytes.size();
  DWORD error = GetLastError();
  bool closed = CloseHandle(file) != FALSE;
  if (!ok) SetLastError(error);
  return ok && closed;
}

std::string WithoutLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

int Corvex::WriteToStreamFile(std::string_view bytes) {
  if (AppendToFile(*StreamFileName, bytes)) {
    WinErrorCode = 0;
    return 0;
  }
  WinErrorCode = static_cast<std::int32_t>(GetLastError());
  ErrorTrap("Flush",
            "Unable to write " + std::to_string(bytes.size()) + " bytes to stream file " +
                *StreamFileName,
            1);
  return 1;
}

int Corvex::Stream(std::string_view pFileName, int pSize, int pAppendFlag) {
  if (UseBuffer == 0) {
    ErrorTrap("Stream", "Cannot Stream if UseBuffer not true", 1);
    return 1;
  }
  std::string name(pFileName.substr(0, static_cast<std::size_t>(ClipLen(pFileName))));
  if (name.empty()) {
    ErrorTrap("Stream", "No filename specified", 1);
    return 1;
  }
  bool wasStreaming = StreamFileName != nullptr;
  if (wasStreaming) {
    Flush();
    if (!corvex_detail::EqualIgnoringCase(*StreamFileName, name)) *StreamFileName = name;
  } else {
    StreamFileName = std::make_unique<std::string>(name);
  }
  if (pAppendFlag == 0 && DeleteFileA(StreamFileName->c_str()) == FALSE) {
    DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
      ErrorTrap("Stream",
                "Warning: unable to remove existing stream file " + *StreamFileName +
                    " Errorcode=" + std::to_string(code) +
                    " Error=" + WithoutLineEnd(FormatMessage(static_cast<int>(code))),
                1);
    }
  }
  if (!wasStreaming) Flush();
  if (pSize < 1 || pSize > kLargestStreamMiB) pSize = kDefaultStreamMiB;
  int unwritten = _DataEnd;  // bytes a failed flush kept
  if (unwritten <= pSize * kMiB) {
    SetLength(pSize * kMiB, 1);
    _DataEnd = unwritten < Value.Size ? unwritten : Value.Size;
  }
  return 0;
}

void Corvex::NoStream() { StreamFileName.reset(); }

int Corvex::Flush() {
  if (!StreamFileName) {
    ErrorTrap("Flush", "flush ignored as not currently streaming", 1);
    return 1;
  }
  if (_DataEnd == 0) return 0;
  if (WriteToStreamFile(UsedBytes()) != 0) {
    return 1;  // the bytes stay buffered for the next flush
  }
  if (CleanBuffer == 1) BlankRange(0, _DataEnd);
  _DataEnd = 0;
  return 0;
}

// A text inside the buffer is copied first, so the buffered bytes are written and then the text.
int Corvex::Flush(std::string_view pStr) {
  StableText text(*this, pStr);
  int r = Flush();
  if (r == 0 && !text.view().empty()) r = WriteToStreamFile(text.view());
  if (r != 0 && StreamFileName) AppendToBuffer(text.view());  // kept for the next flush
  return r;
}

int Corvex::Flush(const Corvex& pStr) { return Flush(pStr.UsedBytes()); }

int Corvex::FlushAndKeep() {
  if (!StreamFileName) {
    ErrorTrap("FlushAndKeep", "flush ignored as not currently streaming", 1);
    return 1;
  }
  if (_DataEnd == 0) return 0;
  return WriteToStreamFile(UsedBytes());
}

// Bytes that fit go behind the buffered ones; otherwise the buffer is written first, and a text
// at least as large as the buffer goes straight to the file.
void Corvex::StreamAppend(std::string_view bytes) {
  if (bytes.empty()) return;
  auto count = static_cast<int>(bytes.size());
  if (count <= Value.Size - _DataEnd) {
    std::memmove(Value.Address + _DataEnd, bytes.data(), bytes.size());
    _DataEnd += count;
    return;
  }
  StableText text(*this, bytes);
  if (count >= Value.Size) {
    Flush(text.view());
  } else if (Flush() == 0) {
    std::memcpy(Value.Address, text.view().data(), bytes.size());
    _DataEnd = count;
  } else {
    AppendToBuffer(text.view());
  }
}

// Setting never discards: the stream receives the buffered bytes and then the new value.
void Corvex::StreamSetValue(std::string_view bytes) {
  StableText text(*this, bytes);
  if (Flush() == 0) {
    StreamAppend(text.view());
  } else {
    AppendToBuffer(text.view());
  }
}

void Corvex::StreamPrepend(std::string_view text, std::string_view sep) {
  std::string value(text);
  if (!sep.empty()) {
    value.append(sep).append(Value.Address, static_cast<std::size_t>(_DataEnd));
  }
  StreamSetValue(value);
  ErrorTrap("Prepend", "Warning: Dubious use of prepend when streaming to " + *StreamFileName, 1);
}

// The caller's buffer is not adopted: its bytes are set as the value.
void Corvex::StreamSetValuePointer(const char* pPtr, int pSize) {
  if (pPtr == Value.Address && pSize > Value.Size) pSize = Value.Size;
  StreamSetValue(pPtr != nullptr && pSize > 0
                     ? std::string_view(pPtr, static_cast<std::size_t>(pSize))
                     : std::string_view());
  ErrorTrap("_SetValuePointer", "Error: Incorrect use when streaming to " + *StreamFileName, 1);
}
