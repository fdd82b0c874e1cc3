// The browse's set-up, its events and its update procedure.
#include "platform/appkit/browse_class.h"

#include <utility>

#include "platform/appkit/window_alerts.h"
#include "platform/appkit/window_manager.h"

namespace appkit {
namespace {

struct ScrollKey {
  int key_code;
  Scroll scroll;
};
// SetAlerts asks for these keys and TakeKey looks them up, so an entry added here is both alerted
// and acted on.
constexpr ScrollKey kScrollKeys[] = {
    {0x26, Scroll::LineUp}, {0x28, Scroll::LineDown}, {0x21, Scroll::PageUp},
    {0x22, Scroll::PageDown}, {0x24, Scroll::Top},    {0x23, Scroll::Bottom},
};

}  // namespace

bool BrowseClass::Init(int list, QueueField view_position, FileView& view,
                       BrowseQueue& queue, RelationManager& relation, WindowManager& window) {
  // Addresses are compared: the view must be over this very file object. The test stands before
  // the first assignment, so a refusal leaves the members as they were.
  if (relation.Me() == nullptr || relation.Me()->File() != &view.File()) return false;
  list_ = list;
  view_position_ = std::move(view_position);
  queue_ = &queue;
  relation_ = &relation;
  // The sort order, locator, fields and controls are wiped from here on, so they are to be set
  // after Init, not before.
  key_ = nullptr;
  step_ = nullptr;
  locator_ = nullptr;
  fields_.clear();
  InsertControl = ChangeControl = DeleteControl = 0;
  AskProcedure = 0;
  Items = 0;
  window.AddItem(*this);
  return true;
}

void BrowseClass::Kill() {
  if (queue_ != nullptr) queue_->Free();
}

void BrowseClass::AddSortOrder(StepStringClass& step, const KeyLayout& key) {
  step_ = &step;
  key_ = &key;
}

bool BrowseClass::AddLocator(StepLocatorClass& locator) {
  // Needs AddSortOrder first: without a key there is no first field to compare.
  if (key_ == nullptr || key_->components.empty() || key_->components[0] != locator.Field()) {
    return false;
  }
  locator_ = &locator;
  return true;
}

void BrowseClass::AddField(int file_field, QueueField queue_field) {
  fields_.push_back({file_field, std::move(queue_field)});
}

runtime::Window& BrowseClass::Target() const { return *Manager()->Target(); }

void BrowseClass::TakeNewSelection() {}

void BrowseClass::SetAlerts() {
  for (const ScrollKey& key : kScrollKeys) AlertKey(Target(), list_, key.key_code);
  if (locator_ != nullptr) {
    for (int key_code : StepLocatorClass::Keys()) AlertKey(Target(), list_, key_code);
  }
}

int BrowseClass::TakeEvent() {
  runtime::Window& window = Target();
  int field = window.Field();
  switch (window.Event()) {
    case runtime::kEventOpenWindow:
      ScrollBy(Scroll::Top);
      break;
    case runtime::kEventResizeDone:
      if (Items == 0) Reset();  // the page may hold more rows now, or fewer
      break;
    case runtime::kEventAccepted:
      // Controls that are not set are 0, so an event without a field would otherwise match
      // InsertControl and start an insert.
      if (field == 0) break;
      if (field == InsertControl) {
        Ask(kInsertRecord);
      } else if (field == ChangeControl || (field == list_ && ChangeControl != 0)) {
        Ask(kChangeRecord);
      } else if (field == DeleteControl) {
        Ask(kDeleteRecord);
      }
      break;
    case runtime::kEventNewSelection:
      if (field != list_) break;
      // The typed prefix led to the former place; the next letter starts a new one.
      if (locator_ != nullptr) locator_->Clear();
      TakeRow(Selected());
      break;
    case runtime::kEventAlertKey:
      if (field == list_) TakeKey(window.KeyCode());
      break;
    default:
      break;
  }
  return runtime::kAnswerGoOn;
}

void BrowseClass::TakeKey(int key_code) {
  for (const ScrollKey& key : kScrollKeys) {
    if (key.key_code != key_code) continue;
    if (locator_ != nullptr) locator_->Clear();
    ScrollBy(key.scroll);
    return;
  }
  if (locator_ != nullptr && locator_->TakeKey(key_code)) Locate(locator_->Typed());
}

void BrowseClass::Ask(BYTE request) {
  if (AskProcedure == 0 || key_ == nullptr) return;
  int row = Selected();
  std::optional<KeyPosition> before;
  if (request != kInsertRecord) {
    // When the record is gone, TakeRow reads the page again and the procedure does not run.
    if (row == 0 || !TakeRow(row)) return;
    // The place outlives the record: after row 3 is deleted, a seek from it finds the next record,
    // and row - 1 = 2 rows above put that one in row 3.
    before = PositionOfRow(row);
  }
  BYTE response = Manager()->Run(AskProcedure, request);
  DataFile& file = *Files().File();
  if (response == kRequestCompleted) {
    // An insert or change that leaves a current record is shown at that record's place, which a
    // changed key may have moved.
    if (request != kDeleteRecord && file.HasCurrent()) {
      ResetFromBuffer();
    } else if (before) {
      FillAround(*before, row - 1);  // the record after the deleted one takes its row
    }
  } else if (row != 0) {
    TakeRow(row);  // the form may have left another record in the buffer
  }
}

}  // namespace appkit
