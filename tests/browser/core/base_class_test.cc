/*
 * Checks the error and log behaviour that the wrapper classes share. ErrorTrap stores a code,
 * builds a message from code, method and detail, and writes it out with the object's id in front,
 * while Log stays silent until debug is on or the call forces it. A DebugOutputCapture collects
 * the written lines, so it has to exist before the calls whose output is checked.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "browser/core/base_class.h"
#include "platform/win32/debug_output.h"

namespace {

TEST(CefBaseClass, ErrorTrapBuildsTheMessageFromCodeMethodAndDetail) {
  struct Row {
    int code;
    const char* method;
    const char* detail;
    const char* message;
  };
  // Blanks at the end of method and detail are cut, so "CEF_Class.GoBack  " and "hint  " appear
  // without them. A code with no text, such as -116, gets "Error: " and its number, and an empty
  // detail still leaves its brackets.
  const Row rows[] = {
      {-13, "CEF_GlobalClass.Init", "1",
       "CEF:ERROR: [CEF_GlobalClass.Init] -13: Execute Process Returned Exitcode. [1]"},
      {-95, "CEF_ProcessMessageClass.Init", "",
       "CEF:ERROR: [CEF_ProcessMessageClass.Init] -95: ProcessMessage Is Already Initialized. []"},
      {-116, "CEF_BPH.OnBeforeChildProcessLaunch", "",
       "CEF:ERROR: [CEF_BPH.OnBeforeChildProcessLaunch] -116: Error: -116. []"},
      {-30, "CEF_Class.GoBack  ", "hint  ",
       "CEF:ERROR: [CEF_Class.GoBack] -30: Main Frame Can't Go Back . [hint]"},
      {-1, "CEF_ListValueClass.get_size", "",
       "CEF:ERROR: [CEF_ListValueClass.get_size] -1: CEF Object Not Initialized. []"},
  };
  for (const Row& row : rows) {
    // Object and capture are new for each row, so the single line expected below belongs to this
    // row alone.
    CEF_BaseClass object;
    DebugOutputCapture capture;
    object.ErrorTrap(row.code, row.method, row.detail);
    EXPECT_EQ(object.ErrorCode(), row.code) << row.method;
    EXPECT_EQ(object.Error(), row.message) << row.method;
    // Errors are traced whatever the debug switch.
    ASSERT_EQ(capture.Lines().size(), 1u) << row.method;
    EXPECT_EQ(capture.Lines()[0], "[cef][" + std::to_string(object._Rid) + "] " + row.message);
  }
}

TEST(CefBaseClass, TraceAndLogFollowTheDebugSwitch) {
  CEF_BaseClass object;
  object._Rid = 4711;
  DebugOutputCapture capture;
  // Trace writes even with debug off, which Log does only when forced. Blanks at the end are cut
  // but those in front stay, so three blanks follow the id: the separator and the two from the
  // text.
  object.Trace("  initing CEF_APP   ");
  object.Log("quiet");
  object.Log("forced", 1);
  object.SetDebug(1);
  object.Log("loud");
  const std::vector<std::string> expected = {"[cef][4711]   initing CEF_APP", "[cef][4711] forced",
                                             "[cef][4711] loud"};
  EXPECT_EQ(capture.Lines(), expected);
}

TEST(CefBaseClass, StartResetsAndIdsAreInRange) {
  CEF_BaseClass object;
  EXPECT_GE(object._Rid, 1000);
  EXPECT_LE(object._Rid, 9999);
  // The value is padded with blanks to a constant width, and the comparison includes them.
  EXPECT_EQ(object.CustomProtocol, "gxlocal             ");
  DebugOutputCapture capture;
  object.SetDebug(1);
  // Error and debug switch are both set first, so the checks below show that Start clears them and
  // does not merely find them at their defaults.
  object.ErrorTrap(-65, "X.Init");
  object.Start();
  EXPECT_EQ(object.ErrorCode(), 0);
  EXPECT_EQ(object.Error(), "");
  EXPECT_EQ(object.Debug, 0);
}

TEST(CefBaseClass, RawLogWritesTheMarkerBytes) {
  DebugOutputCapture capture;
  CEF_BaseClass::_RawLog(0x2405);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0], "5T00C");
}

// Without the lock, a code from one thread could be left standing beside another thread's text.
TEST(CefBaseClass, ConcurrentTrapsLeaveCodeAndMessageTogether) {
  CEF_BaseClass object;
  DebugOutputCapture capture;
  std::vector<std::thread> threads;
  // Four threads trap 1200 errors on one object, each thread with its own code, so a code and a
  // message from different threads can be told apart.
  for (int code : {-91, -92, -93, -95}) {
    threads.emplace_back([&object, code] {
      for (int i = 0; i < 300; ++i) object.ErrorTrap(code, "CEF_Test.Trap");
    });
  }
  for (auto& t : threads) t.join();
  int code = object.ErrorCode();
  // Which thread comes last is left open. Only the pair has to match: with -93 as the final code,
  // the message must contain "] -93: ".
  EXPECT_NE(object.Error().find("] " + std::to_string(code) + ": "), std::string::npos);
}

}  // namespace
