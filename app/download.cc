/*
 * Runs a window with a page browser that fetches a file and follows it to its end. Variables holds
 * the texts bound to the controls plus the cancel flag, and the window class and Browser both
 * refer to the same object. The window class turns accepted controls into browser calls, while
 * Browser's overrides handle the reports of a running download. A cancel crosses between them
 * through the shared flag: the button sets it and a later report acts on it.
 */
#include "app/download.h"

#include "app/address_bar_texts.h"
#include "app/demo_browser.h"
#include "app/demo_window.h"
#include "app/navigation_buttons.h"
#include "app/outside_sites.h"
#include "app/text_variables.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/window_definition.h"

namespace orvalt {
namespace download {
namespace {

struct Variables : AddressBarTexts {
  Variables() { SetText(CEFDownloaded, ""); }
  char CEFDownloaded[kAddressBarTextLength];
  // A cancel asked for, waiting for the next progress report of a download.
  std::uint8_t CancelDownload = 0;
};

runtime::WindowDefinition Definition(Variables& v) {
  using namespace runtime;
  // A control's place in this list is its number, so the order must match Control in the header:
  // ?BACKBUTTON is 1, ?CANCEDOWNLOAD is 10 and ?CLOSE is 12.
  return {.caption = "Glintra Download Example",
          .at = {0, 0, 480, 320},
          .resizable = true,
          .controls = {
              IconButton("?BACKBUTTON", "cefBrowserBack.Ico").At(4, 3, 16, 14),
              IconButton("?FORWARDBUTTON", "cefBrowserForward.Ico").At(22, 3, 16, 14),
              Entry("?CEFURL").Use(v.CEFUrl).Picture("s255").At(42, 4, 396, 12),
              IconButton("?STOPBUTTON", "cefBrowserStop.Ico").At(442, 3, 16, 14),
              IconButton("?REFRESHBUTTON", "cefBrowserRefresh.ico").At(460, 3, 16, 14),
              Text("?CEFTITLE").Use(v.CEFTitle).At(4, 20, 472, 10),
              Region("?CEFCONTROL").At(4, 34, 472, 232),
              Progress("?CEFPROGRESS").At(4, 270, 472, 8),
              Button("?DOWNLOADGLINTRA", "Download Glintra").At(4, 282, 70, 14),
              Button("?CANCEDOWNLOAD", "Cancel Download").At(78, 282, 70, 14),
              Text("?CEFDOWNLOADED").Use(v.CEFDownloaded).At(4, 304, 420, 10),
              Button("?CLOSE", "Close").At(431, 302, 45, 14),
          }};
}

constexpr LayoutRule kLayout[] = {
    {kUrl, appkit::kFixTopLeft, appkit::kGrowWidth},
    {kTitle, appkit::kFixTopLeft, appkit::kGrowWidth},
    {kDownloaded, appkit::kFixBottomLeft, appkit::kGrowWidth},
};
constexpr NavigationButtons kNavigation = {.back = kBack, .forward = kForward,
                                           .refresh = kRefresh, .stop = kStop};

class Browser : public DownloadBrowserClass {
 public:
  explicit Browser(Variables& v)
      : DownloadBrowserClass(runtime::StringRef{std::span<char>(v.CEFStatus)}), v_(v) {}

  // A cancel asked for ends the download at its next report.
  void OnDownloadUpdated(CEF_EA_DownloadUpdatedEventArgsClass& args) override {
    // The flag is cleared as it is used, so one click ends one download. A report of a complete or
    // already cancelled download does not use it up.
    if (v_.CancelDownload != 0 && args.is_complete() == 0 && args.is_canceled() == 0) {
      args.CancelDownload();
      v_.CancelDownload = 0;
    }
    // The base handler gets every report, including the one that has just been told to cancel.
    DownloadBrowserClass::OnDownloadUpdated(args);
  }

  void OnDownloadCancelled(CEF_EA_DownloadUpdatedEventArgsClass& args) override {
    DownloadBrowserClass::OnDownloadCancelled(args);
    runtime::Message({.text = "Download Cancelled"});
  }

  // The progress bar goes, the window shows where the file is.
  void OnDownloadComplete(CEF_EA_DownloadUpdatedEventArgsClass& args) override {
    DownloadBrowserClass::OnDownloadComplete(args);
    Corvex path;
    args.get_full_path(path);
    SetText(v_.CEFDownloaded, path.GetValue());
    // The new path is so far just in the variable; Display brings it to the screen, provided a
    // window is attached.
    if (GetWindow() != nullptr) GetWindow()->Display();
  }

 private:
  Variables& v_;
};

class ThisWindowClass : public DemoWindowClass {
 public:
  ThisWindowClass(runtime::Window& window, Variables& v)
      : DemoWindowClass(window, "Download"), v_(v), CEF1(v) {
    CloseControl = kClose;
    AddBrowser(CEF1, kRegion, [this] {
      CEF1.BindTitle(runtime::Variable(v_.CEFTitle));
      CEF1.BindUrl(runtime::Variable(v_.CEFUrl));
      CEF1.AcceptEnter(kUrl);
      // The title and address variables are bound before the first load, and the address box
      // starts out with the address being loaded.
      SetText(v_.CEFUrl, StartAddress());
      CEF1.Load(StartAddress(), 0, -1);
      CEF1.ProgressControl = kProgress;
      Window().Hide(kProgress);
    });
    UseResizer(Resizer, {.rules = kLayout});
  }

  int TakeAccepted() override {
    int answer = DemoWindowClass::TakeAccepted();
    const int control = Window().Field();
    // A navigation button is fully handled here, so the switch deals with the window's other
    // controls.
    if (TakeNavigationButton(*this, CEF1, kNavigation, control)) return answer;
    switch (control) {
      case kUrl:
        CEF1.Load(Window().ScreenText(kUrl), 0, -1);
        break;
      case kDownloadGlintra:
        Update();
        CEF1.StartDownload(GlintraInstallAddress());
        break;
      case kCancelDownload:
        Update();
        // Cancelling needs the args object that comes with a report, so the click leaves a request
        // for OnDownloadUpdated.
        v_.CancelDownload = 1;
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

std::string StartAddress() { return Sites().https + "/downloads"; }

std::string GlintraInstallAddress() { return Sites().https + "/ftp/public/GlintraInstall.saf"; }

}  // namespace download

void Download() {
  RunWindowProcedure<download::Variables, download::ThisWindowClass>(&download::Definition);
}

}  // namespace orvalt
