// A form's record: prepared for its request, written on completion, and the questions before a
// record is deleted or changes to it are thrown away.
#include "platform/appkit/window_manager.h"
#include "platform/runtime/message_box.h"

namespace appkit {
namespace {

// No is the default button, so pressing Enter by habit keeps the record or the changes. Anything
// but an explicit Yes counts as a refusal.
bool UserAgrees(std::string_view text, std::string_view caption) {
  return runtime::Message({.text = text,
                           .caption = caption,
                           .icon = runtime::MessageIcon::Question,
                           .buttons = runtime::kButtonYes | runtime::kButtonNo,
                           .default_button = runtime::kButtonNo}) == runtime::kButtonYes;
}

bool IsEdit(BYTE request) { return request == kInsertRecord || request == kChangeRecord; }

}  // namespace

// A request other than insert, change or delete gives None, which makes TakeCompleted leave the
// record alone.
FormAction WindowManager::ActionFor(BYTE request) const {
  switch (request) {
    case kInsertRecord:
      return InsertAction;
    case kChangeRecord:
      return ChangeAction;
    case kDeleteRecord:
      return DeleteAction;
    default:
      return FormAction::None;
  }
}

void WindowManager::AddUpdateFile(FileManager& file) { update_file_ = &file; }

DataFile* WindowManager::UpdateFile() const {
  return update_file_ != nullptr ? update_file_->File() : nullptr;
}

// A delete is carried out here unless DeleteAction is Caller, which leaves it to TakeCompleted.
// kLevelNotify comes back whether or not the record went; the outcome is in Response.
int WindowManager::PrimeUpdate() {
  win32::CheckThread(owner_);
  switch (Request) {
    case kInsertRecord:
      if (update_file_ != nullptr) update_file_->PrimeRecord();
      break;
    case kDeleteRecord:
      if (DeleteAction == FormAction::Caller) break;
      DeleteRecord();
      return kLevelNotify;
    default:
      break;
  }
  // Taken after PrimeRecord, so values filled in for a new record don't count as the user's
  // changes when the form is cancelled.
  if (DataFile* file = UpdateFile()) primed_.Take(*file);
  return kLevelBenign;
}

int WindowManager::TakeCompleted() {
  // A second completion of a written form (OK pressed twice) must not write the record again.
  if (Response == kRequestCompleted && !Batch) return kLevelBenign;
  FormAction action = ActionFor(Request);
  if (action == FormAction::None) return kLevelBenign;
  Update();
  if (Request == kDeleteRecord) {
    DeleteRecord();
    // DeleteRecord has already set Response to completed or cancelled; this passes that same
    // outcome on.
    SetResponse(Response);
    return kLevelBenign;
  }
  TakeHistory();
  if (Write() != kLevelBenign) {
    if (FirstField != 0) target_->Select(FirstField);
    return kLevelBenign;  // refused and reported: the form stays open
  }
  // Response is set directly here instead of through SetResponse, and the form goes on to the next
  // record. PrimeUpdate also takes a fresh snapshot, so a later cancel compares against the new
  // record, not the one just written.
  if (Batch && Request == kInsertRecord) {
    Response = kRequestCompleted;
    PrimeUpdate();
    if (FirstField != 0) target_->Select(FirstField);
    return kLevelBenign;
  }
  SetResponse(kRequestCompleted);
  return kLevelBenign;
}

int WindowManager::TakeCloseEvent() {
  // In batch mode the record being typed was primed after the last one was written.
  if (Response != 0 && !Batch) return kLevelBenign;
  if (IsEdit(Request) && CancelAction == FormAction::Confirm && UpdateFile() != nullptr) {
    Update();
    if (primed_.Differs(*UpdateFile()) &&
        !UserAgrees("The record has been changed. Are you sure you want to throw the changes away?",
                    "Cancel changes")) {
      return kLevelNotify;
    }
  }
  // A batch form that has written at least one record keeps kRequestCompleted, even when the last,
  // unfinished record is dropped.
  if (Response == 0) Response = kRequestCancelled;
  return kLevelBenign;
}

int WindowManager::Write() {
  if (Primary == nullptr) {
    return Errors != nullptr ? Errors->Throw("The form has no file to write its record to")
                             : kLevelNotify;
  }
  return Request == kInsertRecord ? Primary->Insert() : Primary->Update();
}

void WindowManager::DeleteRecord() {
  // Cancelled is assumed first, so each early return below reports it; only a delete that
  // succeeded turns it into completed.
  Response = kRequestCancelled;
  if (DeleteAction == FormAction::None) return;
  if (DeleteAction == FormAction::Confirm &&
      !UserAgrees("Are you sure you want to delete this record?", "Delete record")) {
    return;
  }
  if (Primary == nullptr) {
    if (Errors != nullptr) Errors->Throw("The form has no file to delete its record from");
    return;
  }
  if (Primary->Delete() == kLevelBenign) Response = kRequestCompleted;
}

}  // namespace appkit
