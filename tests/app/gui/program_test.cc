// The program as its user runs it: started in a working folder of its own, on the test display,
// with the demo site the tests share, and closed as a window manager closes its frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/demo_site.h"
#include "tests/support/program_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x11_screen.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramProcess;
using testing_support::X11Screen;

class ProgramTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_TRUE(screen_.Open()) << "no display: run under xvfb-run";
    demo_site::SiteState site = testing_support::RunningDemoSite();
    switches_ = {"--demo-site=" + site.http + "," + site.https,
                 "--demo-site-certificate=" + site.certificate};
  }

  // Closes the program's frame and waits for the program to end by itself.
  void CloseFrame(ProgramProcess& program, Window frame) {
    screen_.RequestClose(frame);
    ASSERT_TRUE(program.WaitForExit()) << Read("output.txt");
    EXPECT_EQ(program.ExitCode(), 0) << Read("output.txt");
    EXPECT_TRUE(program.Leftovers().empty()) << "processes left behind";
  }

  std::vector<std::string> Switches(std::vector<std::string> more = {}) const {
    std::vector<std::string> all = switches_;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }

  X11Screen screen_;
  std::vector<std::string> switches_;
};

TEST_F(ProgramTest, StartsOnItsMainFrameAndEndsWithItWritingTheIniFile) {
  ProgramProcess program(ORVALT_PROGRAM, Switches(), dir_, Path("output.txt"));
  ASSERT_TRUE(program.Started());
  std::vector<Window> frames = screen_.WaitFor("Orvalt app", program.Pid());
  ASSERT_EQ(frames.size(), 1u) << Read("output.txt");
  // Evidence to look at: the frame as the screen shows it, once it has been painted.
  fs::create_directories(ORVALT_ARTEFACTS);
  const std::string picture = std::string(ORVALT_ARTEFACTS) + "/main_frame.png";
  // Windows of other tests may cover it, and a part not drawn yet shows black.
  auto painted = [](const testing_support::PictureFacts& facts) {
    return facts.colours >= 3 && facts.black * 100 < facts.pixels;
  };
  testing_support::PictureFacts facts;
  for (int attempt = 0; attempt < 100 && !painted(facts); ++attempt) {
    screen_.Raise(frames[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(screen_.SavePng(frames[0], picture, facts));
  }
  EXPECT_TRUE(painted(facts)) << "the frame was never painted: " << picture;
  CloseFrame(program, frames[0]);
  std::string ini = Read("Orvalt.INI");
  EXPECT_NE(ini.find("[Main]"), std::string::npos) << ini;
  // No browser opened, so CEF never started: no cache folder beside the program.
  fs::path cache = fs::path(ORVALT_PROGRAM).parent_path() / ("cache_" + std::to_string(program.Pid()));
  EXPECT_FALSE(fs::exists(cache)) << cache;
}

TEST_F(ProgramTest, TheFrameOpensWhereItWasLastLeft) {
  Write("Orvalt.INI",
        "[Main]\nXPos=40\nYPos=50\nWidth=1000\nHeight=400\nMaximize=No\nMinimize=No\n");
  ProgramProcess program(ORVALT_PROGRAM, Switches(), dir_, Path("output.txt"));
  std::vector<Window> frames = screen_.WaitFor("Orvalt app", program.Pid());
  ASSERT_EQ(frames.size(), 1u) << Read("output.txt");
  testing_support::ScreenRect place{};
  for (int attempt = 0; attempt < 100; ++attempt) {
    place = screen_.Place(frames[0]);
    if (place.x == 40 && place.width == 1000) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(place.x, 40);
  EXPECT_EQ(place.y, 50);
  EXPECT_EQ(place.width, 1000);
  EXPECT_EQ(place.height, 400);
  CloseFrame(program, frames[0]);
  std::string ini = Read("Orvalt.INI");
  for (const char* entry : {"XPos=40", "YPos=50", "Width=1000", "Height=400"}) {
    EXPECT_NE(ini.find(entry), std::string::npos) << ini;
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The program with test windows on two of its buttons (tests/app/program): three windows open
// on threads of their own; closing the frame closes each through its handshake before the
// program writes its INI file and ends.
TEST_F(ProgramTest, ClosingTheFrameClosesEveryOpenWindowThroughItsHandshake) {
  ProgramProcess program(ORVALT_TEST_WINDOWS_PROGRAM, Switches({"--press=-7,-7,-24"}), dir_,
                         Path("output.txt"));
  std::vector<Window> frames = screen_.WaitFor("Orvalt app", program.Pid());
  ASSERT_EQ(frames.size(), 1u) << Read("output.txt");
  ASSERT_EQ(screen_.WaitFor("Test window", program.Pid(), 3).size(), 3u) << Read("test-windows.log");
  CloseFrame(program, frames[0]);
  std::map<std::string, std::vector<std::string>> steps;  // by thread
  for (const std::string& line : Lines(Read("test-windows.log"))) {
    std::size_t blank = line.find(' ');
    steps[line.substr(0, blank)].push_back(line.substr(blank + 1));
  }
  ASSERT_EQ(steps.size(), 3u) << Read("test-windows.log");
  for (const auto& [thread, seen] : steps) {
    EXPECT_NE(thread, "1") << "the frame's thread";
    EXPECT_EQ(seen, (std::vector<std::string>{"opened with managers", "close held", "closed",
                                              "killed"}))
        << "thread " << thread;
  }
  std::string ini = Read("Orvalt.INI");
  EXPECT_NE(ini.find("[Main]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[TestWindow]"), std::string::npos) << "written before the INI manager went";
}

}  // namespace
