/*
 * Checks that the system time is the current UTC date with a matching weekday, and that system
 * colours have fixed classic values.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/win32/system_colors.h"
#include "platform/win32/system_time.h"

namespace {

TEST(Win32SystemTime, IsTheUtcDateAndTimeNow) {
  using namespace std::chrono;
  SYSTEMTIME now;
  GetSystemTime(&now);
  const auto today = floor<days>(system_clock::now());
  const year_month_day date{today};
  EXPECT_EQ(now.wYear, static_cast<int>(date.year()));
  EXPECT_EQ(now.wMonth, static_cast<unsigned>(date.month()));
  EXPECT_EQ(now.wDay, static_cast<unsigned>(date.day()));
  // Both sides count the days from Sunday as 0.
  EXPECT_EQ(now.wDayOfWeek, weekday{today}.c_encoding());
  EXPECT_LT(now.wHour, 24);
  EXPECT_LT(now.wMilliseconds, 1000);
}

TEST(Win32SystemColors, ClassicSchemeAndUnknownIndexes) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC8D0D4u);  // 212, 208, 200 as 00BBGGRR
  EXPECT_EQ(GetSysColor(COLOR_MENUBAR), 0xC8D0D4u);
  // 25 is a gap among the valid indexes, and the next two lie just outside them. The answer 0 is
  // also the value of black, so it does not by itself mark an unknown index.
  EXPECT_EQ(GetSysColor(25), 0u);
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(COLOR_MENUBAR + 1), 0u);
}

}  // namespace
