/*
 * Carries a window through opening, events and closing for the classes derived from it.
 * Constructors only register browsers, editors and a resizer; Init then acts on those lists,
 * TakeEvent offers events to them and Kill ends them. The lists hold pointers, so registered
 * objects must outlive their use here.
 */
#include "app/demo_window.h"

#include "app/process_globals.h"
#include "platform/appkit/thread_globals.h"
#include "platform/runtime/window_events.h"

namespace orvalt {

DemoWindowClass::DemoWindowClass(runtime::Window& window, std::string_view procedure)
    : window_(window), procedure_(procedure) {}

void DemoWindowClass::AddBrowser(CEF_Class& object, int region, BrowserSetUp setUp) {
  browsers_.push_back({&object, region, std::move(setUp)});
}

void DemoWindowClass::UseResizer(appkit::WindowResizeClass& resizer, WindowLayout layout) {
  resizer_ = &resizer;
  layout_ = layout;
}

int DemoWindowClass::Init() {
  GlobalErrors().SetProcedureName(procedure_);
  // The request is copied before the global is cleared below, so a window opened later on this
  // thread does not inherit it.
  Request = appkit::GlobalRequest();
  if (int answer = WindowManager::Init(); answer != appkit::kLevelBenign) return answer;
  FirstField = 1;
  VCRRequest = &appkit::VCRRequest();
  Errors = &GlobalErrors();
  AddItem(toolbar_);
  appkit::GlobalRequest() = appkit::kRequestNone;
  appkit::GlobalResponse() = 0;
  if (CloseControl != 0) {
    AddItem(CloseControl, Request == appkit::kSelectRecord ? appkit::kRequestCancelled
                                                           : appkit::kRequestCompleted);
  }
  Open(window_);
  Presets();
  if (resizer_ != nullptr) {
    resizer_->Init(layout_.strategy, layout_.minimum, layout_.maximum);
    resizer_->SetParentDefaults();
    for (const LayoutRule& rule : layout_.rules) {
      resizer_->SetStrategy(rule.control, rule.position, rule.size);
    }
    AddItem(*resizer_);
  }
  if (RemembersPlace) INIMgr().Fetch(procedure_, window_.Handle());
  int answer = appkit::kLevelBenign;
  for (BrowserObject& browser : browsers_) {
    // A failed browser does not stop the loop, and a later success does not clear the failure
    // already recorded.
    if (StartBrowser(browser) != appkit::kLevelBenign) answer = appkit::kLevelNotify;
  }
  // Comes after Fetch so that the controls are laid out for the restored size.
  if (resizer_ != nullptr) resizer_->Resize();
  SetAlerts();
  return answer;
}

int DemoWindowClass::StartBrowser(BrowserObject& browser) {
  if (CEFGLOBAL().CefInitialize() != 0) return appkit::kLevelNotify;
  if (browser.object->Init(browser.region) != 0) return appkit::kLevelNotify;
  if (browser.setUp) browser.setUp();
  return appkit::kLevelBenign;
}

int DemoWindowClass::TakeEvent() {
  for (BrowserObject& browser : browsers_) {
    // The first object to consume an event ends its path: later browsers, the editors and the
    // window manager do not see it.
    if (browser.object->TakeEvent() != 0) return runtime::kAnswerConsumed;
  }
  if (int answer = TakeEditorEvent(); answer != runtime::kAnswerGoOn) return answer;
  return WindowManager::TakeEvent();
}

// A completion while an editor's text is still to be fetched waits for it: each editor posts
// EditorSavedEvent when its text has been stored, and the last one lets the completion through.
int DemoWindowClass::TakeEditorEvent() {
  if (editors_.empty()) return runtime::kAnswerGoOn;
  auto anyDirty = [this] {
    for (const EditorLink& editor : editors_) {
      if (editor.dirty()) return true;
    }
    return false;
  };
  // With two unsaved editors, the completion is consumed and both are asked to save. The first
  // saved event finds one still dirty and posts nothing; the second finds none and posts the
  // completion again, which now passes.
  if (window_.Event() == runtime::kEventCompleted && anyDirty()) {
    for (const EditorLink& editor : editors_) editor.postSavedWhenFetched();
    return runtime::kAnswerConsumed;
  }
  if (window_.Event() == EditorSavedEvent && !anyDirty()) window_.Post(runtime::kEventCompleted);
  return runtime::kAnswerGoOn;
}

int DemoWindowClass::Kill() {
  // If the base does not answer benign, nothing is saved and no browser is killed.
  if (int answer = WindowManager::Kill(); answer != appkit::kLevelBenign) return answer;
  appkit::WindowPlacement placement;
  // The place is saved only for a window that was opened and whose placement could be read.
  if (RemembersPlace && Opened && Placement(placement)) INIMgr().Update(procedure_, placement);
  for (BrowserObject& browser : browsers_) browser.object->Kill();
  GlobalErrors().SetProcedureName();
  return appkit::kLevelBenign;
}

}  // namespace orvalt
