// The window object every demonstration window derives its ThisWindow from: the set-up, event
// handling and tear-down that all of them share. A window procedure makes, in this order, its
// working variables, its window, its window object (which makes the toolbar manager, then the
// window's browser objects and its resizer as members), runs the window object and frees them in
// the reverse order, so the browser objects go after the window has closed.
//
// Set-up (Init): the procedure's name for the error manager; the thread's request; the window
// manager's own set-up; the first field, the thread's managers and the toolbar; the close
// control; the window opened; the window's presets; the resizer with its layout rules; the
// window's place from its INI section; then, object by object, CEF initialised (once for the
// process) and the object's Init on its region, followed by the object's own set-up (the binds,
// the start page). A failed start of CEF skips that object's Init and set-up, and Init answers 5,
// so the window closes again at once. The restored size is applied, the alert keys are set.
//
// Events go to every browser object first; one that consumes the event (a close held back for
// the browser's close handshake) answers for it. A window that holds editors also holds a
// completion back until every editor has delivered its text. Tear-down: the window manager's
// own, the window's place into its INI section, each browser object's Kill.
//
// Made, used and destroyed on the window's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_variables.h"
#include "browser/control/cef_class.h"
#include "platform/appkit/thread_globals.h"
#include "platform/appkit/toolbar_class.h"
#include "platform/appkit/window_manager.h"
#include "platform/appkit/window_resize.h"
#include "platform/runtime/window.h"

namespace orvalt {

// How one control follows the window when the window is resized (appkit::kFix..., kLock...,
// kGrow...; 0 leaves an axis to the whole-window strategy).
struct LayoutRule {
  int control;
  unsigned position;
  unsigned size;
};

// The resizer's set-up: the whole-window strategy, whether the designed size is the smallest
// or the largest the window may have, and the rules of the controls.
struct WindowLayout {
  int strategy = appkit::kResizeScale;
  bool minimum = true;
  bool maximum = false;
  std::span<const LayoutRule> rules = {};
};

// The editors' request to post EditorSavedEvent once their fetched text has been stored.
inline constexpr std::int32_t kThenPostSaved = 4;

class DemoWindowClass : public appkit::WindowManager {
 public:
  // `procedure` names the window procedure and its INI section.
  DemoWindowClass(runtime::Window& window, std::string_view procedure);

  int Init() override;
  int Kill() override;
  int TakeEvent() override;

  const std::string& Procedure() const { return procedure_; }
  runtime::Window& Window() const { return window_; }

 protected:
  // For TakeFieldEvent: Enter in the search box `field` puts what it shows into `variable` and
  // accepts the box.
  template <std::size_t N>
  void SearchOnEnter(int field, char (&variable)[N]) {
    if (Window().Event() != runtime::kEventAlertKey || Window().Field() != field) return;
    SetText(variable, Window().ScreenText(field));
    Window().Post(runtime::kEventAccepted, field);
  }

  // The browser operations of an object's set-up; they run only when its Init ran.
  using BrowserSetUp = std::function<void()>;

  // Called in the window's constructor, in the window's order of objects: `object` covers the
  // control `region`.
  void AddBrowser(CEF_Class& object, int region, BrowserSetUp setUp = {});
  // An editor object (it has Dirty and SetThen), in the window's order of objects.
  template <typename Editor>
  void AddEditor(Editor& editor, int region, BrowserSetUp setUp = {}) {
    AddBrowser(editor, region, std::move(setUp));
    editors_.push_back({[&editor] { return editor.Dirty != 0; },
                        [&editor] { editor.SetThen(kThenPostSaved); }});
  }
  // The window's resizer, a member declared after its browser objects.
  void UseResizer(appkit::WindowResizeClass& resizer, WindowLayout layout);

  // The values the window sets once it is open (preset texts, list contents).
  virtual void Presets() {}

  // The control that closes the window: it answers "cancelled" for a select request, else
  // "completed". 0: the window registers none.
  int CloseControl = 0;
  // The window's place is restored from and saved to its INI section.
  bool RemembersPlace = true;

 private:
  struct BrowserObject {
    CEF_Class* object;
    int region;
    BrowserSetUp setUp;
  };
  struct EditorLink {
    std::function<bool()> dirty;
    std::function<void()> postSavedWhenFetched;
  };

  // Step 10 and the object's own set-up: kLevelNotify when CEF could not be initialised.
  int StartBrowser(BrowserObject& browser);
  // The editors' part of an event: kAnswerConsumed holds a completion back.
  int TakeEditorEvent();

  runtime::Window& window_;
  std::string procedure_;
  appkit::ToolbarClass toolbar_;
  std::vector<BrowserObject> browsers_;
  std::vector<EditorLink> editors_;
  appkit::WindowResizeClass* resizer_ = nullptr;
  WindowLayout layout_;
};

// A window procedure: its working variables, its window made from `definition` and its window
// object, made in this order, the window run, and everything freed in the reverse order; the
// answer goes to the thread's GlobalResponse.
template <typename Variables, typename ThisWindowClass, typename Definition>
void RunWindowProcedure(Definition definition) {
  Variables variables;
  runtime::Window window(definition(variables));
  ThisWindowClass ThisWindow(window, variables);
  appkit::GlobalResponse() = ThisWindow.Run();
}

}  // namespace orvalt
