// The window manager: runs one window procedure's window (set-up, the event loop, tear-down) and,
// for a form, the insert, change and delete of its record, with the questions asked before a
// record is deleted or changes to it are thrown away. A procedure derives its window object from
// it and overrides the steps it adds to, calling these. Made, used and destroyed on the window's
// thread.
//
// Answers of Init, Kill, PrimeUpdate and the Take methods: kLevelBenign (0) go on; kLevelNotify
// (5): from Init and PrimeUpdate, do not run the window; from a Take method, the event is
// consumed, so the window's own action for it does not happen (a close request does not close);
// kLevelFatal (3) ends the event loop.
//
// A form's life: the procedure sets Request (from the thread's GlobalRequest), calls Init,
// registers its record (AddUpdateFile, Primary, the history), sets its actions and OkControl,
// calls PrimeUpdate, opens its window, and runs. OK posts the completion event; the completion
// takes the history record, writes the record through Primary and closes with kRequestCompleted;
// a write the file refuses is reported by the file's error manager and the form stays open.
#pragma once

#include <vector>

#include "platform/appkit/error_class.h"
#include "platform/appkit/file_layout.h"
#include "platform/appkit/file_manager.h"
#include "platform/appkit/record_snapshot.h"
#include "platform/appkit/relation_manager.h"
#include "platform/appkit/window_component.h"
#include "platform/appkit/window_placement.h"
#include "platform/appkit/window_requests.h"
#include "platform/runtime/window.h"
#include "platform/win32/thread_checker.h"
#include "platform/win32/types.h"

namespace appkit {

// What a form does for a request. Insert and change: None or Caller. Delete: None, Caller (the
// form shows and OK deletes) or Confirm (deleted after the user agrees, without showing the form).
// Cancel: None (the form closes at once) or Confirm (a changed record is thrown away only after the
// user agrees).
enum class FormAction : BYTE { None, Caller, Confirm };

class WindowManager {
 public:
  WindowManager() = default;
  virtual ~WindowManager() = default;
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  BYTE Request = kRequestNone;  // set by the procedure before Init
  BYTE Response = 0;            // 0 until the window answers
  int FirstField = 0;           // gets the focus when the window opens
  int OkControl = 0;            // a form's OK: posts the completion event
  int HistoryKey = 0;           // in a history field, puts back the field's earlier value
  LONG* VCRRequest = nullptr;   // the thread's scroll request
  ErrorClass* Errors = nullptr;
  RelationManager* Primary = nullptr;  // writes a form's record
  bool Opened = false;                 // the window was opened (Open)
  bool FilesOpened = false;            // the procedure opened its files
  bool Batch = false;  // a completed insert primes the next record and the form stays open
  FormAction InsertAction = FormAction::Caller;
  FormAction ChangeAction = FormAction::Caller;
  FormAction DeleteAction = FormAction::Confirm;
  FormAction CancelAction = FormAction::None;

  // Ask runs the event loop until the window closes; the procedure's window must be open.
  virtual void Ask();
  // Sets the manager up, everything but Request back to its start. Answers kLevelBenign.
  virtual int Init();
  // Takes the manager and its components down; the window stays until the procedure frees it.
  // kLevelNotify when there was nothing to take down (Kill ran already).
  virtual int Kill();
  // Init; the event loop when Init answered kLevelBenign; Kill. Answers Response, or
  // kRequestCancelled when none was set.
  virtual BYTE Run();
  // Runs update procedure `procedure` for `request` (the browse's way to its form). The manager
  // has none of its own: it answers kRequestCancelled.
  virtual BYTE Run(int procedure, BYTE request);
  // Every event: the components first, then TakeWindowEvent (no control) or TakeFieldEvent.
  virtual int TakeEvent();
  // An accepted control: OK posts the completion event when the request is carried out; a
  // control added with a response closes with it (a cancelling one through TakeCloseEvent).
  virtual int TakeAccepted();
  // Accepted, new selection, and the history key in a history field.
  virtual int TakeFieldEvent();
  virtual int TakeNewSelection();
  // The window opened (the first field gets the focus), the completion, a close request.
  virtual int TakeWindowEvent();
  // A form's completion: takes the history record, writes the record, closes with
  // kRequestCompleted; a refused write leaves the form open.
  virtual int TakeCompleted();
  // Before a form closes without an answer: Confirm asks whether a changed record may be thrown
  // away (no: kLevelNotify, the form stays); the answer becomes kRequestCancelled.
  virtual int TakeCloseEvent();

  // Opens `window` as the manager's window (one that is open already is taken as it is). False
  // when it cannot be opened.
  bool Open(runtime::Window& window);
  runtime::Window* Target() const { return target_; }
  // Where the window stands: read now while it is open; once the loop has closed it (before Kill
  // runs), where it stood at the last event the loop handled. False when it was never open.
  bool Placement(WindowPlacement& placement) const;
  // The screen's values into the variables.
  void Update();
  // The components read and show their data again; then every control is redisplayed.
  void Reset();

  // A control that closes the window with `response` (the close control, a form's Cancel).
  void AddItem(int control, BYTE response);
  // A component that sees the window's events (a browse, the resizer, the toolbar).
  void AddItem(WindowComponent& item);
  // Alerts the keys the manager and its components take; the window must be open.
  void SetAlerts();
  // Closes the window with `response`.
  void SetResponse(BYTE response);

  // The file whose record a form edits (its buffer is compared before changes are thrown away).
  void AddUpdateFile(FileManager& file);
  // Prepares the record for the request: insert primes a new record, change keeps the record as
  // read for the comparison, delete deletes it as DeleteAction says and answers kLevelNotify (the
  // form does not show).
  int PrimeUpdate();
  // The form's record buffer and the thread's history copy of it, both laid out as `layout`. A
  // history copy is cleared the first time a form registers it on a thread.
  void AddHistoryFile(const FileLayout& layout, void* record, void* history);
  // `control` shows record field `field`; HistoryKey there puts back the history copy's value.
  void AddHistoryField(int control, int field);

 private:
  struct ResponseControl {
    int control;
    BYTE response;
  };
  struct HistoryField {
    int control;
    int field;
  };

  FormAction ActionFor(BYTE request) const;
  DataFile* UpdateFile() const;
  // Writes the record for an insert or a change; reported when refused.
  int Write();
  // Deletes the record as DeleteAction says; the answer becomes completed or cancelled.
  void DeleteRecord();
  void TakeHistory();
  void PutBackHistory(int control);
  void Post(int event, int control = 0);

  runtime::Window* target_ = nullptr;
  std::vector<WindowComponent*> items_;
  std::vector<ResponseControl> responses_;
  FileManager* update_file_ = nullptr;
  RecordSnapshot primed_;
  const FileLayout* history_layout_ = nullptr;
  char* history_record_ = nullptr;
  char* history_ = nullptr;
  std::vector<HistoryField> history_fields_;
  WindowPlacement last_placement_;
  bool placed_ = false;
  bool set_up_ = false;
  win32::ThreadChecker owner_;
};

}  // namespace appkit
