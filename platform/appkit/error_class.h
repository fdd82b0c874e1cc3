// The error manager and the per-thread error status it works through.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/thread_checker.h"

namespace appkit {

// Answers of the library's managers: go on; fatal (an event loop ends); notify (the action was
// refused or failed, and has been reported).
inline constexpr int kLevelBenign = 0;
inline constexpr int kLevelFatal = 3;
inline constexpr int kLevelNotify = 5;

// What a file manager was doing when a file error happened.
enum class FileAction { Open, Read, Add, Change, Delete };

// The error state of one thread: the name of the procedure running there and the last error
// reported there. The thread that makes one uses it until it goes (the previous one, if any,
// comes back then). Made, used and destroyed on one thread.
class ErrorStatusClass {
 public:
  ErrorStatusClass();
  ~ErrorStatusClass();
  ErrorStatusClass(const ErrorStatusClass&) = delete;
  ErrorStatusClass& operator=(const ErrorStatusClass&) = delete;

  const std::string& ProcedureName() const { return procedure_; }
  void SetProcedureName(std::string_view name) { procedure_.assign(name); }
  int LastCode() const { return last_code_; }
  const std::string& LastMessage() const { return last_message_; }
  void SetLast(int code, std::string_view message);

  // The calling thread's status; nullptr when it has made none.
  static ErrorStatusClass* OfThisThread();

 private:
  struct Unlisted {};
  explicit ErrorStatusClass(Unlisted) : listed_(false) {}
  friend class ErrorClass;

  bool listed_ = true;
  ErrorStatusClass* previous_ = nullptr;
  std::string procedure_;
  int last_code_ = 0;
  std::string last_message_;
  win32::ThreadChecker owner_;
};

// The error manager: one object for the process, used from every thread. What it keeps per
// thread lives in the calling thread's error status (a thread without one gets a status of its
// own). Messages show through the runtime's message box, modal on the calling thread.
class ErrorClass {
 public:
  // `status` is the calling thread's status (the first thread's, at start-up).
  void Init(ErrorStatusClass& status);

  // The calling thread's procedure name; no name clears it.
  void SetProcedureName(std::string_view name = {});
  std::string GetProcedureName() const;

  // Reports the runtime's current error (its code and text) as a failure of `action` on the file
  // named `file_name` (the name a file manager gives itself). Answers kLevelNotify.
  int ThrowFile(FileAction action, std::string_view file_name);
  // Shows `text` as an error of the running procedure. Answers kLevelNotify.
  int Throw(std::string_view text, int code = 0);

  // The calling thread's status.
  ErrorStatusClass& Status() const;
};

}  // namespace appkit
