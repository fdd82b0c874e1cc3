// CEF_ProcessClass: the process's main arguments and the three CEF calls that concern the whole
// process (execute-process, shut-down, version). The base of the global object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browser/core/base_class.h"
#include "browser/core/wrapped_call.h"
#include "platform/cef/include/cef_app.h"
#include "platform/cef/include/cef_process.h"

class CEF_ProcessClass : public CEF_BaseClass {
 public:
  CEF_ProcessClass();

  // The main arguments become the process's own command line (/proc/self/cmdline).
  void Start();

  // cef_execute_process with the main arguments; CEF takes over the application's reference.
  // −1 in the program; the exit code in a sub-process that has finished.
  virtual std::int32_t _CefExecuteProcess(CefRef<cef_app_t> application = {});
  // For a subclass that wants high-DPI support; nothing here.
  virtual void _EnableHighDpiSupport();
  virtual void _CefShutdown();

  // "CEF: " + entries 0 to 3 of cef_version_info joined by "." + " CHROMIUM: " + entries 4 to 7
  // (those of the browser engine).
  std::string GetVersion();

  cef_main_args_t _CefMainArgs{};

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> argv_;
};
