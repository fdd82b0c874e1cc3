/*
 * Rebuilds argc and argv from the process's own command line at construction, then hands them to
 * CEF when the program asks it to execute a process. The argument structure points into argv_,
 * which points into arguments_, so all three are kept as members and refilled together.
 */
#include "browser/core/process.h"

#include <fstream>
#include <iterator>

CEF_ProcessClass::CEF_ProcessClass() { Start(); }

void CEF_ProcessClass::Start() {
  _CefMainArgs = {};
  arguments_.clear();
  argv_.clear();
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    // The bytes "a\0\0b\0" give "a", "" and "b": an empty argument is kept, and the closing zero
    // adds none.
    arguments_.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  // Pointers are taken only once arguments_ is complete, because a growing vector may move its
  // strings.
  for (std::string& argument : arguments_) argv_.push_back(argument.data());
  argv_.push_back(nullptr);
  _CefMainArgs.argc = static_cast<int>(arguments_.size());
  _CefMainArgs.argv = argv_.data();
}

std::int32_t CEF_ProcessClass::_CefExecuteProcess(CefRef<cef_app_t> application) {
  Log("Before calling executeprocess");
  std::int32_t answer = cef_execute_process(&_CefMainArgs, application.Release(), nullptr);
  if (Logging()) Log("Execute process: " + std::to_string(answer));
  return answer;
}

void CEF_ProcessClass::_EnableHighDpiSupport() {}

void CEF_ProcessClass::_CefShutdown() {
  Log("calling shutdown");
  cef_shutdown();
}

std::string CEF_ProcessClass::GetVersion() {
  auto entries = [](int first) {
    std::string text;
    for (int entry = first; entry < first + 4; ++entry) {
      if (entry > first) text += ".";
      text += std::to_string(cef_version_info(entry));
    }
    return text;
  };
  return "CEF: " + entries(0) + " CHROMIUM: " + entries(4);
}
