/*
 * Adopts the script context of a frame and evaluates code in it. ExecuteJS converts the code to a
 * CEF string, lets eval fill two local cells and moves what came back into the caller's wrappers.
 * Init has to succeed before that.
 */
#include "browser/core/v8_context.h"

#include "browser/core/cef_string.h"

std::uint8_t CEF_V8ContextClass::Init(void* address) {
  if (Inited == 0) Log("!!INIT V8CONTEXT");
  std::uint8_t answer = InitTable(address, {-96, "V8Context", true});
  if (answer != 0 && Logging()) {
    Log("same size! addref addr: " +
        std::to_string(reinterpret_cast<std::uintptr_t>(TableCopy.base.add_ref)) + " " +
        std::to_string(reinterpret_cast<std::uintptr_t>(TableCopy.is_valid)));
    Log("v8 inited");
  }
  return answer;
}

void CEF_V8ContextClass::LogSizeMismatch(std::size_t size) {
  if (Logging()) Log("!! probably wrong, size does not match: " + std::to_string(size));
}

int CEF_V8ContextClass::ExecuteJS(const Corvex& code, CEF_V8ValueClass& result,
                                  CEF_V8ExceptionClass& exception) {
  CEF_StringClass script;
  script.SetValue(code);
  CEF_StringClass url;
  cef_v8value_t* value = nullptr;
  cef_v8exception_t* thrown = nullptr;
  int answer = eval(static_cast<const cef_string_t*>(script.GetReference()),
                    static_cast<const cef_string_t*>(url.GetReference()), 0, &value, &thrown);
  if (Logging()) {
    Log("ExecuteJS ret: " + std::to_string(answer) +
        " returnvalue: " + std::to_string(reinterpret_cast<std::uintptr_t>(value)) +
        " exc: " + std::to_string(reinterpret_cast<std::uintptr_t>(thrown)));
  }
  // A filled cell carries one reference. Adopt keeps it in the wrapper, or gives it back at once
  // when Init refuses, so neither pointer is used afterwards. A failed adoption is only logged and
  // leaves eval's answer as it was.
  if (thrown != nullptr && !exception.Adopt(thrown)) Log("Failed to init exception");
  if (value != nullptr && !result.Adopt(value)) Log("Failed to initialize returnvalue");
  return answer;
}
