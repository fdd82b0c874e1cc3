/*
 * Shows errors to the user and remembers the last one for each thread. A thread-local pointer
 * heads a chain of status objects: making one puts it on top and destroying it brings back the one
 * before, so they must go in the reverse order of their making. ErrorClass holds no state and
 * works through whatever Status() finds. ThrowFile words the runtime's current error and passes it
 * to Throw, which records and shows it.
 */
#include "platform/appkit/error_class.h"

#include "platform/runtime/error_state.h"
#include "platform/runtime/message_box.h"

namespace appkit {
namespace {

thread_local ErrorStatusClass* current_status = nullptr;

std::string_view ActionText(FileAction action) {
  switch (action) {
    case FileAction::Open:
      return "opening";
    case FileAction::Read:
      return "reading";
    case FileAction::Add:
      return "adding a record to";
    case FileAction::Change:
      return "changing a record of";
    case FileAction::Delete:
      return "deleting a record of";
  }
  return "using";
}

}  // namespace

ErrorStatusClass::ErrorStatusClass() : previous_(current_status) { current_status = this; }

ErrorStatusClass::~ErrorStatusClass() {
  win32::CheckThread(owner_);
  if (listed_ && current_status == this) current_status = previous_;
}

void ErrorStatusClass::SetLast(int code, std::string_view message) {
  last_code_ = code;
  last_message_.assign(message);
}

ErrorStatusClass* ErrorStatusClass::OfThisThread() { return current_status; }

// Stores nothing; it only checks that the caller owns the status.
void ErrorClass::Init(ErrorStatusClass& status) { win32::CheckThread(status.owner_); }

ErrorStatusClass& ErrorClass::Status() const {
  if (current_status != nullptr) return *current_status;
  // The fallback is made on a thread's first need and lasts as long as the thread. Being unlisted,
  // it never enters the chain, so OfThisThread still answers nullptr.
  thread_local ErrorStatusClass own(ErrorStatusClass::Unlisted{});
  return own;
}

void ErrorClass::SetProcedureName(std::string_view name) { Status().SetProcedureName(name); }

std::string ErrorClass::GetProcedureName() const { return Status().ProcedureName(); }

// Call it before anything else sets the runtime's error. Code 30 on a read gives "Error 30 reading
// the Orders file: Record not found".
int ErrorClass::ThrowFile(FileAction action, std::string_view file_name) {
  std::string text = "Error " + std::to_string(runtime::ErrorCode()) + " " +
                     std::string(ActionText(action)) + " the " + std::string(file_name) +
                     " file: " + runtime::ErrorText();
  return Throw(text, runtime::ErrorCode());
}

int ErrorClass::Throw(std::string_view text, int code) {
  ErrorStatusClass& status = Status();
  // Recorded before the modal box opens, so the last error is already in place while the box is
  // up.
  status.SetLast(code, text);
  const std::string& procedure = status.ProcedureName();
  runtime::Message({.text = text,
                    .caption = procedure.empty() ? std::string_view("Error") : procedure,
                    .icon = runtime::MessageIcon::Exclamation});
  return kLevelNotify;
}

}  // namespace appkit
