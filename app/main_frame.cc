/*
 * Builds the tabbed toolbar window and starts a procedure for each accepted button that has one.
 * The button table passed in decides both which buttons are enabled at Init and what TakeAccepted
 * starts, with ProcedureOf as the shared lookup. Main ties the frame to the set of started
 * windows, which it closes after the frame's own run has ended.
 */
#include "app/main_frame.h"

#include <string_view>

#include "platform/appkit/thread_globals.h"
#include "platform/runtime/window_properties.h"

namespace orvalt {
namespace {

constexpr std::string_view kProcedureName = "Main";
constexpr int kToolbarWidth = 505;
constexpr int kToolbarHeight = 53;
constexpr int kClientHeight = 120;

// A toolbar button at its place in its tab.
runtime::ControlDefinition ToolButton(std::string_view name, std::string_view caption, int x) {
  // Buttons are 45 wide and the tabs place them 48 or 49 apart, which leaves a gap of 3 or 4: one
  // at 5 ends at 50 and the next starts at 53.
  return runtime::Button(name, caption).At(x, 14, 45, 36);
}

}  // namespace

// The captions keep their blanks as designed.
runtime::WindowDefinition FrameDefinition() {
  using runtime::Tab;
  // Controls are numbered downwards in the order written, containers and hidden buttons included:
  // the toolbar is -1, its sheet -2, the File tab -3 and Exit -4. Inserting or moving one shifts
  // those after it, so the constants in frame_buttons.h must change too.
  return {
      .caption = "Orvalt app",
      .at = {0, 0, kToolbarWidth, kClientHeight},
      .resizable = true,
      .controls = {
          runtime::Toolbar(
              "?TOOLBAR1",
              {runtime::Sheet(
                   "?SHEET1",
                   {Tab("?FILETAB", "File", {ToolButton("?FILEEXIT", "Exit", 5).StdClose()}),
                    Tab("?BROWSETAB", "Browse",
                        {ToolButton("?BROWSEPRODUCTS", "Browse Products", 5),
                         ToolButton("?WEBBROWSERBUTTON", " Web  Browser", 53),
                         ToolButton("?LOADFROMSTRINGBUTTON", "Load From String", 101),
                         ToolButton("?BROWSESOURCEBUTTON", "View Page Source", 150),
                         ToolButton("?DOWNLOAD", "Download", 198),
                         ToolButton("?BROWSECUSTOMRESOURCES", "Custom Resources", 246),
                         ToolButton("?BROWSETABS", "  Browse  Tabs", 294).Hidden()}),
                    Tab("?EDITTAB", "Edit",
                        {ToolButton("?HTMLEDITOR", "HTML File Editor", 5),
                         ToolButton("?DRIVE", "Drive Web Site", 53),
                         ToolButton("?POSTBUTTON", "Post", 101),
                         ToolButton("?POSTINTERCEPTBUTTON", "Post Intercept", 150),
                         ToolButton("?READPAGEVALUES", "Read Page Values", 198)}),
                    Tab("?OTHERTAB", "Other",
                        {ToolButton("?JAVASCRIPT", " JavaScript", 5),
                         ToolButton("?BASICAUTH", "Basic Auth", 53),
                         ToolButton("?WEBFRAMESBUTTON", " Web   Frames", 101).Hidden(),
                         ToolButton("?CLOSEWIN", "Close Window From JavaScript", 150),
                         ToolButton("?ZOOMING", "Zooming", 198),
                         ToolButton("?COMMANDLINE", "Command Line", 246)})})
                   .At(0, 0, kToolbarWidth, kToolbarHeight)})
              .At(0, 0, kToolbarWidth, kToolbarHeight),
      }};
}

MainFrameClass::MainFrameClass(runtime::Window& window, FrameButtons buttons,
                               StartedWindows& started)
    : DemoWindowClass(window, kProcedureName), buttons_(buttons), started_(started) {}

int MainFrameClass::Init() {
  // Any answer other than benign from the base ends Init at once, before the window's properties
  // are touched.
  if (int answer = DemoWindowClass::Init(); answer != appkit::kLevelBenign) return answer;
  Window().SetProperty(0, kFrameProperty, 0);
  DisableButtonsWithoutProcedure();
  return appkit::kLevelBenign;
}

WindowProcedure MainFrameClass::ProcedureOf(int control) const {
  for (const FrameButton& button : buttons_) {
    if (button.control == control) return button.start;
  }
  // A control outside the table gives the same nullptr as a row without a procedure, so callers
  // treat both alike.
  return nullptr;
}

// Every button but the frame's own close that has no procedure to start.
void MainFrameClass::DisableButtonsWithoutProcedure() {
  // A fresh definition is built just to walk its controls with their numbers; the changes go to
  // the live window.
  runtime::WindowDefinition frame = FrameDefinition();
  for (const runtime::NumberedControl& c : runtime::NumberControls(frame)) {
    const runtime::ControlDefinition& d = *c.definition;
    // Exit has no row in the table, so without the std_close test it would be disabled as well.
    if (d.kind == runtime::ControlKind::Button && !d.std_close && ProcedureOf(c.number) == nullptr) {
      Window().SetProperty(c.number, runtime::kPropDisable, 1);
    }
  }
}

int MainFrameClass::TakeAccepted() {
  // Calls the WindowManager version by name, so a version in DemoWindowClass would not run for the
  // frame.
  int answer = WindowManager::TakeAccepted();
  if (WindowProcedure procedure = ProcedureOf(Window().Field())) started_.Start(procedure);
  return answer;
}

void Main(FrameButtons buttons) {
  // Declared first so that it outlives the frame, which keeps a reference to it.
  StartedWindows started;
  runtime::Window window(FrameDefinition());
  MainFrameClass ThisWindow(window, buttons, started);
  appkit::GlobalResponse() = ThisWindow.Run();
  started.CloseAll();
}

}  // namespace orvalt
