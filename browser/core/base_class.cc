/*
 * Tags trace lines with an instance id and keeps the last error of each object. ErrorTrap composes
 * one message, stores it with its code under the error lock, then hands it to Log with force 1, so
 * it is written even when the debug switch is off. Log does the filtering and Trace writes without
 * any.
 */
#include "browser/core/base_class.h"

#include <cstring>
#include <random>

#include "platform/runtime/thread_number.h"
#include "platform/runtime/thread_variables.h"
#include "platform/win32/debug_output.h"
#include "platform/win32/thread_id.h"
#include "text/corvex.h"

namespace {

// One generator per thread, so no lock is needed. Ids run from 1000 to 9999 inclusive, and two
// objects may draw the same one.
int RandomInstanceId() {
  thread_local std::mt19937 generator(std::random_device{}());
  return std::uniform_int_distribution<int>(1000, 9999)(generator);
}

// Cuts or fills to exactly `width`: "gxlocal" with 20 gives 7 letters and 13 spaces.
std::string Padded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

CEF_BaseClass::CEF_BaseClass()
    : LastErrorMessage(std::make_unique<Corvex>()), _Rid(RandomInstanceId()) {
  // LastErrorMessage must already exist here, because Start writes through it.
  Start();
}

CEF_BaseClass::~CEF_BaseClass() = default;

void CEF_BaseClass::Start() {
  Debug = 0;
  std::scoped_lock lock(errorLock_);
  LastErrorCode = 0;
  LastErrorMessage->SetValue(std::string_view());
  CustomProtocol = Padded("gxlocal", 20);
}

std::string CEF_BaseClass::Error() {
  std::scoped_lock lock(errorLock_);
  return LastErrorMessage->GetValue();
}

int CEF_BaseClass::ErrorCode() {
  std::scoped_lock lock(errorLock_);
  return LastErrorCode;
}

void CEF_BaseClass::ErrorTrap(int code, std::string_view method, std::string_view detail) {
  std::string message = "CEF:ERROR: [";
  message.append(Corvex::Clipped(method)).append("] ").append(std::to_string(code)).append(": ");
  message.append(InterpretError(code)).append(". [").append(Corvex::Clipped(detail)).append("]");
  {
    // The lock covers only the store. Log is virtual and errorLock_ is not recursive, so an
    // override that called Error() would deadlock if the lock were still held.
    std::scoped_lock lock(errorLock_);
    LastErrorCode = code;
    LastErrorMessage->SetValue(message);
  }
  Log(message, 1);
}

void CEF_BaseClass::Log(std::string_view text, int force) {
  if (Logging(force)) Trace(text);
}

void CEF_BaseClass::SetDebug(std::uint8_t flag) { Debug = flag; }

void CEF_BaseClass::Trace(std::string_view text) {
  std::string line = "[cef][" + std::to_string(_Rid) + "] ";
  line.append(Corvex::Clipped(text));
  OutputDebugStringA(line.c_str());
}

std::string CEF_BaseClass::Translate(std::string_view text) { return std::string(text); }

void CEF_BaseClass::_RawLog(std::int32_t marker) {
  char text[6];
  auto bits = static_cast<std::uint32_t>(marker);
  // Takes the lowest byte first and adds '0': 0x2405 gives '5', 'T', '0', '0', so the output is
  // "5T00C". A fixed stack buffer keeps this free of allocation.
  for (int i = 0; i < 4; ++i) text[i] = static_cast<char>('0' + ((bits >> (8 * i)) & 0xFF));
  text[4] = 'C';
  text[5] = '\0';
  OutputDebugStringA(text);
}

void CEF_BaseClass::_MemoryCopy(void* destination, const void* source, std::size_t count) {
  std::memcpy(destination, source, count);
}

DWORD CEF_BaseClass::_GetCurrentThreadId() { return GetCurrentThreadId(); }

void CEF_BaseClass::_AttachThreadToPlexa() {
  runtime::AttachThread();
  int number = runtime::ThreadNumber();
  if (Logging()) {
    Log("CEF_BaseClass._AttachThreadToPlexa: attached: " + std::to_string(number) + " [" +
        std::to_string(_Rid) + "]");
  }
}
