// A window on the demonstration window template, to plug into the frame's buttons: a browser
// under an address box that opens the demo site's home page over http, a status text, a
// progress bar, its place in the INI section "TemplateWindow". Its steps are reported through
// ReportStep (handshake_window.h): "set up" or "set up failed" (the browser did not start),
// "title <page title>", "key <code>" for a key-down in the page, "close held" and "closed" for
// the close events the window saw, "killed", "ended".
#pragma once

#include <string>

#include "app/address_bar_texts.h"
#include "app/demo_browser.h"
#include "app/demo_window.h"
#include "app/outside_sites.h"
#include "app/text_variables.h"
#include "platform/appkit/thread_globals.h"
#include "platform/runtime/window_definition.h"
#include "tests/support/handshake_window.h"

namespace app_testing {

inline constexpr int kTemplateClose = 1;
inline constexpr int kTemplateUrl = 2;
inline constexpr int kTemplateTitle = 3;
inline constexpr int kTemplateRegion = 4;
inline constexpr int kTemplateProgress = 5;

inline runtime::WindowDefinition TemplateWindowDefinition(orvalt::AddressBarTexts& texts) {
  return {.caption = "Template window",
          .at = {0, 0, 320, 220},
          .centered = false,
          .resizable = true,
          .controls = {
              runtime::Button("?CLOSE", "Close").At(270, 200, 45, 14),
              runtime::Entry("?CEFURL").Use(texts.CEFUrl).Picture("s255").At(4, 4, 250, 12),
              runtime::Text("?CEFTITLE").Use(texts.CEFTitle).At(4, 20, 250, 10),
              runtime::Region("?CEFCONTROL").At(4, 34, 312, 160),
              runtime::Progress("?CEFPROGRESS").At(4, 200, 100, 8),
          }};
}

class TemplateTestBrowser : public orvalt::DemoBrowserClass {
 public:
  using DemoBrowserClass::DemoBrowserClass;
  void OnTitleChange(CEF_EA_TitleChangeEventArgsClass& args) override {
    DemoBrowserClass::OnTitleChange(args);
    ReportStep("title " + args.GetTitle());
  }
  std::int32_t OnPreKeyEvent(CEF_EA_PreKeyEventArgsClass& args) override {
    if (args.GetType() == 0) ReportStep("key " + std::to_string(args.KeyCode()));
    return DemoBrowserClass::OnPreKeyEvent(args);
  }
};

class TemplateTestWindow : public orvalt::DemoWindowClass {
 public:
  TemplateTestWindow(runtime::Window& window, orvalt::AddressBarTexts& texts)
      : DemoWindowClass(window, "TemplateWindow"),
        texts_(texts),
        CEF1(runtime::StringRef{std::span<char>(texts.CEFStatus)}) {
    CloseControl = kTemplateClose;
    AddBrowser(CEF1, kTemplateRegion, [this] {
      CEF1.BindTitle(runtime::Variable(texts_.CEFTitle));
      CEF1.BindUrl(runtime::Variable(texts_.CEFUrl));
      CEF1.AcceptEnter(kTemplateUrl);
      const std::string start = orvalt::Sites().http + "/";
      orvalt::SetText(texts_.CEFUrl, start);
      CEF1.Load(start, 0, -1);
      CEF1.ProgressControl = kTemplateProgress;
      Window().Hide(kTemplateProgress);
    });
    UseResizer(Resizer, {.rules = kRules});
  }

  int Init() override {
    int answer = DemoWindowClass::Init();
    ReportStep(answer == 0 ? "set up" : "set up failed");
    return answer;
  }
  int TakeEvent() override {
    int answer = DemoWindowClass::TakeEvent();
    if (Window().Event() == runtime::kEventCloseWindow) {
      ReportStep(answer == runtime::kAnswerConsumed ? "close held" : "closed");
    }
    return answer;
  }
  int TakeAccepted() override {
    int answer = DemoWindowClass::TakeAccepted();
    if (Window().Field() == kTemplateUrl) CEF1.Load(Window().ScreenText(kTemplateUrl), 0, -1);
    return answer;
  }
  int Kill() override {
    int answer = DemoWindowClass::Kill();
    ReportStep("killed");
    return answer;
  }

 private:
  static constexpr orvalt::LayoutRule kRules[] = {
      {kTemplateRegion, appkit::kFixTopLeft, appkit::kGrowSize},
      {kTemplateUrl, appkit::kFixTopLeft, appkit::kGrowWidth},
  };

  orvalt::AddressBarTexts& texts_;
  TemplateTestBrowser CEF1;
  appkit::WindowResizeClass Resizer;
};

inline void TemplateWindowProcedure() {
  orvalt::AddressBarTexts texts;
  runtime::Window window(TemplateWindowDefinition(texts));
  TemplateTestWindow ThisWindow(window, texts);
  appkit::GlobalResponse() = ThisWindow.Run();
  ReportStep("ended");
}

}  // namespace app_testing
