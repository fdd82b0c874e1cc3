/*
 * Runs a plain browser window with added zoom controls. Each button turns into one call on the
 * browser, and the answers to queries come back through two events, OnGetZoomLevel and OnCanZoom,
 * not as return values. The task type in the event's arguments tells which query was answered and
 * so picks the label or the message text. A typed level takes the other direction: the entry is
 * bound to rZoomLevel, which the Set zoom button passes on.
 */
#include "app/zooming.h"

#include <string>

#include "app/demo_browser.h"
#include "app/outside_sites.h"
#include "app/text_variables.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/window_properties.h"

namespace orvalt {
namespace zooming {
namespace {

// What the zoom queries answer: the task type tells them apart.
enum ZoomTask : std::int32_t {
  kLevelTask = 0,
  kDefaultLevelTask = 1,
  // Tasks 0 and 1 are matched in OnGetZoomLevel and 2 to 4 in OnCanZoom; each handler shows
  // nothing for a task outside its own table.
  kCanZoomInTask = 2,
  kCanZoomOutTask = 3,
  kCanZoomResetTask = 4,
};
// The browser's zoom commands.
enum ZoomCommand : std::int32_t { kOut = 0, kReset = 1, kIn = 2 };

struct Variables : PlainBrowserTexts {
  double rZoomLevel = 0;
};

runtime::WindowDefinition Definition(Variables& v) {
  using namespace runtime;
  using plain_browser::kOwnRow1;
  using plain_browser::kOwnRow2;
  // The order must follow the Control enum, since the buttons and labels are addressed by number:
  // Get zoom comes first as kFirstOwn, the level entry third as kFirstOwn + 2. A control inserted
  // here needs its enum entry at the same place.
  return PlainBrowserDefinition(
      v, {
             Button("?GETZOOMBTN", "Get zoom").At(4, kOwnRow1, 50, 14),
             Prompt("?RZOOMLEVEL:PROMPT", "Zoom Level:").At(60, kOwnRow1 + 2, 40, 10),
             Entry("?RZOOMLEVEL").Use(v.rZoomLevel).Picture("n10.2").At(102, kOwnRow1, 44, 12),
             Button("?SETZOOMBTN", "Set zoom").At(150, kOwnRow1, 50, 14),
             Button("?ZOOMINBTN", "+").At(204, kOwnRow1, 20, 14),
             Button("?ZOOMOUTBTN", "-").At(228, kOwnRow1, 20, 14),
             Button("?GETDEFAULTZOOMBTN", "Get default zoom").At(252, kOwnRow1, 70, 14),
             Prompt("?ZOOMLEVELPROMPT", "Zoomlevel = <ZoomLevel>")
                 .At(326, kOwnRow1 + 2, 150, 10)
                 .Hidden(),
             Prompt("?DEFAULTZOOMLEVELPROMPT", "Default Zoomlevel = <ZoomLevel>")
                 .At(326, kOwnRow2 + 2, 150, 10)
                 .Hidden(),
             Button("?CANZOOMINBTN", "Can zoom in?").At(4, kOwnRow2, 60, 14),
             Button("?CANZOOMOUTBTN", "Can zoom out?").At(68, kOwnRow2, 60, 14),
             Button("?CANZOOMRESETBTN", "Can zoom reset?").At(132, kOwnRow2, 64, 14),
         });
}

// Shows the levels in the labels and the can-zoom answers in message boxes.
class Browser : public DemoBrowserClass {
 public:
  explicit Browser(Variables& v) : DemoBrowserClass(runtime::StringRef{std::span<char>(v.CEFStatus)}) {}

  void OnGetZoomLevel(CEF_EA_GetZoomLevelEventArgsClass& args) override {
    DemoBrowserClass::OnGetZoomLevel(args);
    struct Label {
      std::int32_t task;
      int control;
      const char* text;
    };
    static constexpr Label kLabels[] = {
        {kLevelTask, kZoomLevelLabel, "Zoom level = "},
        {kDefaultLevelTask, kDefaultZoomLevelLabel, "Default zoom level = "},
    };
    for (const Label& label : kLabels) {
      // The two tasks differ, so at most one label changes per event; without a window there is
      // none to change.
      if (label.task != args.GetZoomTaskType() || GetWindow() == nullptr) continue;
      const std::string text = label.text + runtime::NumberToText(args.GetZoomLevel());
      // The text replaces the "<ZoomLevel>" placeholder before the label is unhidden, so the
      // placeholder is not what appears first.
      GetWindow()->SetProperty(label.control, runtime::kPropText, std::string_view(text));
      GetWindow()->Unhide(label.control);
    }
  }

  void OnCanZoom(CEF_EA_CanZoomEventArgsClass& args) override {
    DemoBrowserClass::OnCanZoom(args);
    struct Answer {
      std::int32_t task;
      const char* text;
    };
    static constexpr Answer kAnswers[] = {
        {kCanZoomInTask, "Can zoom in "},
        {kCanZoomOutTask, "Can zoom out "},
        {kCanZoomResetTask, "Can zoom reset "},
    };
    for (const Answer& answer : kAnswers) {
      if (answer.task != args.GetZoomTaskType()) continue;
      // The answer is appended as a number: a value of 1 for task 2 reads "Can zoom in 1".
      const std::string text = answer.text + std::to_string(args.GetCanZoom());
      runtime::Message({.text = text});
    }
  }
};

class ThisWindowClass : public PlainBrowserWindowClass {
 public:
  ThisWindowClass(runtime::Window& window, Variables& v)
      : PlainBrowserWindowClass(window, "Zooming", v), v_(v), CEF1(v) {
    AddPlainBrowser(CEF1, [this] {
      BindAddressBar();
      const std::string start = Sites().https + "/";
      // CEFUrl has a fixed length and may hold a cut address, while Load receives the whole
      // string.
      SetText(Texts.CEFUrl, start);
      CEF1.Load(start, 0, -1);
      HideProgressShowVersion();
    });
    UseResizer(Resizer, {.rules = plain_browser::Layout()});
  }

  // The zoom buttons go to the browser before the platform's handling.
  int TakeAccepted() override {
    switch (Window().Field()) {
      case kGetZoom:
        CEF1.GetZoomLevel();
        break;
      case kSetZoom:
        // Sends the variable behind the entry, not its screen text; it starts at 0.
        CEF1.SetZoomLevel(v_.rZoomLevel);
        break;
      case kZoomIn:
        CEF1.Zoom(kIn);
        break;
      case kZoomOut:
        CEF1.Zoom(kOut);
        break;
      case kGetDefaultZoom:
        CEF1.GetDefaultZoomLevel();
        break;
      case kCanZoomIn:
        CEF1.CanZoom(kIn);
        break;
      case kCanZoomOut:
        // Commands and tasks are numbered separately: this question goes out as command 0 and its
        // answer is matched as task 3, so the two enums can't be exchanged.
        CEF1.CanZoom(kOut);
        break;
      case kCanZoomReset:
        CEF1.CanZoom(kReset);
        break;
    }
    // Reached for every field, so the buttons handled above also get the base class's handling,
    // and its answer is the one returned.
    return PlainBrowserWindowClass::TakeAccepted();
  }

 private:
  Variables& v_;
  Browser CEF1;
  appkit::WindowResizeClass Resizer;
};

}  // namespace
}  // namespace zooming

void Zooming() {
  RunWindowProcedure<zooming::Variables, zooming::ThisWindowClass>(&zooming::Definition);
}

}  // namespace orvalt
