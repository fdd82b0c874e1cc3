// CustomResources with a real browser, run as the frame runs it: the three custom schemes'
// samples, served by the window's hooks, and the disk file from the folder the program runs in.
#include "app/custom_resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "platform/runtime/case.h"
#include "platform/runtime/screen_input.h"
#include "platform/win32/debug_output.h"
#include "tests/support/gui_wait.h"
#include "tests/support/procedure_thread.h"
#include "tests/support/program_windows.h"

namespace {

using namespace orvalt::custom_resources;
using app_testing::Page;
using app_testing::PageText;
using app_testing::Shown;
using testing_support::ProcedureThread;
using testing_support::WaitUntil;

// The disk scheme reads beside the program: the test runs in the program's folder.
class CustomResourcesTest : public app_testing::ProgramWindowsTest {
 protected:
  // The base class sets up first. The current folder belongs to the whole process, not to this
  // fixture, so the old one is kept in `before_` before it is changed.
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(ORVALT_APP_DIR);
  }
  // Undoes SetUp in reverse order. Without the restore, tests that run later in the same process
  // would resolve relative paths against the program's folder.
  void TearDown() override {
    std::filesystem::current_path(before_);
    ProgramWindowsTest::TearDown();
  }

  // The page's text once it holds `part`.
  std::string WaitForText(HWND window, const std::string& part) {
    // Each poll overwrites `text`, and the result of the wait is dropped. After a timeout the
    // caller therefore gets the last text read, not an empty string, and must check the content
    // itself; its failure message then shows what the page really held.
    std::string text;
    WaitUntil([&] { return (text = PageText(window)).find(part) != std::string::npos; });
    return text;
  }

  std::filesystem::path before_;
};

// "Random from GXLOCAL is NNNN": the number, or 0 when the text is not that.
int RandomShown(const std::string& text) {
  // For "Random from GXLOCAL is 4821" the first group is "4821" and the result is 4821. Text
  // without the sentence gives 0, which is below the 1000 the caller accepts, so a missing page
  // fails there too.
  static const std::regex kShape("Random from GXLOCAL is ([0-9]+)");
  std::smatch match;
  return std::regex_search(text, match, kShape) ? std::stoi(match[1]) : 0;
}

TEST_F(CustomResourcesTest, OpensEmptyAndServesEachSchemesSample) {
  // The capture is created before the procedure's thread starts, so it is already in place when
  // the window opens.
  DebugOutputCapture trace;
  ProcedureThread thread(&orvalt::CustomResources);
  HWND window = thread.WaitForWindow();
  ASSERT_NE(window, nullptr);
  // That no start page loads cannot be waited for as an event, so a fixed pause gives an unwanted
  // one time to appear.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string empty = Page(window).uri;
  EXPECT_TRUE(empty.empty() || empty == "about:blank") << "no start page: " << empty;
  EXPECT_EQ(Shown(window, kUrl), "");
  EXPECT_FALSE(app_testing::IsVisible(window, kProgress));

  runtime::screen::Pressed(window, kMem);
  std::string table = WaitForText(window, "Product List");
  ASSERT_NE(table.find("Product List"), std::string::npos) << table;
  for (const char* cell : {"Product", "Description", "Glintra", "Corvex", "Wirelin", "Tessily",
                           "Create and consume JSON into Plexa data structures."}) {
    EXPECT_NE(table.find(cell), std::string::npos) << cell;
  }
  // The address box is polled separately because the page text can be there before the box has
  // changed. Lowering the shown address makes the comparison independent of its letter case.
  EXPECT_TRUE(WaitUntil([&] {
    return runtime::Lower(Shown(window, kUrl)) == "mem://web/products.xml";
  })) << "the address follows the page: "
      << Shown(window, kUrl);
  app_testing::SaveScreenshot(window, "custom_resources_mem");
  EXPECT_TRUE(trace.Contains("CEF1.GetCustomResourceMem URL=")) << "traced with debug off";

  runtime::screen::Pressed(window, kGxLocal);
  std::set<int> numbers;
  for (int load = 0; load < 3; ++load) {
    // The first load replaces the product table, so waiting for the sentence is enough. On later
    // loads the old page already holds that sentence, and the text must first differ from
    // `before`, or the previous number would be read again.
    if (load > 0) {
      const std::string before = PageText(window);
      runtime::screen::Pressed(window, kGxLocal);
      WaitUntil([&] { return PageText(window) != before; });
    }
    const int number = RandomShown(WaitForText(window, "Random from GXLOCAL is "));
    EXPECT_GE(number, 1000) << PageText(window);
    EXPECT_LE(number, 9999);
    numbers.insert(number);
  }
  // Two different numbers out of three are enough, because a random number may repeat: 4821, 4821,
  // 1377 leaves two entries and passes, while three equal numbers leave one and fail.
  EXPECT_GE(numbers.size(), 2u) << "a new number on each load";
  EXPECT_TRUE(trace.Contains("CEF1.GetCustomResource URL="));

  runtime::screen::Pressed(window, kDisk);
  const std::string disk = WaitForText(window, "Glintra disk scheme example");
  EXPECT_NE(disk.find("String handling for every text your program keeps."), std::string::npos)
      << disk;
  EXPECT_TRUE(trace.Contains("CEF1.GetCustomResourceDisk URL="));
  app_testing::SaveScreenshot(window, "custom_resources_disk");

  runtime::screen::CloseRequested(window);
  EXPECT_TRUE(thread.Join());
  EXPECT_NE(Read("Orvalt.INI").find("[CustomResources]"), std::string::npos);
}

// Addresses typed into the box differ from the samples in letter case only: the same documents.
TEST_F(CustomResourcesTest, TheMemorySchemeIgnoresLetterCase) {
  ProcedureThread thread(&orvalt::CustomResources);
  HWND window = thread.WaitForWindow();
  ASSERT_NE(window, nullptr);
  app_testing::Type(window, kUrl, "mem://WEB/Products.XML");
  // The box's "activate" signal is what GTK sends when Enter is pressed in an entry. It is emitted
  // on the GUI thread because GTK widgets may be used only there.
  gui::CallOnGuiThread(
      [&] { g_signal_emit_by_name(gui::ControlWidget(window, kUrl), "activate"); });
  const std::string table = WaitForText(window, "Tessily");
  EXPECT_NE(table.find("Product List"), std::string::npos) << table;
  runtime::screen::CloseRequested(window);
  EXPECT_TRUE(thread.Join());
}

}  // namespace
