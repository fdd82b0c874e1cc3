// Reporting failures: the last error text, the trace channel and the system's error texts.
#include <string>

#include "platform/runtime/error_state.h"
#include "platform/runtime/thread_number.h"
#include "platform/win32/debug_output.h"
#include "platform/win32/errors.h"
#include "text/corvex.h"

void Corvex::ErrorTrap(std::string_view methodName, std::string_view errorMessage,
                       std::uint8_t forceLog) {
  int n = ClipLen(errorMessage);
  if (n == 0) {
    // An empty message leaves a single space, the same state that Start sets.
    LastError.assign(1, ' ');
  } else {
    LastError.assign(errorMessage.substr(0, static_cast<size_t>(n)));
  }
  // LastError is set before this exit, so it can be read even when nothing is traced.
  if (LogErrors != 1 && forceLog == 0) return;
  std::string line(methodName.substr(0, static_cast<size_t>(ClipLen(methodName))));
  line.append(": ").append(LastError);
  Trace(line);
  // This is the code stored in WinErrorCode, not the thread's current last error, which calls made
  // since may have changed.
  if (WinErrorCode != 0) {
    Trace("  API Error: " + std::to_string(WinErrorCode) + ": " + FormatMessage(WinErrorCode));
  }
}

namespace {

// Tracing leaves the runtime's and the system's error state as the caller had it.
class KeptErrorState {
 public:
  KeptErrorState()
      : code_(runtime::ErrorCode()), text_(runtime::ErrorText()), lastError_(GetLastError()) {}
  // SetLastError comes last, so nothing done while restoring the runtime's state can alter the
  // value handed back.
  ~KeptErrorState() {
    runtime::SetError(code_, text_);
    SetLastError(lastError_);
  }
  KeptErrorState(const KeptErrorState&) = delete;
  KeptErrorState& operator=(const KeptErrorState&) = delete;

 private:
  int code_;
  std::string text_;
  DWORD lastError_;
};

}  // namespace

void Corvex::Trace(std::string_view errMsg) {
  // Declared first so that it is destroyed last, after the string work and the debug output.
  KeptErrorState kept;
  std::string line = "[zq][" + std::to_string(runtime::ThreadNumber()) + "]";
  // An empty message traces the value itself, which is how the queue overload prints its dump. If
  // the value is empty too, only the prefix goes out.
  if (!errMsg.empty()) {
    line.append(" ").append(errMsg.substr(0, static_cast<size_t>(ClipLen(errMsg))));
  } else if (_DataEnd > 0) {
    line.append(" ").append(Value.Address, static_cast<size_t>(_DataEnd));
  }
  OutputDebugStringA(line.c_str());
}

void Corvex::Trace(runtime::QueueBase& pQueue) {
  KeptErrorState kept;
  // The dump is built in a separate object, so this object's value stays untouched.
  Corvex work;
  work.Trace("Records in Queue: " + std::to_string(pQueue.Records()));
  work.SerializeQueue(pQueue);
  work.Trace();
}

std::string Corvex::FormatMessage(int err) {
  char buffer[255];
  DWORD saved = GetLastError();
  // System messages can hold placeholders such as %1; ignoring inserts is needed because no
  // arguments are passed. The call may also change the last error, hence the saved copy.
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 static_cast<DWORD>(err), 0, buffer, sizeof buffer, nullptr);
  SetLastError(saved);
  std::string_view text(buffer);
  return std::string(text.substr(0, static_cast<size_t>(ClipLen(text))));
}
