// The program with test windows in place of some demonstration windows, for tests that run it as
// its user does: " Web  Browser" (-7) and "Zooming" (-24) start a window that closes through a
// two-pass handshake (tests/support/handshake_window.h); the other buttons have no procedure.
// The windows' steps go to "test-windows.log" in the working folder. With --press=-7,-24,... the
// listed buttons are pressed, once the frame is shown, as the screen reports a user's press.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/frame_buttons.h"
#include "app/main_routine.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/window.h"
#include "tests/support/handshake_window.h"

namespace {

constexpr orvalt::FrameButton kTestButtons[] = {
    {orvalt::kFrameWebBrowser, "TestWindow", &app_testing::HandshakeWindowProcedure},
    {orvalt::kFrameZooming, "TestWindow", &app_testing::HandshakeWindowProcedure},
    {orvalt::kFrameBrowseProducts, "BrowseProducts", nullptr},
};

std::vector<int> PressesOf(int argc, char** argv) {
  constexpr std::string_view kPress = "--press=";
  std::vector<int> presses;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (!argument.starts_with(kPress)) continue;
    std::stringstream list{std::string(argument.substr(kPress.size()))};
    for (std::string control; std::getline(list, control, ',');) presses.push_back(std::stoi(control));
  }
  return presses;
}

}  // namespace

int main(int argc, char** argv) {
  std::mutex log_mutex;
  std::ofstream log("test-windows.log");
  app_testing::HandshakeReport() = [&](const std::string& line) {
    std::scoped_lock lock(log_mutex);
    log << line << std::endl;
  };
  std::thread presser([presses = PressesOf(argc, argv)] {
    HWND frame = nullptr;
    for (int attempt = 0; attempt < 500 && frame == nullptr; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      frame = runtime::ActiveWindowOfThread(1);
    }
    for (int control : presses) runtime::screen::Pressed(frame, control);
  });
  int code = orvalt::RunProgram(argc, argv, kTestButtons);
  presser.join();
  app_testing::HandshakeReport() = nullptr;
  return code;
}
