/*
 * Runs a window that loads an address into a browser region and shows the page's source or text in
 * a box below it. The buttons only send requests; the fetched text arrives in Browser::Done, which
 * stores it in SomeString and redisplays the window. The definition, the browser and the window
 * class all work on one Variables object, which must outlive the references they keep.
 */
#include "app/view_page_source.h"

#include <string>

#include "app/address_bar_texts.h"
#include "app/demo_browser.h"
#include "app/demo_window.h"
#include "app/outside_sites.h"
#include "app/text_variables.h"
#include "platform/runtime/window_definition.h"

namespace orvalt {
namespace view_page_source {
namespace {

// The box holds at most this many bytes: of a 70,000-byte source at least the last 6,000 are
// dropped, slightly more if the cut would split a character.
constexpr std::size_t kSourceLength = 64'000;

struct Variables : AddressBarTexts {
  // The array has no initializer, so this store gives it defined contents before the text box uses
  // it.
  Variables() { SetText(SomeString, ""); }
  char SomeString[kSourceLength];
};

runtime::WindowDefinition Definition(Variables& v) {
  using namespace runtime;
  return {.caption = "Web Browser - View Page Source",
          .at = {0, 0, 480, 340},
          .resizable = true,
          .controls = {
              Button("?CLOSE", "Close").At(431, 322, 45, 14),
              TextBox("?SOMESTRING")
                  .Use(v.SomeString)
                  .WithFont({.name = "Courier New"})
                  .At(4, 222, 472, 96),
              Text("?CEFURLPROMPT", "URL:").At(4, 6, 20, 10),
              Entry("?CEFURL").Use(v.CEFUrl).Picture("s255").At(26, 4, 330, 12),
              Button("?CEFFILELOOKUP", "...").At(358, 3, 16, 14),
              Region("?CEFCONTROL").At(4, 20, 472, 198),
              Button("?GETSOURCEBUTTON", "Get HTML Source").At(4, 322, 70, 14),
              Button("?GETTEXTBUTTON", "Get Text Source").At(78, 322, 70, 14),
          }};
}

constexpr LayoutRule kLayout[] = {
    {kRegion, appkit::kFixTopLeft, appkit::kGrowSize},
    {kSomeString, appkit::kFixBottomLeft, appkit::kGrowWidth},
};

// Shows a fetched source in the text box.
class Browser : public DemoBrowserClass {
 public:
  explicit Browser(Variables& v)
      : DemoBrowserClass(runtime::StringRef{std::span<char>(v.CEFStatus)}), v_(v) {}

  void Done(CEF_EA_VisitEventArgsClass& args) override {
    Corvex source;
    args.GetBuffer(source);
    SetText(v_.SomeString, source.GetValue());
    // The text box is bound to SomeString, so the display follows the store; without a window the
    // text is stored only.
    if (GetWindow() != nullptr) GetWindow()->Display();
    DemoBrowserClass::Done(args);
  }

 private:
  Variables& v_;
};

class ThisWindowClass : public DemoWindowClass {
 public:
  ThisWindowClass(runtime::Window& window, Variables& v)
      : DemoWindowClass(window, "ViewPageSource"), v_(v), CEF1(v) {
    CloseControl = kClose;
    AddBrowser(CEF1, kRegion, [this] {
      const std::string start = Sites().https + "/";
      SetText(v_.CEFUrl, start);
      CEF1.Load(start, 0, -1);
    });
    UseResizer(Resizer, {.rules = kLayout});
  }

  // The base class handles the event first, and its answer is returned unchanged whichever request
  // is sent here.
  int TakeAccepted() override {
    int answer = DemoWindowClass::TakeAccepted();
    switch (Window().Field()) {
      case kUrl:
        // Takes the address from the entry's screen text, not from CEFUrl.
        CEF1.Load(Window().ScreenText(kUrl), 0, -1);
        break;
      case kGetHtmlSource:
        Update();
        CEF1.GetHtmlSource(std::string_view(), 0, -1);
        break;
      case kGetTextSource:
        Update();
        CEF1.GetTextSource(std::string_view(), 0, -1);
        break;
    }
    return answer;
  }

 private:
  Variables& v_;
  Browser CEF1;
  appkit::WindowResizeClass Resizer;
};

}  // namespace
}  // namespace view_page_source

void ViewPageSource() {
  RunWindowProcedure<view_page_source::Variables, view_page_source::ThisWindowClass>(&view_page_source::Definition);
}

}  // namespace orvalt
