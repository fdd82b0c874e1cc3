// CEF_BaseClass: the root of every class of the CEF object layer. It carries an instance id that
// tags the object's trace lines, the debug switch, the last error code and message, and the
// name of the library's local URL scheme. Any thread may trap, log and trace on an object.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/win32/types.h"
#include "text/corvex.h"

class CEF_BaseClass {
 public:
  CEF_BaseClass();
  CEF_BaseClass(const CEF_BaseClass&) = delete;
  CEF_BaseClass& operator=(const CEF_BaseClass&) = delete;
  virtual ~CEF_BaseClass();

  // Resets the debug switch, the last error and the scheme name.
  void Start();

  virtual std::string Error();
  virtual int ErrorCode();
  // Records and always traces "CEF:ERROR: [method] code: text. [detail]".
  virtual void ErrorTrap(int code, std::string_view method, std::string_view detail = {});
  virtual std::string InterpretError(int code);
  // Traces the text when the debug switch is on or `force` is non-zero.
  virtual void Log(std::string_view text, int force = 0);
  virtual void SetDebug(std::uint8_t flag);
  // One line "[cef][id] text" (trailing spaces removed), whatever the debug switch.
  virtual void Trace(std::string_view text);
  virtual std::string Translate(std::string_view text);

  // Whether a Log line with `force` would be written: callers build costly lines only then.
  bool Logging(int force = 0) const { return force != 0 || Debug.load() != 0; }

  // Five characters straight to the debug output; safe on a thread the runtime does not know.
  static void _RawLog(std::int32_t marker);
  static void _MemoryCopy(void* destination, const void* source, std::size_t count);
  static DWORD _GetCurrentThreadId();
  // Makes runtime services usable on a thread that CEF created.
  void _AttachThreadToPlexa();

  std::string CustomProtocol;  // 20 characters, padded with spaces
  std::int32_t LastErrorCode = 0;
  std::unique_ptr<Corvex> LastErrorMessage;
  std::int32_t _Rid = 0;
  std::atomic<std::uint8_t> Debug{0};

 private:
  std::mutex errorLock_;  // CEF threads and the window thread trap on the same objects
};
