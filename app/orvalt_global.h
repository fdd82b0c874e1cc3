// The program's global object, the one CEF_GlobalClass of the process (CEFGLOBAL): it turns the
// browser engine's hardware acceleration off whenever CEF lets the program adjust its command line.
#pragma once

#include "browser/core/global.h"

namespace orvalt {

class OrvaltGlobalClass : public CEF_GlobalClass {
 public:
  // Appends "disable-gpu", then runs the inherited hook. On CEF's thread.
  void OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) override;
};

}  // namespace orvalt
