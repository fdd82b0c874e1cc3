/*
 * Error and trace calls are made on a fresh object while a capture object collects the debug
 * output. The tests compare the stored error text with the captured lines, which carry a prefix
 * and the number of the calling thread. They also check that reporting a problem does not disturb
 * the error state the caller may still want to read.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/runtime/error_state.h"
#include "platform/runtime/thread_number.h"
#include "platform/win32/debug_output.h"
#include "platform/win32/errors.h"
#include "text/corvex.h"

namespace {

// The message is stored in each case, but a trace needs the force argument or LogErrors. Trailing
// blanks are clipped from the method and the message, and an empty message is stored as one space.
// A nonzero WinErrorCode adds a second line, which shows the number even when the system has no
// text for it, as with 987654.
TEST(CorvexErrorTrap, StoresClippedMessageAndTracesWhenAsked) {
  struct Row {
    const char* method;
    const char* message;
    std::uint8_t force;
    std::uint8_t log_errors;
    int win_error;
    const char* last_error;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"Load", "Not found   ", 0, 0, 0, "Not found", {}},
      {"Load", "Not found   ", 1, 0, 0, "Not found", {"[zq][1] Load: Not found"}},
      {"Load  ", "Not found", 0, 1, 0, "Not found", {"[zq][1] Load: Not found"}},
      {"Load",
       "Not found",
       1,
       0,
       2,
       "Not found",
       {"[zq][1] Load: Not found",
        "[zq][1]   API Error: 2: The system cannot find the file specified."}},
      {"Load", "x", 1, 0, 987654, "x", {"[zq][1] Load: x", "[zq][1]   API Error: 987654:"}},
      {"method", "", 1, 0, 0, " ", {"[zq][1] method:"}},
  };
  for (const Row& row : rows) {
    DebugOutputCapture capture;
    Corvex s;
    s.LogErrors = row.log_errors;
    s.WinErrorCode = row.win_error;
    s.ErrorTrap(row.method, row.message, row.force);
    EXPECT_EQ(s.LastError, row.last_error) << row.message;
    EXPECT_EQ(s.WinErrorCode, row.win_error);
    // The system text keeps its CR LF; the capture drops line ends.
    auto lines = capture.Lines();
    for (auto& line : lines) {
      while (!line.empty() && line.back() == '\r') line.pop_back();
    }
    EXPECT_EQ(lines, row.lines) << row.message;
  }
}

// Without an argument the value is traced. An empty value ends the line right after the prefix,
// while a blank text still leaves one space behind it.
TEST(CorvexTrace, ValueTextAndBlanks) {
  DebugOutputCapture capture;
  Corvex s;
  s.Trace();
  s.SetValue("abc");
  s.Trace();
  s.Trace("   ");
  s.Trace("note  ");
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"[zq][1]", "[zq][1] abc", "[zq][1] ", "[zq][1] note"}));
}

TEST(CorvexTrace, KeepsTheCallersErrorStateAndNamesItsThread) {
  DebugOutputCapture capture;
  runtime::SetError(33, "Locked");
  SetLastError(5);
  Corvex s;
  // A code of 2 makes the trap fetch a system text as well, so the state must survive that lookup
  // and not just the plain trace.
  s.WinErrorCode = 2;
  s.ErrorTrap("Save", "failed", 1);
  EXPECT_EQ(runtime::ErrorCode(), 33);
  EXPECT_EQ(runtime::ErrorText(), "Locked");
  EXPECT_EQ(GetLastError(), 5u);
  // The error state outlives this object, so it is cleared for the tests that follow.
  runtime::ClearError();

  int number = 0;
  // The number is read inside the thread because it belongs to the running thread. The join makes
  // sure that number and the traced line are complete before they are compared.
  std::thread([&number] {
    number = runtime::ThreadNumber();
    Corvex t;
    t.Trace("from a thread");
  }).join();
  EXPECT_EQ(capture.Lines().back(), "[zq][" + std::to_string(number) + "] from a thread");
}

TEST(CorvexFormatMessage, SystemTextsKeepTheirLineBreak) {
  Corvex s;
  EXPECT_EQ(s.FormatMessage(5), "Access is denied.\r\n");
  EXPECT_EQ(s.FormatMessage(987654), "");
}

}  // namespace
