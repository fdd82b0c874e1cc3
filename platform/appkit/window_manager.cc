// The window manager's life and its event dispatch.
#include "platform/appkit/window_manager.h"

#include "platform/appkit/window_alerts.h"

namespace appkit {

// Clears what was registered or set before, so actions, controls, components and history have to
// be given after this call. The pointers are only dropped; nothing they point to is freed.
int WindowManager::Init() {
  win32::CheckThread(owner_);
  Response = 0;
  FirstField = 0;
  OkControl = 0;
  HistoryKey = 0;
  VCRRequest = nullptr;
  Errors = nullptr;
  Primary = nullptr;
  Opened = false;
  FilesOpened = false;
  Batch = false;
  InsertAction = FormAction::Caller;
  ChangeAction = FormAction::Caller;
  DeleteAction = FormAction::Confirm;
  CancelAction = FormAction::None;
  target_ = nullptr;
  placed_ = false;
  items_.clear();
  responses_.clear();
  update_file_ = nullptr;
  primed_.Forget();
  history_layout_ = nullptr;
  history_record_ = nullptr;
  history_ = nullptr;
  history_fields_.clear();
  set_up_ = true;
  return kLevelBenign;
}

int WindowManager::Kill() {
  win32::CheckThread(owner_);
  // The flag is cleared before the components are taken down, so a Kill called again from one of
  // them returns here at once.
  if (!set_up_) return kLevelNotify;
  set_up_ = false;
  for (WindowComponent* item : items_) {
    item->Kill();
    // Cleared after the component's Kill, which can therefore still use Manager().
    item->manager_ = nullptr;
  }
  items_.clear();
  return kLevelBenign;
}

BYTE WindowManager::Run() {
  // Kill runs even when Init refuses, and it leaves Response alone, so the answer can be read
  // afterwards.
  if (Init() == kLevelBenign) Ask();
  Kill();
  return Response != 0 ? Response : kRequestCancelled;
}

BYTE WindowManager::Run(int, BYTE) { return kRequestCancelled; }

void WindowManager::Ask() {
  win32::CheckThread(owner_);
  if (target_ == nullptr || !target_->IsOpen()) return;
  target_->Run([this](runtime::Window& window) {
    // Read before the event is handled, because handling it may lead to the window's close. A
    // failed read does not undo an earlier good one.
    placed_ = GetPlacement(window.Handle(), last_placement_) || placed_;
    return TakeEvent();
  });
}

bool WindowManager::Placement(WindowPlacement& placement) const {
  if (target_ != nullptr && target_->IsOpen()) return GetPlacement(target_->Handle(), placement);
  if (placed_) placement = last_placement_;
  return placed_;
}

bool WindowManager::Open(runtime::Window& window) {
  win32::CheckThread(owner_);
  if (!window.IsOpen() && !window.Open()) return false;
  target_ = &window;
  Opened = true;
  return true;
}

int WindowManager::TakeEvent() {
  for (WindowComponent* item : items_) {
    // The first component that answers anything but kAnswerGoOn ends the dispatch: later
    // components and the manager's own handling do not see the event.
    if (int answer = item->TakeEvent(); answer != runtime::kAnswerGoOn) return answer;
  }
  return target_->Field() == 0 ? TakeWindowEvent() : TakeFieldEvent();
}

int WindowManager::TakeFieldEvent() {
  switch (target_->Event()) {
    case runtime::kEventAccepted:
      return TakeAccepted();
    case runtime::kEventNewSelection:
      return TakeNewSelection();
    case runtime::kEventAlertKey:
      if (HistoryKey != 0 && target_->KeyCode() == HistoryKey) PutBackHistory(target_->Field());
      return kLevelBenign;
    default:
      return kLevelBenign;
  }
}

int WindowManager::TakeAccepted() {
  int field = target_->Field();
  // OkControl 0 means the window has no OK control.
  if (field == OkControl && OkControl != 0) {
    // Posted, not called, so the completion comes back through TakeEvent and the components see it
    // first.
    if (ActionFor(Request) != FormAction::None) Post(runtime::kEventCompleted);
    return kLevelBenign;
  }
  // When a control was added twice, the first entry counts.
  for (const ResponseControl& control : responses_) {
    if (control.control != field) continue;
    if (control.response == kRequestCancelled) {
      // Response is left unset here, unlike in SetResponse, so the close request arrives without
      // an answer.
      Post(runtime::kEventCloseWindow);  // the close decides, after its question
    } else {
      SetResponse(control.response);
    }
    break;
  }
  return kLevelBenign;
}

int WindowManager::TakeNewSelection() { return kLevelBenign; }

int WindowManager::TakeWindowEvent() {
  switch (target_->Event()) {
    case runtime::kEventOpenWindow:
      if (FirstField != 0) target_->Select(FirstField);
      return kLevelBenign;
    case runtime::kEventCompleted:
      return TakeCompleted();
    case runtime::kEventCloseWindow:
      return TakeCloseEvent();
    default:
      return kLevelBenign;
  }
}

void WindowManager::Update() {
  if (target_ != nullptr) target_->Update();
}

void WindowManager::Reset() {
  // The components come first, so that Display shows the data they have just read.
  for (WindowComponent* item : items_) item->Reset();
  if (target_ != nullptr) target_->Display();
}

void WindowManager::AddItem(int control, BYTE response) {
  responses_.push_back({control, response});
}

void WindowManager::AddItem(WindowComponent& item) {
  win32::CheckThread(owner_);
  // Only the pointer is kept: the component must live until Kill has let it go. The order of
  // adding is the order of events, resets and alerts.
  items_.push_back(&item);
  // Set before Added, which may rely on Manager().
  item.manager_ = this;
  item.Added();
}

void WindowManager::SetAlerts() {
  if (target_ == nullptr) return;
  // HistoryKey and the history fields must be set by now; a field added later gets no alert from
  // this call.
  if (HistoryKey != 0) {
    for (const HistoryField& field : history_fields_) AlertKey(*target_, field.control, HistoryKey);
  }
  for (WindowComponent* item : items_) item->SetAlerts();
}

void WindowManager::SetResponse(BYTE response) {
  // Stored before the event is posted, so the close request finds the answer in place.
  Response = response;
  Post(runtime::kEventCloseWindow);
}

void WindowManager::Post(int event, int control) {
  // Without a window the event is dropped.
  if (target_ != nullptr) target_->Post(event, control);
}

}  // namespace appkit
