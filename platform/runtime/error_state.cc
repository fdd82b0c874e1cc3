/*
 * Keeps one code and one text per thread, so no lock is needed and a thread sees only the errors
 * it set itself.
 */
#include "platform/runtime/error_state.h"

namespace runtime {
namespace {

struct ErrorState {
  int code = 0;
  std::string text;
};

ErrorState& State() {
  thread_local ErrorState state;
  return state;
}

}  // namespace

int ErrorCode() { return State().code; }

// The reference leads to the thread's live string: copy it to keep the text past the next SetError
// or ClearError.
const std::string& ErrorText() { return State().text; }

void SetError(int code, std::string_view text) {
  State().code = code;
  State().text.assign(text);
}

void ClearError() { SetError(0, {}); }

}  // namespace runtime
