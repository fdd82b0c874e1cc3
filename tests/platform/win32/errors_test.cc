/*
 * Checks how errno values become Windows error codes, which texts FormatMessageA gives for them,
 * and that each thread has its own last error.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/win32/errors.h"

namespace {

TEST(WinErrors, ErrnoMapsToWindowsCodesWithTexts) {
  struct Row {
    int err;
    DWORD code;
  };
  // Several errno values may share a code, as EACCES and EISDIR do with 5, so the mapping cannot
  // be reversed.
  const Row rows[] = {{ENOENT, 2},   {ENOTDIR, 3},  {EACCES, 5},   {EISDIR, 5},     {EBUSY, 32},
                      {EEXIST, 80},  {ENOSPC, 112}, {EINVAL, 87},  {ENAMETOOLONG, 206},
                      {ENOMEM, 8},   {EBADF, 6},    {ENOTEMPTY, 145}, {EXDEV, 31}};
  for (const Row& row : rows) {
    EXPECT_EQ(WinErrorFromErrno(row.err), row.code) << "errno " << row.err;
    char buffer[255];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             row.code, 0, buffer, sizeof buffer, nullptr);
    // This has to stop the test on failure, because buffer + n - 2 below would point before the
    // buffer for n < 2.
    ASSERT_GT(n, 2u) << "code " << row.code;
    EXPECT_EQ(std::string(buffer + n - 2), "\r\n") << "code " << row.code;
  }
}

TEST(WinErrors, FormatMessageTextsAndFailures) {
  char buffer[255];
  DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  // The sentence has 42 characters and CR LF adds 2; the terminator is not counted.
  EXPECT_EQ(FormatMessageA(flags, nullptr, 2, 0, buffer, sizeof buffer, nullptr), 44u);
  EXPECT_STREQ(buffer, "The system cannot find the file specified.\r\n");
  EXPECT_EQ(FormatMessageA(flags, nullptr, 987654, 0, buffer, sizeof buffer, nullptr), 0u);
  EXPECT_STREQ(buffer, "");
  // A text that does not fit is not cut short: the call returns 0 and leaves an empty string.
  EXPECT_EQ(FormatMessageA(flags, nullptr, 2, 0, buffer, 10, nullptr), 0u);
  EXPECT_STREQ(buffer, "");
}

TEST(WinErrors, LastErrorIsPerThread) {
  SetLastError(5);
  // The new thread starts with 0 although its starter holds 5, and the 2 it sets does not reach
  // the starter.
  std::thread([] {
    EXPECT_EQ(GetLastError(), 0u);
    errno = ENOENT;
    EXPECT_EQ(SetLastErrorFromErrno(), 2u);
  }).join();
  EXPECT_EQ(GetLastError(), 5u);
}

}  // namespace
