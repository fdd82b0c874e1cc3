/*
 * Adds one switch to CEF's command line before the inherited hook sees it.
 */
#include "app/orvalt_global.h"

namespace orvalt {

void OrvaltGlobalClass::OnBeforeCommandLineProcessing(CEF_CommandLineClass& commandLine) {
  commandLine.SetCommand("disable-gpu");
  CEF_GlobalClass::OnBeforeCommandLineProcessing(commandLine);
}

}  // namespace orvalt
