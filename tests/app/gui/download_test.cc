// The Download window with a real browser, run as the frame runs it, against the demo site's
// downloads page (typed in over http: the browser side does not trust the site's https yet).
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/download.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/window_properties.h"
#include "tests/support/gui_wait.h"
#include "tests/support/procedure_thread.h"
#include "tests/support/program_windows.h"
#include "tests/support/test_download_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace orvalt::download;
using app_testing::IsVisible;
using app_testing::Shown;
using app_testing::Type;
using testing_support::ProcedureThread;
using testing_support::WaitUntil;

using testing_support::kTestDownloads;

std::mutex boxes_mutex;
std::vector<std::string> boxes;
unsigned RecordBox(const runtime::MessageBoxRequest& request) {
  std::scoped_lock lock(boxes_mutex);
  boxes.emplace_back(std::string(request.caption) + ": " + std::string(request.text));
  return request.default_button;
}
std::vector<std::string> Boxes() {
  std::scoped_lock lock(boxes_mutex);
  return boxes;
}

class DownloadTest : public app_testing::ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    kTestDownloads.Empty();
    {
      std::scoped_lock lock(boxes_mutex);
      boxes.clear();
    }
    runtime::SetMessageBoxDrawer(&RecordBox);
    thread_ = std::make_unique<ProcedureThread>(&orvalt::Download);
    window_ = thread_->WaitForWindow();
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return Shown(window_, kUrl) == site_.https + "/downloads"; }))
        << "the start address: " << Shown(window_, kUrl);
    ASSERT_TRUE(app_testing::GoTo(*thread_, window_, kUrl, site_.http + "/downloads",
                                  "Downloads - Glintra Demo Site"));
  }
  void TearDown() override {
    if (thread_ != nullptr && !thread_->Finished()) {
      runtime::screen::CloseRequested(window_);
      EXPECT_TRUE(thread_->Join());
    }
    thread_.reset();
    runtime::SetMessageBoxDrawer(nullptr);
    ProgramWindowsTest::TearDown();
  }

  int Progress() {
    int value = -1;
    thread_->Call([&] {
      value = static_cast<int>(
          runtime::CurrentWindow()->Property(kProgress, runtime::kPropProgress).AsInteger());
    });
    return value;
  }

  std::unique_ptr<ProcedureThread> thread_;
  HWND window_ = nullptr;
};

// The large file comes slowly: its progress shows; a cancel stops it at the next report, says
// so once, and leaves the bar where it was.
TEST_F(DownloadTest, ACancelledDownloadSaysSoOnceAndTheBarStays) {
  EXPECT_FALSE(IsVisible(window_, kProgress));
  app_testing::RunInPage(window_, "document.getElementById('largeFile').click()");
  ASSERT_TRUE(WaitUntil([&] { return IsVisible(window_, kProgress) && Progress() > 0; }))
      << "no progress shown: " << Progress();
  app_testing::SaveScreenshot(window_, "download");
  runtime::screen::Pressed(window_, kCancelDownload);
  ASSERT_TRUE(WaitUntil([] { return !Boxes().empty(); })) << "no message";
  thread_->Settle();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{std::string(runtime::kDefaultMessageCaption) +
                                               ": Download Cancelled"}));
  EXPECT_TRUE(IsVisible(window_, kProgress)) << "the bar stays with its last value";
  EXPECT_GT(Progress(), 0);
  EXPECT_TRUE(Shown(window_, kDownloaded).empty());
}

TEST_F(DownloadTest, ACompletedDownloadShowsWhereItIs) {
  app_testing::RunInPage(window_, "document.getElementById('smallFile').click()");
  const std::string path = (kTestDownloads.folder() / "GlintraReadme.txt").string();
  EXPECT_TRUE(WaitUntil([&] { return Shown(window_, kDownloaded) == path; }))
      << Shown(window_, kDownloaded);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_FALSE(IsVisible(window_, kProgress)) << "the bar goes when the download is complete";
  EXPECT_TRUE(Boxes().empty());
}

// "Download Glintra" asks for the large file on the outside site; a cancel asked for while no
// download runs waits for the next one.
TEST_F(DownloadTest, ACancelPressedBeforeADownloadStopsTheNextOneAtOnce) {
  runtime::screen::Pressed(window_, kCancelDownload);
  thread_->Settle();
  EXPECT_TRUE(Boxes().empty());
  app_testing::RunInPage(window_, "document.getElementById('largeFile').click()");
  ASSERT_TRUE(WaitUntil([] { return !Boxes().empty(); })) << "not cancelled";
  EXPECT_EQ(Boxes().size(), 1u);
}

}  // namespace
