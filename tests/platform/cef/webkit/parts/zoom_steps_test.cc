/*
 * Pins down two pieces of zoom arithmetic: a factor is 1.2 raised to the level, and zoom commands
 * move between whole levels within a fixed range. One test converts in both directions, with input
 * that has no proper answer; the other runs a table of commands and then steps from a level that
 * was itself converted from a factor.
 */
#include "platform/cef/webkit/zoom_steps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cef_webkit::CanZoom;
using cef_webkit::ZoomFactorOfLevel;
using cef_webkit::ZoomLevelAfter;
using cef_webkit::ZoomLevelOfFactor;

TEST(ZoomSteps, LevelsAndFactorsRoundTrip) {
  for (double level : {-7.0, -2.5, -1.0, 0.0, 0.5, 1.0, 3.0, 8.0}) {
    SCOPED_TRACE(level);
    EXPECT_NEAR(ZoomFactorOfLevel(level), std::pow(1.2, level), 1e-12);
    EXPECT_NEAR(ZoomLevelOfFactor(ZoomFactorOfLevel(level)), level, 1e-9);
  }
  EXPECT_DOUBLE_EQ(ZoomFactorOfLevel(0), 1.0);
  EXPECT_DOUBLE_EQ(ZoomFactorOfLevel(2), 1.44);
  // A typed level far outside would hand WebKit an absurd factor; it is kept inside the range.
  EXPECT_DOUBLE_EQ(ZoomFactorOfLevel(100), ZoomFactorOfLevel(cef_webkit::kMaxZoomLevel));
  // NaN compares false with every number, so a plain range check would not catch it; it has to
  // count as level 0.
  EXPECT_DOUBLE_EQ(ZoomFactorOfLevel(NAN), 1.0);
  // Zero and negative factors have no logarithm, so they read as level 0, not as infinity or NaN.
  EXPECT_DOUBLE_EQ(ZoomLevelOfFactor(0), 0.0);
  EXPECT_DOUBLE_EQ(ZoomLevelOfFactor(-1), 0.0);
  // WebKit hands back 1.2^3 with rounding; the level still reads as whole.
  EXPECT_EQ(ZoomLevelOfFactor(1.728000000001), 3.0);
}

TEST(ZoomSteps, CommandsStepThroughWholeLevelsInsideTheRange) {
  // `can` does not simply mean that `to` differs from `from`: zooming in from 12.0 lands on 8.0
  // yet is not offered, and 1e-9 is already near enough to 0 for a reset.
  struct Row {
    cef_zoom_command_t command;
    double from;
    double to;
    bool can;
  } rows[] = {
      {CEF_ZOOM_COMMAND_IN, 0.0, 1.0, true},      {CEF_ZOOM_COMMAND_IN, 0.5, 1.0, true},
      {CEF_ZOOM_COMMAND_IN, -0.5, 0.0, true},     {CEF_ZOOM_COMMAND_IN, 7.0, 8.0, true},
      {CEF_ZOOM_COMMAND_IN, 8.0, 8.0, false},     {CEF_ZOOM_COMMAND_IN, 12.0, 8.0, false},
      {CEF_ZOOM_COMMAND_OUT, 0.0, -1.0, true},    {CEF_ZOOM_COMMAND_OUT, 0.5, 0.0, true},
      {CEF_ZOOM_COMMAND_OUT, -6.2, -7.0, true},   {CEF_ZOOM_COMMAND_OUT, -7.0, -7.0, false},
      {CEF_ZOOM_COMMAND_RESET, 3.0, 0.0, true},   {CEF_ZOOM_COMMAND_RESET, 0.0, 0.0, false},
      {CEF_ZOOM_COMMAND_RESET, 1e-9, 0.0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "command " << row.command << " from " << row.from);
    EXPECT_DOUBLE_EQ(ZoomLevelAfter(row.command, row.from), row.to);
    EXPECT_EQ(CanZoom(row.command, row.from), row.can);
  }
  EXPECT_FALSE(CanZoom(static_cast<cef_zoom_command_t>(7), 0.0));
  // A level read back from WebKit's factor steps by one, not two.
  EXPECT_DOUBLE_EQ(ZoomLevelAfter(CEF_ZOOM_COMMAND_IN, ZoomLevelOfFactor(1.2 * 1.2)), 3.0);
}

}  // namespace
