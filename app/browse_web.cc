/*
 * Runs a browser window: a definition lays out the controls, a browser object handles what the
 * page reports and asks, and a window object turns accepted controls into browser calls. They
 * share the working texts in Variables, which the controls show, the browser is bound to and the
 * search reads. Constructing the window object only registers the browser and its set-up; the
 * start page loads when Init runs that set-up on the open window. Hot keys pressed in the page and
 * Enter in the search box are posted as accepted events, so they end in the same TakeAccepted as a
 * click.
 */
#include "app/browse_web.h"

#include <string>

#include "app/address_bar_texts.h"
#include "app/demo_browser.h"
#include "app/demo_window.h"
#include "app/glintra_login.h"
#include "app/navigation_buttons.h"
#include "app/outside_sites.h"
#include "app/pdf_print_settings.h"
#include "app/text_variables.h"
#include "platform/appkit/thread_globals.h"
#include "platform/cef/include/cef_values.h"
#include "platform/runtime/key_codes.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/record.h"
#include "platform/runtime/window_definition.h"
#include "platform/runtime/window_events.h"

namespace orvalt {
namespace browse_web {
namespace {

// CEF's KEYEVENT_RAWKEYDOWN; the character and key-up events of the same press have other values.
constexpr std::int32_t kRawKeyDown = 0;
constexpr std::int32_t kInProgramFolder = 1;
// What SetCredentials keeps of a user name or a password.
constexpr std::size_t kCredentialLength = 256;

// Made before the window and freed after it, so the controls and the browser can refer to these
// texts for the whole run. The base constructor blanks its own four, which leaves only the version
// for this one.
struct Variables : AddressBarTexts {
  Variables() { SetText(CEFVersion, ""); }
  char CEFVersion[kAddressBarTextLength];
  CEF_PdfPrintSettings CEF1_PdfPrintSettings;
};

// The sample values every page query is answered with.
struct Person {
  std::string NAME;  // 10 characters
  std::int32_t AGE = 0;
  static const runtime::RecordType& Type() {
    // Built on the first call and shared by later ones; the language keeps two threads from
    // building it at once.
    static const runtime::RecordType type{runtime::Member<&Person::NAME>("NAME"),
                                          runtime::Member<&Person::AGE>("AGE")};
    return type;
  }
};
struct Address {
  std::string LINE1;  // 255 characters
  std::string LINE2;
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&Address::LINE1>("LINE1"),
                                          runtime::Member<&Address::LINE2>("LINE2")};
    return type;
  }
};

std::string SiteHost() { return Corvex().UrlHostOnly(Sites().https, 1); }

// A control's place in the list is its number: ?CEFVERSION comes first and is kVersion = 1, ?CLOSE
// is second and kClose = 2, down to ?LINE1, the twenty-second, which is kBookmarksLine. A control
// inserted or moved here needs the same change in the enum, or events and layout rules would reach
// the wrong control.
runtime::WindowDefinition Definition(Variables& v) {
  using namespace runtime;
  return {.caption = "Web Browser",
          .at = {0, 0, 560, 360},
          .resizable = true,
          .controls = {
              Text("?CEFVERSION").Use(v.CEFVersion).At(4, 344, 300, 10),
              Button("?CLOSE", "Close").At(500, 342, 56, 14),
              Entry("?CEFURL").Use(v.CEFUrl).Picture("s255").At(80, 4, 300, 12),
              Text("?CEFTITLE").Use(v.CEFTitle).At(4, 24, 300, 10),
              Region("?CEFCONTROL").At(4, 42, 552, 282),
              Progress("?CEFPROGRESS").At(310, 330, 100, 8),
              Text("?CEFSTATUS").Use(v.CEFStatus).At(4, 328, 300, 10),
              Entry("?CEFSEARCH")
                  .Use(v.CEFSearch)
                  .Picture("s255")
                  .At(388, 4, 90, 12)
                  .Alert(kKeyEnter)
                  .HotKey(kKeyCtrlF),
              IconButton("?SEARCHPREVIOUSBUTTON", "cefSearchPrevious.Ico").At(482, 3, 16, 14),
              IconButton("?SEARCHNEXTBUTTON", "cefSearchNext.Ico").At(500, 3, 16, 14),
              IconButton("?BACKBUTTON", "cefBrowserBack.Ico").At(4, 3, 16, 14),
              IconButton("?FORWARDBUTTON", "cefBrowserForward.Ico").At(22, 3, 16, 14),
              IconButton("?REFRESHBUTTON", "cefBrowserRefresh.ico").At(40, 3, 16, 14),
              IconButton("?STOPBUTTON", "cefBrowserStop.Ico").At(58, 3, 16, 14),
              IconButton("?PRINTBUTTON", "cefBrowserPrint.ico").At(522, 3, 16, 14),
              IconButton("?PRINTPDFBUTTON", "cefBrowserPrintPdf.ico").At(540, 3, 16, 14),
              Button("?DEVBUTTON", "Dev Tools").At(440, 342, 54, 14).HotKey(kKeyF11),
              Prompt("?PROMPT1", "Bookmarks:").At(310, 24, 40, 10),
              Button("?TOOLBARCS", SiteHost()).Tip(SiteHost()).At(352, 21, 64, 14),
              Button("?TOOLBARLJT", "Local JavaScript Test")
                  .Tip("Local JavaScript Test")
                  .At(418, 21, 70, 14),
              Button("?TOOLBARAT", "Authentication Test")
                  .Tip("Authentication Test")
                  .At(490, 21, 66, 14),
              Line("?LINE1").At(4, 38, 552, 2),
          }};
}

// A control with no row, such as kProgress, gets no SetStrategy call from Init and is left to the
// whole-window strategy, here the default scaling.
constexpr LayoutRule kLayout[] = {
    {kRegion, appkit::kFixTopLeft, appkit::kGrowSize},
    {kUrl, appkit::kFixTopLeft, appkit::kGrowWidth},
    {kBookmarksLine, appkit::kFixTopLeft, appkit::kGrowWidth},
    {kTitle, appkit::kFixTopLeft, appkit::kLockSize},
    {kSiteBookmark, appkit::kFixTopLeft, appkit::kLockSize},
    {kLocalJavaScriptTest, appkit::kFixTopLeft, appkit::kLockSize},
    {kAuthenticationTest, appkit::kFixTopLeft, appkit::kLockSize},
    {kSearch, appkit::kFixRight, 0},
    {kClose, appkit::kFixBottomRight, 0},
    {kDevTools, appkit::kFixBottomRight, 0},
    {kVersion, appkit::kFixBottom, appkit::kLockSize},
    {kStatus, appkit::kFixBottom, appkit::kLockHeight},
};
// kPrint belongs to this set, so TakeAccepted has no case for it; kPrintPdf does not, and has one.
constexpr NavigationButtons kNavigation = {kBack, kForward, kRefresh, kStop, kPrint};

class Browser : public DownloadBrowserClass {
 public:
  explicit Browser(Variables& v)
      : DownloadBrowserClass(runtime::StringRef{std::span<char>(v.CEFStatus)}) {}

  // Ctrl+F and F11 in the page do what they do in the window's own controls.
  std::int32_t OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass& args) override {
    // The base goes first so that Esc is dealt with there; its answer stands unless a hot key
    // below matches.
    std::int32_t answer = DownloadBrowserClass::OnPreKeyEvent(args);
    // One key press can arrive as several events, and taking just the raw key-down posts a command
    // once per key-down. Without a window there is nothing to post to.
    if (args.GetType() != kRawKeyDown || GetWindow() == nullptr) return answer;
    struct HotKey {
      int key;
      int control;
    };
    static constexpr HotKey kHotKeys[] = {{runtime::kKeyCtrlF, kSearch},
                                          {runtime::kKeyF11, kDevTools}};
    for (const HotKey& hot : kHotKeys) {
      if (args.KeyCode() != hot.key) continue;
      // Posting, rather than acting here, sends the key through TakeAccepted: F11 posts an
      // accepted kDevTools, and that case opens the developer tools.
      GetWindow()->Post(runtime::kEventAccepted, hot.control);
      answer = 0;
    }
    return answer;
  }

  void OnStatusMessage(CEF_EA_StatusMessageEventArgsClass& args) override {
    // The base stores the message in CEFStatus, so it has to run before Display can show the new
    // text.
    DownloadBrowserClass::OnStatusMessage(args);
    if (GetWindow() != nullptr) GetWindow()->Display(kStatus);
  }

  // Traces what the page sent, then adds six values whatever was asked: four single values, a
  // queue of two people and one address. They are added before the base handler runs, and `people`
  // lives until this method returns, so it still exists during that call.
  std::int32_t OnGXQuery(CEF_EA_GXQueryEventArgsClass& args) override {
    Trace("Parms: " + std::to_string(Parameters->Records()));
    // Records are numbered from 1 up to and including Records(). A parameter whose Value is null
    // is traced with an empty text instead of being dereferenced.
    for (std::int32_t n = 1; n <= Parameters->Records(); ++n) {
      const CEF_GXParameterQType& p = Parameters->At(n);
      Trace("[" + std::to_string(p.Position) + "][" + std::to_string(p.SubPosition) + "][" +
            std::to_string(p.Type) + "][" + std::string(Corvex::Clipped(p.Name)) + "]" +
            (p.Value ? p.Value->GetValue() : std::string()));
    }
    AddReturn("hello", VTYPE_STRING);
    AddReturn("world", VTYPE_STRING);
    // A number is handed over as text, with its type beside it.
    AddReturn("123", VTYPE_INT);
    AddReturn("66.666", VTYPE_DOUBLE);
    runtime::Queue<Person> people;
    for (const Person& person : {Person{"ann", 30}, Person{"tom", 50}}) {
      // Add works from Buffer, so Buffer is filled before each call.
      people.Buffer = person;
      people.Add();
    }
    AddReturn(people);
    AddReturn(runtime::Group(Address{"12 Harbour Road", "Port Ellis"}));
    DownloadBrowserClass::OnGXQuery(args);
    return 0;
  }

  // The program's own dialog asks; signed in, the pair answers this browser's challenges.
  std::int32_t GetAuthCredentials(CEF_EA_GetAuthCredentialsEventArgsClass& args) override {
    Corvex user;
    Corvex password;
    Corvex address;
    address.SetValue(args.GetOriginUrl());
    GlintraLogin(user, password, address);
    // The outcome is in the thread's global response, so it is read straight after the dialog,
    // before another window on this thread can overwrite it. If the dialog was not completed, Cont
    // is not called and AuthUser and AuthPassword keep their earlier values.
    if (appkit::GlobalResponse() != appkit::kRequestCompleted) return 0;
    AuthUser = CutText(user.GetValue(), kCredentialLength);
    AuthPassword = CutText(password.GetValue(), kCredentialLength);
    args.Cont(AuthUser, AuthPassword);
    return 1;
  }
};

class ThisWindowClass : public DemoWindowClass {
 public:
  ThisWindowClass(runtime::Window& window, Variables& v)
      : DemoWindowClass(window, "BrowseWeb"), v_(v), CEF1(v) {
    CloseControl = kClose;
    // Init runs this set-up after the window is open and CEF1's own Init has succeeded; if that
    // fails, none of it happens. The lambda holds `this`, so the window object must stay where it
    // was made.
    AddBrowser(CEF1, kRegion, [this] {
      CEF1.BindTitle(runtime::Variable(v_.CEFTitle));
      CEF1.BindUrl(runtime::Variable(v_.CEFUrl));
      CEF1.AcceptEnter(kUrl);
      SetText(v_.CEFUrl, StartAddress());
      CEF1.Load(StartAddress(), 0, -1);
      // Naming the control lets the download handlers find it: OnBeforeDownload shows it and
      // OnDownloadComplete hides it again. Until then it stays hidden.
      CEF1.ProgressControl = kProgress;
      Window().Hide(kProgress);
      SetText(v_.CEFVersion, CEF1.GetVersion());
    });
    UseResizer(Resizer, {.rules = kLayout});
  }

  // The base handles the event first, and its answer is returned whichever branch runs. A
  // navigation button ends the method early; a control without a case passes through the switch
  // with no effect.
  int TakeAccepted() override {
    int answer = DemoWindowClass::TakeAccepted();
    const int control = Window().Field();
    if (TakeNavigationButton(*this, CEF1, kNavigation, control)) return answer;
    switch (control) {
      case kUrl:
        // The address comes from what the box shows, not from CEFUrl.
        CEF1.Load(Window().ScreenText(kUrl), 0, -1);
        break;
      case kSearch:
        CEF1.Find(TextOf(v_.CEFSearch), 1, 0);
        break;
      case kSearchPrevious:
      case kSearchNext:
        Update();
        // The first argument is the direction, 1 for next and 0 for previous; the text itself was
        // given to Find.
        CEF1.FindNext(control == kSearchNext ? 1 : 0, 0);
        break;
      case kPrintPdf:
        Update();
        SetPrintedByHeaderAndFooter(v_.CEF1_PdfPrintSettings);
        CEF1.PrintPDF("", v_.CEF1_PdfPrintSettings);
        break;
      case kDevTools:
        Update();
        CEF1.OpenDeveloperTools();
        break;
      case kSiteBookmark:
        Update();
        CEF1.Load(StartAddress(), 0, -1);
        break;
      case kLocalJavaScriptTest:
        Update();
        // The page's disk name becomes the address, and the posted event makes the kUrl case do
        // the loading.
        SetText(v_.CEFUrl, CEF1.GetDiskName(kLocalJavaScriptTestPage, kInProgramFolder));
        Window().Post(runtime::kEventAccepted, kUrl);
        break;
      case kAuthenticationTest:
        Update();
        CEF1.Load(AuthenticationTestAddress(), 0, -1);
        break;
    }
    return answer;
  }

  // Enter in the search box searches for what it shows.
  int TakeFieldEvent() override {
    int answer = DemoWindowClass::TakeFieldEvent();
    SearchOnEnter(kSearch, v_.CEFSearch);
    return answer;
  }

 private:
  Variables& v_;
  Browser CEF1;
  appkit::WindowResizeClass Resizer;
};

}  // namespace

std::string StartAddress() { return Sites().https + "/"; }

std::string AuthenticationTestAddress() { return Sites().http + "/basic-auth/GX/plorum"; }

}  // namespace browse_web

// Definition is passed as a function because it needs the variables, which RunWindowProcedure
// makes first.
void BrowseWeb() {
  RunWindowProcedure<browse_web::Variables, browse_web::ThisWindowClass>(&browse_web::Definition);
}

}  // namespace orvalt
