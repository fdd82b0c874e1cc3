/*
 * Opens the shared plain browser window on one fixed test page and adds a log line when the window
 * is torn down. The set-up writes the address into the bound text and loads it from there.
 */
#include "app/command_line_switches.h"

#include <string>

#include "app/demo_browser.h"
#include "app/outside_sites.h"
#include "app/plain_browser_window.h"
#include "app/text_variables.h"

namespace orvalt {
namespace {

constexpr char kTestPage[] = "/docs/glintra3/MixedTest.Htm";

class ThisWindowClass : public PlainBrowserWindowClass {
 public:
  ThisWindowClass(runtime::Window& window, PlainBrowserTexts& texts)
      : PlainBrowserWindowClass(window, "CommandLineSwitches", texts),
        CEF1(runtime::StringRef{std::span<char>(texts.CEFStatus)}) {
    AddPlainBrowser(CEF1, [this] {
      SetText(Texts.CEFUrl, Sites().https + kTestPage);
      BindAddressBar();
      HideProgressShowVersion();
      // The address is read back from CEFUrl, so what is loaded is limited to what that
      // fixed-length text can hold.
      CEF1.Load(runtime::Text(runtime::StringRef{std::span<char>(Texts.CEFUrl)}), 0, -1);
    });
    UseResizer(Resizer, {.rules = plain_browser::Layout()});
  }

  int Kill() override {
    // Written ahead of the base Kill, and so on each call, whatever the base then answers.
    CEF1.Log("!!thiswindow.kill!!", 1);
    return PlainBrowserWindowClass::Kill();
  }

 private:
  DemoBrowserClass CEF1;
  appkit::WindowResizeClass Resizer;
};

}  // namespace

void CommandLineSwitches() {
  RunWindowProcedure<PlainBrowserTexts, ThisWindowClass>(
      [](PlainBrowserTexts& texts) { return PlainBrowserDefinition(texts); });
}

}  // namespace orvalt
