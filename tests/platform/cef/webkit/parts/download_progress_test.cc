#include "platform/cef/webkit/download_progress.h"

#include <gtest/gtest.h>

namespace {

using cef_webkit::DownloadProgress;
using cef_webkit::DownloadState;

TEST(DownloadProgress, PercentAndSpeedFollowWebKitsCounts) {
  DownloadProgress progress;
  progress.SetFullPath("/tmp/x.bin");
  struct Row {
    uint64_t received;
    uint64_t expected;
    double seconds;
    int64_t total;
    int percent;
    int64_t speed;
  } rows[] = {
      {0, 4000, 0.0, 4000, 0, 0},
      {500, 4000, 0.25, 4000, 12, 2000},   // the first window: the average so far
      {1000, 4000, 0.5, 4000, 25, 2000},   // a window of 0.5 s: 1000 bytes
      {1100, 4000, 0.75, 4000, 27, 2000},  // inside the next window: the last speed stays
      {3000, 4000, 1.5, 4000, 75, 2000},   // 2000 bytes in 1 s
      {3999, 4000, 1.6, 4000, 99, 2000},
      // A response longer than it said: no known total rather than more than 100%.
      {5000, 4000, 2.0, 0, -1, 4000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.received);
    progress.Update(row.received, row.expected, row.seconds);
    const DownloadState& state = progress.state();
    EXPECT_EQ(state.received, static_cast<int64_t>(row.received));
    EXPECT_EQ(state.total, row.total);
    EXPECT_EQ(state.percent, row.percent);
    EXPECT_EQ(state.speed, row.speed);
    EXPECT_TRUE(state.in_progress);
  }
  progress.Finish();
  const DownloadState& done = progress.state();
  EXPECT_FALSE(done.in_progress);
  EXPECT_TRUE(done.complete);
  EXPECT_FALSE(done.cancelled);
  EXPECT_EQ(done.percent, 100);
  EXPECT_EQ(done.total, 5000);
  EXPECT_EQ(done.speed, 0);
  EXPECT_EQ(done.full_path, "/tmp/x.bin");
  progress.Fail(true);  // too late: the download ended
  EXPECT_TRUE(progress.state().complete);
  EXPECT_FALSE(progress.state().cancelled);
}

TEST(DownloadProgress, UnknownTotalsAndTheWaysADownloadEnds) {
  DownloadProgress unknown;
  unknown.Update(700, 0, 1.0);
  EXPECT_EQ(unknown.state().total, 0);
  EXPECT_EQ(unknown.state().percent, -1);
  unknown.Finish();
  EXPECT_EQ(unknown.state().total, 700);
  EXPECT_EQ(unknown.state().percent, 100);

  DownloadProgress cancelled;
  cancelled.Update(10, 100, 0.1);
  cancelled.Fail(true);
  EXPECT_TRUE(cancelled.state().cancelled);
  EXPECT_FALSE(cancelled.state().interrupted);
  EXPECT_FALSE(cancelled.state().complete);
  EXPECT_FALSE(cancelled.state().in_progress);
  cancelled.Update(100, 100, 0.2);  // a late count changes nothing
  EXPECT_EQ(cancelled.state().received, 10);

  DownloadProgress failed;
  failed.Fail(false);
  EXPECT_TRUE(failed.state().interrupted);
  EXPECT_FALSE(failed.state().cancelled);
}

}  // namespace
