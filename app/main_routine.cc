#include "app/main_routine.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <span>

#include "app/main_frame.h"
#include "app/outside_sites.h"
#include "app/process_globals.h"
#include "app/product.h"
#include "platform/appkit/thread_globals.h"
#include "platform/cef/webkit/browser_side.h"
#include "platform/gui/gui_thread.h"
#include "platform/runtime/thread_variables.h"

namespace orvalt {
namespace {

// CEF's level that turns its own log off.
constexpr int kLogSeverityDisable = 99;

}  // namespace

void MainRoutine(FrameButtons buttons) {
  GlobalErrors().Init(appkit::GlobalErrorStatus());
  INIMgr().Init(".\\Orvalt.INI", 0, 0);
  DctInit();
  CEF_SettingsClass& settings = *CEFGLOBAL().Settings;
  settings.SetCachePath("c:\\temp\\cache");
  settings.SetLogSeverity(kLogSeverityDisable);
  settings.SetUniqueCache();
  CEFGLOBAL().Init();
  Main(buttons);
  INIMgr().Update();
  CEFGLOBAL().Kill();
  INIMgr().Kill();
}

int RunProgram(int argc, char** argv, FrameButtons buttons) {
  // WebKit's sandbox refuses to start for root (as in containers).
  if (::geteuid() == 0) ::setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 0);
  cef_webkit::InstallBrowserSide();
  SetOutsideSites(ReadOutsideSites(std::span<char* const>(argv, static_cast<std::size_t>(argc))));
  if (!gui::StartGuiThread()) {
    std::fprintf(stderr, "orvalt: no display to show the program on\n");
    return 1;
  }
  {
    ProcessGlobals globals;
    MainRoutine(buttons);
    // The first thread's own objects (its product managers, error status, files) go before the
    // process objects they use.
    runtime::DetachThread();
  }
  gui::StopGuiThread();
  return 0;
}

}  // namespace orvalt
