// Leak reports a program linked with WebKit gets from the system libraries beneath it (font
// configuration, D-Bus, the accessibility bridge, WebKit's and JavaScriptCore's process-wide
// caches). None of these stacks passes through our allocations; a leak of ours still shows.
#include <cstdlib>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n"
         "leak:libatk-bridge-2.0.so\n"
         "leak:libjavascriptcoregtk-4.1.so\n"
         "leak:libwebkit2gtk-4.1.so\n";
}

namespace {

// No accessibility bridge in these tests: the strings it keeps from GTK's start-up are reported
// with stacks too short to name it.
const int no_accessibility_bridge = ::setenv("NO_AT_BRIDGE", "1", 0);

}  // namespace
