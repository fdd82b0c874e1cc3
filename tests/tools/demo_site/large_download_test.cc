/*
 * Fetches the start of the demo site's large download and checks its headers, its first bytes and
 * its pace, then asks for the headers alone with HEAD. The body is cut off after a set number of
 * bytes, so the test doesn't have to wait for the whole file.
 */
#include "tools/demo_site/large_download.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/demo_site.h"
#include "tests/support/http_client.h"

namespace {

using testing_support::Fetch;
using testing_support::HttpReply;
using testing_support::RunningDemoSite;

TEST(DemoSiteLargeDownload, TellsItsLengthAndNameAndArrivesNoFasterThanItsRate) {
  const auto site = RunningDemoSite();
  // Three full blocks and 1000 bytes more, so the read ends inside the fourth block and has to
  // wait for it.
  constexpr std::size_t kRead = 3 * demo_site::kLargeDownloadBlock + 1000;
  const HttpReply reply =
      Fetch({"GET", site.https + "/ftp/public/GlintraInstall.saf"}, site.certificate, kRead);
  ASSERT_EQ(reply.status, 200u) << reply.error;
  EXPECT_EQ(reply.Header("Content-Length"), std::to_string(demo_site::kLargeDownloadSize));
  // 200u << 20 is 209,715,200 bytes.
  EXPECT_GE(demo_site::kLargeDownloadSize, 200u << 20) << "a few hundred MiB";
  EXPECT_EQ(reply.Header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(reply.Header("Content-Disposition"), "attachment; filename=GlintraInstall.saf");
  ASSERT_EQ(reply.body.size(), kRead);
  // Searching backwards from position 0 can match only at the very start.
  EXPECT_EQ(reply.body.rfind("GLINTRA-SAF", 0), 0u);

  // One block per tick at most: the fourth block cannot have started before three ticks passed.
  EXPECT_GE(reply.elapsed, std::chrono::milliseconds(3 * demo_site::kLargeDownloadTickMs));
}

TEST(DemoSiteLargeDownload, HeadTellsTheLengthWithoutSending) {
  const auto site = RunningDemoSite();
  const HttpReply reply =
      Fetch({"HEAD", site.https + "/ftp/public/GlintraInstall.saf"}, site.certificate);
  EXPECT_EQ(reply.status, 200u);
  EXPECT_EQ(reply.Header("Content-Length"), std::to_string(demo_site::kLargeDownloadSize));
  EXPECT_TRUE(reply.body.empty());
}

}  // namespace
