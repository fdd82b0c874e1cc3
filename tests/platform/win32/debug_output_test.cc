/*
 * Checks that debug lines from several writers at once stay whole, first inside the process
 * through a capture object, then in a file filled by a separate program.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/debug_output.h"

namespace {

TEST(DebugOutput, CaptureTakesWholeLinesFromEveryThread) {
  DebugOutputCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      std::string line(200, static_cast<char>('a' + t));
      for (int i = 0; i < 100; ++i) OutputDebugStringA(line.c_str());
    });
  }
  // Joining first means that all 4 * 100 lines have been sent before they are counted.
  for (auto& thread : threads) thread.join();
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 400u);
  for (const auto& line : lines) EXPECT_EQ(line, std::string(200, line[0]));
}

// Lines of two threads written to the same file never interleave.
TEST(DebugOutput, FileOutputIsLineAtomic) {
  std::string path = testing::TempDir() + "debug_output_test.log";
  std::remove(path.c_str());
  // The assignment in front of the command sets the variable for that command alone.
  std::string command = "ORVALT_DEBUG_OUTPUT=" + path + " " + DEBUG_OUTPUT_WRITER;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(path);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.rfind("child-", 0) != 0) continue;
    ++count;
    EXPECT_EQ(line.size(), 4007u);
    // "child-" takes 6 characters, so line[6] is the first fill character and the remaining 4007 -
    // 6 = 4001 must all equal it. A piece of another line with a different fill would break the
    // run.
    EXPECT_EQ(line.find_first_not_of(line[6], 6), std::string::npos) << line.substr(0, 20);
  }
  EXPECT_EQ(count, 2000);
}

}  // namespace
