/*
 * Runs a browser window that queries the loaded page and shows the answers. Button presses reach
 * TakeAccepted, which copies the screen into Variables and sends a query through CEF1; the reply
 * comes later to Browser, which writes the result text and redisplays its box. The definition, the
 * window class and the browser share one Variables object. Control numbers link the definition,
 * the layout rules and the event handling.
 */
#include "app/read_page_values.h"

#include <string>

#include "app/address_bar_texts.h"
#include "app/demo_browser.h"
#include "app/demo_window.h"
#include "app/file_address_lookup.h"
#include "app/outside_sites.h"
#include "app/text_variables.h"
#include "platform/appkit/thread_globals.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/window_definition.h"
#include "platform/runtime/window_events.h"

namespace orvalt {
namespace read_page_values {
namespace {

// CEF reports the press and the release of a key as separate events; testing for the press keeps
// the release from starting a second search.
constexpr std::int32_t kRawKeyDown = 0;

struct Variables : AddressBarTexts {
  // Char arrays start with indeterminate contents, so the three added here are emptied before a
  // control can show them.
  Variables() {
    SetText(CEFElementId, "");
    SetText(CEFAttributeName, "");
    SetText(Result, "");
  }
  char CEFElementId[kAddressBarTextLength];
  char CEFAttributeName[kAddressBarTextLength];
  char Result[kResultLength];
};

runtime::WindowDefinition Definition(Variables& v) {
  using namespace runtime;
  // The order must match the Control enum: ?CLOSE is 1 and ?GETBODY is 20, like kClose and
  // kGetBody. A control inserted in one place only would shift the numbers after it.
  return {
      .caption = "Web Browser",
      .at = {0, 0, 520, 380},
      .resizable = true,
      .controls = {
          Button("?CLOSE", "Close").At(471, 362, 45, 14),
          Button("?LOOKUPFILE", "...").At(346, 3, 16, 14),
          Text("?CEFURLPROMPT", "URL:").At(4, 6, 20, 10),
          Entry("?CEFURL").Use(v.CEFUrl).Picture("s255").At(26, 4, 318, 12),
          Text("?CEFTITLE").Use(v.CEFTitle).Picture("s255").At(4, 20, 340, 10),
          Region("?CEFCONTROL").At(4, 32, 512, 190),
          Entry("?CEFSEARCH").Use(v.CEFSearch).Picture("s255").At(366, 4, 110, 12).Alert(kKeyEnter),
          IconButton("?SEARCHPREVIOUSBUTTON", "cefSearchPrevious.Ico").At(480, 3, 16, 14),
          IconButton("?SEARCHNEXTBUTTON", "cefSearchNext.Ico").At(498, 3, 16, 14),
          Prompt("?CEFELEMENTID:PROMPT", "Element Id:").At(4, 228, 50, 10),
          Entry("?CEFELEMENTID").Use(v.CEFElementId).Picture("s255").At(58, 226, 140, 12),
          Button("?GETVALUE", "Get Value").At(202, 225, 60, 14),
          Prompt("?CEFATTRIBUTENAME:PROMPT", "Attribute Name:").At(270, 228, 56, 10),
          Entry("?CEFATTRIBUTENAME").Use(v.CEFAttributeName).Picture("s255").At(328, 226, 120, 12),
          Button("?GETATTRIBUTE", "Get Attribute").At(452, 225, 64, 14),
          TextBox("?RESULT").Use(v.Result).WithFont({.name = "Courier New"}).At(4, 244, 512, 114),
          Button("?GETHTML", "Get HTML").At(4, 362, 60, 14),
          Button("?GETDOC", "Get Document HTML").At(68, 362, 76, 14),
          Button("?GETHEAD", "Get HEAD HTML").At(148, 362, 66, 14),
          Button("?GETBODY", "Get BODY HTML").At(218, 362, 66, 14),
      }};
}

// Extra height goes to the region. The controls listed from kResult on are fixed to the bottom
// edge, so they move down with it instead of being covered.
constexpr LayoutRule kLayout[] = {
    {kRegion, appkit::kFixTopLeft, appkit::kGrowSize},
    {kTitle, appkit::kFixTopLeft, appkit::kLockSize},
    {kUrlPrompt, appkit::kFixTopLeft, appkit::kLockSize},
    {kUrl, appkit::kFixTopLeft, appkit::kGrowWidth},
    {kSearch, appkit::kFixTopRight, appkit::kLockSize},
    {kResult, appkit::kFixBottomLeft, appkit::kGrowWidth},
    {kElementIdPrompt, appkit::kFixBottomLeft, appkit::kLockSize},
    {kAttributeNamePrompt, appkit::kFixBottomLeft, appkit::kLockSize},
    {kElementId, appkit::kFixBottomLeft, appkit::kGrowWidth},
    {kAttributeName, appkit::kFixBottomRight, appkit::kGrowWidth},
    {kGetValue, appkit::kFixBottomRight, appkit::kLockSize},
    {kGetHtml, appkit::kFixBottomRight, appkit::kLockSize},
    {kGetAttribute, appkit::kFixBottomRight, appkit::kLockSize},
};

// Shows the page's answers in the result box; Ctrl+F in the page searches again.
class Browser : public DemoBrowserClass {
 public:
  explicit Browser(Variables& v)
      : DemoBrowserClass(runtime::StringRef{std::span<char>(v.CEFStatus)}), v_(v) {}

  std::int32_t OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass& args) override {
    std::int32_t answer = DemoBrowserClass::OnPreKeyEvent(args);
    if (args.GetType() == kRawKeyDown && args.KeyCode() == runtime::kKeyCtrlF &&
        GetWindow() != nullptr) {
      // Posted as an accepted event of the find box, so the search runs through TakeAccepted like
      // any other control. The answer 0 replaces the inherited one for this key press alone.
      GetWindow()->Post(runtime::kEventAccepted, kSearch);
      answer = 0;
    }
    return answer;
  }

  // Sorts the reply by its command name: the four markup commands store the markup, the two value
  // commands the value. A reply to another command changes nothing in Result here, though the box
  // is still redisplayed.
  void OnDomResponse(std::int32_t id, CEF_DomResponseClass& reply) override {
    DemoBrowserClass::OnDomResponse(id, reply);
    static constexpr const char* kMarkupCommands[] = {"GetDocumentMarkup", "GetHeadMarkup",
                                                      "GetBodyMarkup", "GetElementMarkup"};
    static constexpr const char* kValueCommands[] = {"GetElementValue", "GetElementAttributeValue"};
    const std::string command = reply.GetCommand();
    for (const char* markup : kMarkupCommands) {
      if (command == markup) SetText(v_.Result, reply.GetMarkup());
    }
    for (const char* value : kValueCommands) {
      if (command == value) SetText(v_.Result, reply.GetValue());
    }
    if (GetWindow() != nullptr) GetWindow()->Display(kResult);
  }

  // Shows the failure first and passes it to the inherited handler once the message call returns.
  // Id 7, error 2 and message "no element" give "DOM failure: 7 2 no element". Result is not
  // written here.
  void OnDomFailure(std::int32_t id, std::int32_t error, std::string_view message,
                    CEF_DomResponseClass& reply) override {
    const std::string text = "DOM failure: " + std::to_string(id) + " " + std::to_string(error) +
                             " " + std::string(message);
    runtime::Message({.text = text});
    DemoBrowserClass::OnDomFailure(id, error, message, reply);
  }

 private:
  Variables& v_;
};

class ThisWindowClass : public DemoWindowClass {
 public:
  ThisWindowClass(runtime::Window& window, Variables& v)
      : DemoWindowClass(window, "ReadPageValues"), v_(v), CEF1(v) {
    CloseControl = kClose;
    AddBrowser(CEF1, kRegion, [this] {
      CEF1.BindTitle(runtime::Variable(v_.CEFTitle));
      CEF1.BindUrl(runtime::Variable(v_.CEFUrl));
      CEF1.AcceptEnter(kUrl);
      // Fills the box by hand, so it shows an address before the page has reported one.
      SetText(v_.CEFUrl, StartAddress());
      CEF1.Load(StartAddress(), 0, -1);
    });
    UseResizer(Resizer, {.rules = kLayout});
  }

  // Gives the two query boxes starting values, so Get Value and Get Attribute have something to
  // send before the user types.
  void Presets() override {
    SetText(v_.CEFElementId, "SPR__YourName");
    SetText(v_.CEFAttributeName, "class");
  }

  // The inherited handling runs first and its answer is returned unchanged. The query cases call
  // Update before reading the variables, so the id and attribute name now on the screen are sent
  // and not earlier ones.
  int TakeAccepted() override {
    int answer = DemoWindowClass::TakeAccepted();
    const int control = Window().Field();
    switch (control) {
      case kLookupFile:
        FileLookup5.Take(*this, runtime::StringRef{std::span<char>(v_.CEFUrl)}, CEF1);
        break;
      case kUrl:
        CEF1.Load(Window().ScreenText(kUrl), 0, -1);
        break;
      case kSearch:
        CEF1.Find(TextOf(v_.CEFSearch), 1, 0);
        break;
      case kSearchPrevious:
      case kSearchNext:
        Update();
        // The first argument is the direction: 1 for the next match, 0 for the previous one.
        CEF1.FindNext(control == kSearchNext ? 1 : 0, 0);
        break;
      case kGetValue:
        Update();
        CEF1.GetElementValue(TextOf(v_.CEFElementId), {}, 0, -1);
        break;
      case kGetAttribute:
        Update();
        CEF1.GetElementAttributeValue(TextOf(v_.CEFElementId), TextOf(v_.CEFAttributeName));
        break;
      case kGetHtml:
        Update();
        CEF1.GetElementHtml(TextOf(v_.CEFElementId));
        break;
      case kGetDocument:
        Update();
        CEF1.GetDocumentHtml();
        break;
      case kGetHead:
        Update();
        CEF1.GetHeadHtml();
        break;
      case kGetBody:
        Update();
        CEF1.GetBodyHtml();
        break;
    }
    return answer;
  }

  // Enter in the find box searches for what it shows.
  int TakeFieldEvent() override {
    int answer = DemoWindowClass::TakeFieldEvent();
    SearchOnEnter(kSearch, v_.CEFSearch);
    return answer;
  }

 private:
  Variables& v_;
  Browser CEF1;
  appkit::WindowResizeClass Resizer;
  FileAddressLookup FileLookup5;
};

}  // namespace

// Origin has already cut trailing slashes from the site, so the join puts exactly one between host
// and path.
std::string StartAddress() { return Sites().https + "/supportform"; }

}  // namespace read_page_values

void ReadPageValues() {
  // Locals are destroyed in reverse order: the window object first, then the window, and last the
  // texts that both refer to.
  read_page_values::Variables variables;
  runtime::Window window(read_page_values::Definition(variables));
  read_page_values::ThisWindowClass ThisWindow(window, variables);
  appkit::GlobalResponse() = ThisWindow.Run();
}

}  // namespace orvalt
