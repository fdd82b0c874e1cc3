/*
 * Shows the HTML from a text box in the browser control. Presets fills the bound text, Init posts
 * an accepted event for the load button, and TakeAccepted answers that event by passing the text
 * to the browser. Opening the window, accepting the text box and pressing the button thus share
 * one loading path.
 */
#include "app/load_from_string.h"

#include "app/demo_browser.h"
#include "app/demo_window.h"
#include "app/navigation_buttons.h"
#include "app/outside_sites.h"
#include "app/text_variables.h"
#include "platform/runtime/window_definition.h"
#include "platform/runtime/window_events.h"

namespace orvalt {
namespace load_from_string {
namespace {

// Size of the bound buffer, which limits how much HTML the text box can hand over.
constexpr std::size_t kHtmlLength = 64'000;

struct Variables {
  Variables() { SetText(SomeString, ""); }
  char SomeString[kHtmlLength];
};

runtime::WindowDefinition Definition(Variables& v) {
  using namespace runtime;
  // The list order sets the control numbers and must follow Control in the header: the region is 1
  // although it is drawn below the text box, and ?PRINTBUTTON is 9.
  return {.caption = "Web Browser - Load From String",
          .at = {0, 0, 480, 320},
          .resizable = true,
          .controls = {
              Region("?CEFCONTROL").At(4, 62, 472, 236),
              Button("?CLOSE", "Close").At(431, 302, 45, 14),
              TextBox("?SOMESTRING").Use(v.SomeString).At(4, 4, 372, 54),
              Button("?LOADBUTTON", "Load").At(380, 4, 45, 14),
              IconButton("?BACKBUTTON", "cefBrowserBack.Ico").At(380, 22, 18, 16),
              IconButton("?FORWARDBUTTON", "cefBrowserForward.Ico").At(400, 22, 18, 16),
              IconButton("?REFRESHBUTTON", "cefBrowserRefresh.ico").At(420, 22, 18, 16),
              IconButton("?STOPBUTTON", "cefBrowserStop.Ico").At(440, 22, 18, 16),
              IconButton("?PRINTBUTTON", "cefBrowserPrint.ico").At(460, 22, 18, 16),
          }};
}

constexpr LayoutRule kLayout[] = {
    {kRegion, appkit::kFixTopLeft, appkit::kGrowSize},
    {kSomeString, appkit::kFixTopLeft, appkit::kGrowWidth},
};
// The values are positional: back, forward, refresh, stop, print. Swapping two would still compile
// but make the buttons act for each other.
constexpr NavigationButtons kNavigation = {kBack, kForward, kRefresh, kStop, kPrint};

class ThisWindowClass : public DemoWindowClass {
 public:
  ThisWindowClass(runtime::Window& window, Variables& v)
      : DemoWindowClass(window, "LoadFromString"), v_(v) {
    CloseControl = kClose;
    AddBrowser(CEF1, kRegion);
    UseResizer(Resizer, {.rules = kLayout});
  }

  // The preset page shows as soon as the window runs.
  int Init() override {
    int answer = DemoWindowClass::Init();
    // Posted after the base Init rather than called directly, so the load runs later as an
    // ordinary event in TakeAccepted.
    Window().Post(runtime::kEventAccepted, kLoad);
    return answer;
  }
  void Presets() override { SetText(v_.SomeString, PresetHtml()); }

  int TakeAccepted() override {
    int answer = DemoWindowClass::TakeAccepted();
    const int control = Window().Field();
    if (TakeNavigationButton(*this, CEF1, kNavigation, control)) return answer;
    switch (control) {
      case kSomeString:
        // Accepting the text box is passed on as a press of the load button, which keeps Update
        // and the load in one place.
        Window().Post(runtime::kEventAccepted, kLoad);
        break;
      case kLoad:
        // Brings the edited text from the screen into SomeString, which the next call reads.
        Update();
        CEF1.LoadFromString(runtime::Text(runtime::StringRef{std::span<char>(v_.SomeString)}), 0,
                            -1);
        break;
    }
    return answer;
  }

 private:
  Variables& v_;
  DemoBrowserClass CEF1;
  appkit::WindowResizeClass Resizer;
};

}  // namespace

std::string PresetHtml() {
  return "<html>\r\n"
         "<body>\r\n"
         "<h1>Glintra Example</h1>\r\n"
         "This is an <strong>example</strong> of a string that is being displayed as a web "
         "page<br/>\r\n"
         "It can include a link to a <a href=\"" +
         Sites().https +
         "/\">website</a> but not to a \r\n"
         "<a href=\"file://ExampleHtmlFile.htm\">file</a> on the disk.\r\n"
         "</body>\r\n"
         "</html>\r\n";
}

}  // namespace load_from_string

void LoadFromString() {
  RunWindowProcedure<load_from_string::Variables, load_from_string::ThisWindowClass>(&load_from_string::Definition);
}

}  // namespace orvalt
