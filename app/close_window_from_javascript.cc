/*
 * Shows a sample page in the shared plain browser window with one check box added below it. The
 * box's state lives in two places, the variable the control uses and a flag on the browser object.
 * The set-up starts both at 1, and TakeAccepted copies the variable to the flag each time the box
 * is accepted.
 */
#include "app/close_window_from_javascript.h"

#include "app/demo_browser.h"
#include "app/text_variables.h"

namespace orvalt {
namespace close_window_from_javascript {
namespace {

constexpr std::int32_t kInProgramFolder = 1;

struct Variables : PlainBrowserTexts {
  std::uint8_t LOC_CloseWindowOnPageClose = 0;
};

runtime::WindowDefinition Definition(Variables& v) {
  return PlainBrowserDefinition(
      v, {runtime::Check("?LOC:CLOSEWINDOWONPAGECLOSE",
                         "Close Plexa Window if the JavaScript CLOSE button is pressed.")
              .Use(v.LOC_CloseWindowOnPageClose)
              .At(4, plain_browser::kOwnRow1, 300, 10)});
}

class ThisWindowClass : public PlainBrowserWindowClass {
 public:
  ThisWindowClass(runtime::Window& window, Variables& v)
      : PlainBrowserWindowClass(window, "CloseWindowFromJavaScript", v),
        v_(v),
        CEF1(runtime::StringRef{std::span<char>(v.CEFStatus)}) {
    AddPlainBrowser(CEF1, [this] {
      BindAddressBar();
      SetText(Texts.CEFUrl, kSamplePage);
      CEF1.LoadFromDisk(kSamplePage, kInProgramFolder);
      Window().Hide(plain_browser::kProgress);
      // Both are set because nothing links them until the box is accepted; setting one alone would
      // let the box show a state the browser does not follow.
      v_.LOC_CloseWindowOnPageClose = 1;
      CEF1.CloseWindowOnPageClose = 1;
      SetText(Texts.CEFVersion, CEF1.GetVersion());
    });
    UseResizer(Resizer, {.rules = plain_browser::Layout()});
  }

  int TakeAccepted() override {
    int answer = PlainBrowserWindowClass::TakeAccepted();
    // Clearing the box makes the variable 0 and so the flag 0, and a close by the page's script
    // then leaves the window open.
    if (Window().Field() == kCloseWindowOnPageClose) {
      CEF1.CloseWindowOnPageClose = v_.LOC_CloseWindowOnPageClose;
    }
    return answer;
  }

 private:
  Variables& v_;
  DemoBrowserClass CEF1;
  appkit::WindowResizeClass Resizer;
};

}  // namespace
}  // namespace close_window_from_javascript

void CloseWindowFromJavaScript() {
  RunWindowProcedure<close_window_from_javascript::Variables, close_window_from_javascript::ThisWindowClass>(&close_window_from_javascript::Definition);
}

}  // namespace orvalt
