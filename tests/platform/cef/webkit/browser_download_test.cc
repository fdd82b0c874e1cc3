/*
 * Downloads files from a loopback site in a real browser and checks both what the client is told
 * and what lands on disk. A download starts through start_download or by navigating to an
 * attachment; `ui` collects the reports, and a test waits until a report beyond a remembered count
 * shows the end. `kDownloads` redirects the download folder for the whole program, so the tests
 * share one folder and each has to leave it empty for the next.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cef/strings.h"
#include "tests/support/browser_fixture.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_site.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_handlers.h"

namespace webkit_test {
namespace {

using testing_support::LoopbackSite;
using testing_support::SitePage;

// The user's download folder for this test program: a folder of its own, named in a
// configuration folder of its own (set before GLib first reads it), so nothing lands among the
// user's files.
class TestDownloadFolder {
 public:
  TestDownloadFolder() {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/orvalt-downloads-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    root_ = pattern;
    const std::filesystem::path config = root_ / "config";
    std::filesystem::create_directories(config);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the variable below points anyone to it.
    std::ofstream(config / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"" << folder().string() << "\"\n";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  ~TestDownloadFolder() {
    std::error_code ignored;
    // An empty `root_` means no folder was made, so there is nothing to remove. The overload with
    // an error code is used because an exception must not leave a destructor.
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  // The constructor only names this folder in the configuration and does not create it.
  std::filesystem::path folder() const { return root_ / "home" / "user" / "downloads"; }
  std::filesystem::path root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// A global, so its constructor runs before the first test. GLib keeps the user folders once it has
// read them, and a later change of the variable would have no effect.
const TestDownloadFolder kDownloads;

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path PathOf(const std::u16string& text) { return cef_impl::ToUtf8(text); }

// Bytes that differ from place to place, so a piece out of order shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // The first term alone repeats every 256 bytes, so the second shifts it by one for each 4096:
  // byte 0 is 0 and byte 4096 is 1. Neighbouring 64 KiB pieces therefore differ, the second one
  // starting with 16.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
  return bytes;
}

// A download reported after the first `seen` reports ended.
bool DownloadEnded(const UiHandlers& ui, std::size_t seen = 0) {
  const std::vector<DownloadReport> reports = ui.Downloads();
  // Starting at `seen` skips the reports of earlier downloads, whose end would otherwise satisfy
  // the wait at once.
  for (std::size_t i = seen; i < reports.size(); ++i) {
    if (!reports[i].in_progress) return true;
  }
  return false;
}

// The save dialog shown, or nullptr. GUI thread.
GtkFileChooser* ShownSaveDialog() {
  GtkFileChooser* shown = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* link = windows; link != nullptr; link = link->next) {
    if (GTK_IS_FILE_CHOOSER_DIALOG(link->data) && gtk_widget_get_visible(GTK_WIDGET(link->data)))
      shown = GTK_FILE_CHOOSER(link->data);
  }
  // Only the list is freed; the dialog returned still belongs to GTK and may be used only within
  // the same GUI-thread call.
  g_list_free(windows);
  return shown;
}

void StartDownload(cef_browser_t* browser, const std::string& url) {
  WithHost(browser, [&](cef_browser_host_t* host) {
    const std::u16string address = Wide(url);
    cef_string_t arg = Text(address);
    host->start_download(host, &arg);
  });
}

// Waits until a download reported after the first `seen` reports ended; its last report.
DownloadReport EndOfDownload(const TestClient& client, const UiHandlers& ui, std::size_t seen = 0) {
  // The events handed to the predicate are ignored: the log is only the place to wait, and the
  // answer comes from the reports in `ui`.
  EXPECT_TRUE(client.log.WaitUntil([&](const std::vector<Event>&) { return DownloadEnded(ui, seen); }))
      << client.log.Describe();
  const std::vector<DownloadReport> reports = ui.Downloads();
  // After a timeout the expectation above has already failed, and an empty report is returned
  // instead of one from an earlier download or back() on an empty vector.
  return reports.size() > seen ? reports.back() : DownloadReport{};
}

constexpr std::size_t kBig = 4 << 20;
// 4 MiB sent in pieces of 64 KiB makes 64 pieces, which leaves room for several reports between
// start and end.
constexpr std::size_t kPiece = 64 << 10;

TEST_F(BrowserSide, DownloadsReportTheirProgressAndLandInTheDownloadFolder) {
  const std::string body = Pattern(kBig);
  LoopbackSite site({{"/page", 200, "<title>Page</title>"},
                     {"/files/big.bin", 200, body, "application/octet-stream", {}, kPiece}});
  TestClient client;
  UiHandlers ui(client);
  {
    LoadedBrowser loaded(client, site.Url("/page"));
    StartDownload(loaded.browser(), site.Url("/files/big.bin"));
    const DownloadReport last = EndOfDownload(client, ui);
    const std::vector<DownloadReport> reports = ui.Downloads();
    EXPECT_TRUE(last.complete);
    EXPECT_FALSE(last.cancelled);
    EXPECT_EQ(last.percent, 100);
    EXPECT_EQ(last.received, static_cast<int64_t>(kBig));
    EXPECT_EQ(last.total, static_cast<int64_t>(kBig));
    EXPECT_EQ(last.url, Wide(site.Url("/files/big.bin")));
    EXPECT_EQ(PathOf(last.full_path), kDownloads.folder() / "big.bin");
    // Compared to a bool first, so a mismatch prints true or false and not two bodies of 4 MiB.
    EXPECT_EQ(Read(kDownloads.folder() / "big.bin") == body, true) << "the file holds the body";
    int progress = 0;
    // Starts below zero so that a first report of 0 bytes counts as a step forward.
    int64_t received = -1;
    for (const DownloadReport& report : reports) {
      EXPECT_EQ(report.id, last.id);
      if (!report.in_progress) continue;
      EXPECT_GE(report.received, received) << "progress never goes back";
      // Counts only reports that grew and are still short of the whole body, so repeated numbers
      // and a last report at 100 percent do not help to reach the 3 asked for below.
      if (report.received > received && report.received < static_cast<int64_t>(kBig)) ++progress;
      received = report.received;
      EXPECT_EQ(report.total, static_cast<int64_t>(kBig));
    }
    EXPECT_GE(progress, 3) << "the progress was reported on the way";
    EXPECT_EQ(client.log.Count("can_download"), 0u) << "start_download is not asked about";
    EXPECT_EQ(client.log.Count("before_download"), 1u);
    EXPECT_TRUE(client.log.First("download").on_gui_thread);
    // Removed because a later test lists this folder and fails on any file it finds.
    std::filesystem::remove(kDownloads.folder() / "big.bin");
  }
  client.ExpectAllReleased();
  ui.ExpectAllReleased();
}

TEST_F(BrowserSide, DownloadCancelledHalfWayLeavesNoPartialFile) {
  const std::string body = Pattern(kBig);
  // The site stops at three quarters and never ends the answer: only the cancel ends it.
  LoopbackSite site({{"/page", 200, "<title>Page</title>"},
                     {"/files/stops.bin", 200, body, "application/octet-stream", {}, kPiece,
                      kBig / 4 * 3}});
  TestClient client;
  UiHandlers ui(client);
  std::atomic<bool> cancelled{false};
  ui.download_updated = [&](const DownloadReport& report, cef_download_item_callback_t* callback) {
    // The cancel comes at 2 MiB of 4, which is reached because the site sends 3 MiB. An unknown
    // total of 0 is left out, since 0 * 2 >= 0 would cancel at the very start. The exchange lets
    // only the first such report cancel, as more may follow.
    if (report.in_progress && report.total > 0 && report.received * 2 >= report.total &&
        !cancelled.exchange(true))
      callback->cancel(callback);
  };
  {
    LoadedBrowser loaded(client, site.Url("/page"));
    StartDownload(loaded.browser(), site.Url("/files/stops.bin"));
    const DownloadReport last = EndOfDownload(client, ui);
    EXPECT_TRUE(last.cancelled);
    EXPECT_FALSE(last.complete);
    // At least half had arrived, so there was data on disk for the cancel to clean up.
    EXPECT_GE(last.received * 2, static_cast<int64_t>(kBig));
    EXPECT_LT(last.received, static_cast<int64_t>(kBig));
    EXPECT_EQ(PathOf(last.full_path), kDownloads.folder() / "stops.bin");
    // Without the removal the partial file would stay under the name of a whole download.
    EXPECT_FALSE(std::filesystem::exists(PathOf(last.full_path)));
    // Any entry fails the test, so a partial file kept under another name is found too.
    for (const auto& entry : std::filesystem::directory_iterator(kDownloads.folder()))
      ADD_FAILURE() << "left in the download folder: " << entry.path();
  }
  client.ExpectAllReleased();
  ui.ExpectAllReleased();
}

TEST_F(BrowserSide, SuggestedNamesAreAskedAboutAndLandBareInTheDownloadFolder) {
  struct Row {
    std::string disposition;
    std::string landed;
  } rows[] = {
      // Taken as they are, these names would put the file above the download folder, or hide it.
      {"attachment; filename=\"../../x\"", "x"},
      {"attachment; filename=\"..\\\\..\\\\y\"", "y"},
      {"attachment; filename=\".profile\"", "profile"},
      {"attachment; filename=\"report.txt\"", "report.txt"},
      {"attachment; filename=\"report.txt\"", "report (1).txt"},  // never over an earlier file
  };
  std::vector<SitePage> pages = {{"/page", 200, "<title>Page</title>"}};
  // Each row gets an address and a body with its own number, so the two downloads named report.txt
  // can be told apart by their contents.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    pages.push_back({"/attachment/" + std::to_string(i), 200, "attached " + std::to_string(i),
                     "application/octet-stream", {{"Content-Disposition", rows[i].disposition}}});
  }
  LoopbackSite site(pages);
  TestClient client;
  UiHandlers ui(client);
  {
    LoadedBrowser loaded(client, site.Url("/page"));
    // The same attachment is refused once before the rows run. That refusal must not reach
    // before_download, so the count at the end is 5, one for each row, and not 6.
    ui.can_download_answer = 0;
    loaded.RunScript(u"location.href = '/attachment/0'");
    ASSERT_TRUE(client.log.WaitFor("can_download"));
    EXPECT_EQ(client.log.Last("can_download").text, Wide(site.Url("/attachment/0")) + u" GET");
    // Changed only after the refused question has been logged, so that the new answer is meant for
    // the rows alone.
    ui.can_download_answer = 1;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(rows[i].disposition);
      const std::size_t before = ui.Downloads().size();
      loaded.RunScript(u"location.href = '/attachment/" + Wide(std::to_string(i)) + u"'");
      ASSERT_TRUE(client.log.WaitUntil([&](const std::vector<Event>&) {
        const std::vector<DownloadReport> reports = ui.Downloads();
        // Waits for a complete download, not just an ended one, so a cancelled row runs into the
        // timeout and prints the log.
        return reports.size() > before && reports.back().complete;
      })) << client.log.Describe();
      const DownloadReport last = ui.Downloads().back();
      EXPECT_EQ(PathOf(last.full_path), kDownloads.folder() / rows[i].landed)
          << "suggested: " << cef_impl::ToUtf8(client.log.Last("before_download").text);
      EXPECT_EQ(Read(kDownloads.folder() / rows[i].landed), "attached " + std::to_string(i));
    }
    EXPECT_EQ(client.log.Count("before_download"), std::size(rows))
        << "a refused download goes no further";
  }
  std::vector<std::filesystem::path> written;
  // The walk starts two levels above the download folder because that is where ../../x would have
  // landed. It should find 7 entries: the folders user and downloads, and the five files.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kDownloads.root() / "home"))
    written.push_back(entry.path());
  EXPECT_EQ(written.size(), 2u + std::size(rows)) << "only the two folders and the downloads";
  for (const Row& row : rows) std::filesystem::remove(kDownloads.folder() / row.landed);
  client.ExpectAllReleased();
  ui.ExpectAllReleased();
}

TEST_F(BrowserSide, SaveDialogChoosesWhereADownloadGoesOrCancelsIt) {
  LoopbackSite site({{"/page", 200, "<title>Page</title>"},
                     {"/files/small.bin", 200, "small", "application/octet-stream"}});
  TempFolder chosen;
  const std::filesystem::path chosen_folder = chosen.dir();
  TestClient client;
  UiHandlers ui(client);
  // The empty path together with true leaves the place to the save dialog, which the test then
  // works by hand.
  ui.before_download = [](cef_before_download_callback_t* callback, const std::u16string&) {
    return UiHandlers::Continue(callback, u"", true);
  };
  {
    LoadedBrowser loaded(client, site.Url("/page"));
    for (bool accept : {true, false}) {
      SCOPED_TRACE(accept ? "saved" : "cancelled");
      // The second round must not take the saved download of the first for its own end.
      const std::size_t seen = ui.Downloads().size();
      StartDownload(loaded.browser(), site.Url("/files/small.bin"));
      std::string offered;
      // Polled on the GUI thread until the dialog is visible. Its offered name is read before the
      // test puts its own in place, and that same call fills in folder and name, so no press can
      // come in between.
      ASSERT_TRUE(testing_support::WaitOnGui([&] {
        GtkFileChooser* dialog = ShownSaveDialog();
        if (dialog == nullptr) return false;
        char* name = gtk_file_chooser_get_current_name(dialog);
        offered = name != nullptr ? name : "";
        // The name is a copy that the caller has to free; g_free accepts null.
        g_free(name);
        if (accept) {
          gtk_file_chooser_set_current_folder(dialog, chosen_folder.c_str());
          gtk_file_chooser_set_current_name(dialog, "chosen.bin");
        }
        return true;
      }));
      EXPECT_EQ(offered, "small.bin") << "the dialog offers the suggested name";
      // The chooser holds a Save back until it has looked at the folder; pressed again, it goes.
      ASSERT_TRUE(testing_support::WaitOnGui([&] {
        GtkFileChooser* dialog = ShownSaveDialog();
        if (dialog == nullptr) return true;
        if (accept) {
          gtk_button_clicked(GTK_BUTTON(
              gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT)));
        } else {
          gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        }
        return false;
      }));
      const DownloadReport last = EndOfDownload(client, ui, seen);
      // The same wait ends both rounds: a saved download ends complete, and a dismissed dialog
      // ends it as cancelled.
      EXPECT_EQ(last.complete, accept);
      EXPECT_EQ(last.cancelled, !accept);
      if (accept) {
        EXPECT_EQ(PathOf(last.full_path), chosen_folder / "chosen.bin");
        EXPECT_EQ(Read(chosen_folder / "chosen.bin"), "small");
      }
    }
    // Holds for both rounds together, and only because the earlier tests cleared the shared
    // folder.
    EXPECT_TRUE(std::filesystem::is_empty(kDownloads.folder())) << "nothing went elsewhere";
  }
  client.ExpectAllReleased();
  ui.ExpectAllReleased();
}

}  // namespace
}  // namespace webkit_test
