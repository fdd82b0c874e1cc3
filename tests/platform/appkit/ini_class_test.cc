/*
 * Drives INIClass through real files in a temporary folder. Update writes window placements or
 * single entries and Fetch reads them back, often through a second object, so that the answer has
 * to come from the file and not from memory. The fixture gives each test a manager set up on a
 * file that does not exist yet. Tests that need other contents write the file themselves. The
 * remaining cases cover refused writes, a write that has to wait, several writers at once, a live
 * window and the host lookup.
 */
#include "platform/appkit/ini_class.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/window_geometry.h"
#include "platform/win32/windows.h"
#include "tests/support/window_thread.h"
#include "tests/support/temp_folder.h"

namespace {

using appkit::INIClass;
using appkit::WindowPlacement;

// Compares position, size and both flags, so a round trip that loses or swaps one of them is
// noticed.
bool Same(const WindowPlacement& a, const WindowPlacement& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
         a.maximized == b.maximized && a.minimized == b.minimized;
}

class IniTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Init succeeds although the file is not there; the first test relies on this and checks that
    // Init alone creates nothing.
    ASSERT_TRUE(ini_.Init(Path("Orvalt.INI"), 0, 0));
  }
  INIClass ini_;
};

TEST_F(IniTest, WindowPositionsComeBackFromAFileCreatedOnWrite) {
  struct Row {
    const char* section;
    WindowPlacement placement;
  } rows[] = {
      {"Main", {10, 20, 640, 480, false, false}},
      {"BrowseProducts", {-1200, -5, 800, 600, true, false}},  // a screen left of the first
      {"UpdateProduct", {0, 0, 1, 1, false, true}},
  };
  ASSERT_FALSE(std::filesystem::exists(Path("Orvalt.INI")));
  for (const Row& row : rows) ASSERT_TRUE(ini_.Update(row.section, row.placement));

  // A fresh object has seen none of the updates, so whatever it returns was read from the file.
  INIClass again;  // a later run of the program
  ASSERT_TRUE(again.Init(Path("Orvalt.INI")));
  for (const Row& row : rows) {
    WindowPlacement placement;
    EXPECT_TRUE(again.Fetch(row.section, placement)) << row.section;
    EXPECT_TRUE(Same(placement, row.placement)) << row.section;
  }
  // The flags are stored as the words Yes and No, and the placement overload and the text overload
  // read the same entries.
  EXPECT_EQ(again.Fetch("Main", "Maximize"), "No");
  EXPECT_EQ(again.Fetch("BrowseProducts", "maximize"), "Yes");  // names compare without case
}

TEST_F(IniTest, EntriesThatDoNotReadKeepTheDesignedValue) {
  // Only XPos reads as a usable value, and only once the spaces around 33 are dropped. The other
  // four entries are there but not usable.
  Write("Orvalt.INI",
        "; kept\n[Main]\nXPos = 33 \nYPos=abc\nWidth=0\nHeight=-4\nMaximize=perhaps\n"
        "\n[Other]\nA=1\n");
  ASSERT_TRUE(ini_.Init(Path("Orvalt.INI")));
  WindowPlacement designed{5, 6, 300, 200, false, false};
  WindowPlacement placement = designed;
  // Fetch answers whether the section was found, not whether each entry could be read. It
  // overwrites just the fields that read well, so callers pass in the designed placement as the
  // default.
  EXPECT_TRUE(ini_.Fetch("Main", placement));
  EXPECT_EQ(placement.x, 33);
  // A width or height of 0 or below would give a window nobody can see or reach.
  EXPECT_EQ(placement.y, designed.y);
  EXPECT_EQ(placement.width, designed.width);
  EXPECT_EQ(placement.height, designed.height);
  EXPECT_FALSE(placement.maximized);

  // A section that is not there gives false and leaves the caller's placement as it was.
  WindowPlacement untouched = designed;
  EXPECT_FALSE(ini_.Fetch("Missing", untouched));
  EXPECT_TRUE(Same(untouched, designed));

  // Changing one entry rewrites only that line, here from "XPos = 33 " to "XPos=40". The comment,
  // the blank line, the other section and even the unreadable values stay as they were.
  ASSERT_TRUE(ini_.Update("Main", "XPos", "40"));
  EXPECT_EQ(Read("Orvalt.INI"),
            "; kept\n[Main]\nXPos=40\nYPos=abc\nWidth=0\nHeight=-4\nMaximize=perhaps\n"
            "\n[Other]\nA=1\n");
}

TEST_F(IniTest, WritesThatWouldBreakTheFileAreRefused) {
  // Each row would read back as something else: a line break starts a new section, a bracket ends
  // the section name early, an equals sign moves the split between name and value, and a leading
  // semicolon makes the line a comment. Empty names are refused as well.
  struct Row {
    const char* section;
    const char* entry;
    const char* value;
  } rows[] = {
      {"Main", "XPos", "1\n[Evil]"},
      {"Ma]in", "XPos", "1"},
      {"Main", "X=Pos", "1"},
      {"Main", "", "1"},
      {"", "XPos", "1"},
      {"Main", ";XPos", "1"},
  };
  for (const Row& row : rows) {
    EXPECT_FALSE(ini_.Update(row.section, row.entry, row.value)) << row.section << row.entry;
  }
  // The refusal comes before any writing, so not even an empty file appears.
  EXPECT_FALSE(std::filesystem::exists(Path("Orvalt.INI")));
}

TEST_F(IniTest, AChangeThatCouldNotBeWrittenIsKeptUntilItCanBe) {
  // The folder does not exist, so the write fails while Init still succeeds.
  std::string folder = Path("later");
  ASSERT_TRUE(ini_.Init(folder + "/Orvalt.INI"));
  EXPECT_FALSE(ini_.Update("Main", "XPos", "7"));
  // The failed Update returned false but kept the value, and Fetch answers from what is held.
  EXPECT_EQ(ini_.Fetch("Main", "XPos"), "7");
  std::filesystem::create_directory(folder);
  // Without arguments, Update writes what is still pending.
  EXPECT_TRUE(ini_.Update());
  EXPECT_EQ(Read("later/Orvalt.INI"), "[Main]\nXPos=7\n");
}

TEST_F(IniTest, TwoThreadsWritingOneFileLoseNothing) {
  constexpr int kEach = 40;
  INIClass second;  // another manager on the same file, as another process would have
  ASSERT_TRUE(second.Init(Path("Orvalt.INI")));
  auto writer = [](INIClass& ini, const std::string& prefix) {
    for (int i = 0; i < kEach; ++i) {
      // The values follow from i, so a mixed-up section shows: i = 3 gives {3, -3, 103, 53, false,
      // false}.
      WindowPlacement placement{i, -i, 100 + i, 50 + i, i % 2 == 0, false};
      EXPECT_TRUE(ini.Update(prefix + std::to_string(i), placement));
    }
  };
  // Two threads share one object and the third uses its own, so both the locking inside an object
  // and the agreement between objects on one file are exercised.
  std::thread a(writer, std::ref(ini_), "A");
  std::thread b(writer, std::ref(ini_), "B");
  std::thread c(writer, std::ref(second), "C");
  a.join();
  b.join();
  c.join();

  INIClass reader;
  ASSERT_TRUE(reader.Init(Path("Orvalt.INI")));
  for (const char* prefix : {"A", "B", "C"}) {
    for (int i = 0; i < kEach; ++i) {
      WindowPlacement placement;
      std::string section = prefix + std::to_string(i);
      ASSERT_TRUE(reader.Fetch(section, placement)) << section;
      EXPECT_TRUE(Same(placement, {i, -i, 100 + i, 50 + i, i % 2 == 0, false})) << section;
    }
  }
  // The INI file has to be the only entry left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1)
      << "temporary files left behind";
}

TEST_F(IniTest, AWindowTakesItsPlaceFromItsSection) {
  HWND window = CreateWindowExA(0, testing_support::TestClass("OrvaltIniWindow", &DefWindowProcA),
                                "", 0, 100, 120, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ini_.Update("BrowseWeb", window));
  // Moves the window away first, so that only Fetch can bring it back. With its corner at 100, 120
  // and a size of 400 by 300, the right edge is 500 and the bottom 420.
  SetWindowPos(window, nullptr, 0, 0, 50, 60, SWP_NOZORDER);
  EXPECT_TRUE(ini_.Fetch("BrowseWeb", window));
  RECT rect;
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 120);
  EXPECT_EQ(rect.right, 500);
  EXPECT_EQ(rect.bottom, 420);
  EXPECT_FALSE(ini_.Fetch("Nothing", window));
  DestroyWindow(window);
}

TEST_F(IniTest, SiteHostsAreTakenOnlyWhenTheyArePlainHosts) {
  struct Row {
    const char* value;
    const char* expected;
  } rows[] = {
      {"127.0.0.1:8443", "127.0.0.1:8443"},
      {"demo.example", "demo.example"},
      {"[::1]:8080", "[::1]:8080"},
      // Anything more would change the scheme, path or credentials of the addresses built on it.
      {"evil.example/path", "fallback:1"},
      {"user@evil.example", "fallback:1"},
      {"https://evil.example", "fallback:1"},
      {"host:0", "fallback:1"},
      {"host:99999", "fallback:1"},
      {"host:+80", "fallback:1"},
      {"", "fallback:1"},
  };
  for (const Row& row : rows) {
    // The file changes under a manager that is not set up again, so SiteHost has to notice the new
    // contents: the first three rows each expect their own value.
    Write("Orvalt.INI", std::string("[Sites]\nSecure=") + row.value + "\n");
    EXPECT_EQ(ini_.SiteHost("Secure", "fallback:1"), row.expected) << row.value;
  }
  EXPECT_EQ(ini_.SiteHost("Missing", "127.0.0.1:1"), "127.0.0.1:1");
}

}  // namespace
