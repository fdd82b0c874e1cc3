// The main frame's toolbar controls, numbered as the window system numbers them (from -1
// downwards, in the order of the frame's definition), and the one table of the buttons that start
// window procedures. A demonstration window plugs its procedure into that table when it lands; a
// button whose procedure is not there yet is shown disabled and starts nothing.
#pragma once

#include <span>
#include <string_view>

namespace orvalt {

inline constexpr int kFrameToolbar = -1;
inline constexpr int kFrameSheet = -2;
inline constexpr int kFrameFileTab = -3;
inline constexpr int kFrameExit = -4;
inline constexpr int kFrameBrowseTab = -5;
inline constexpr int kFrameBrowseProducts = -6;
inline constexpr int kFrameWebBrowser = -7;
inline constexpr int kFrameLoadFromString = -8;
inline constexpr int kFrameViewPageSource = -9;
inline constexpr int kFrameDownload = -10;
inline constexpr int kFrameCustomResources = -11;
inline constexpr int kFrameBrowseTabs = -12;  // hidden, starts nothing
inline constexpr int kFrameEditTab = -13;
inline constexpr int kFrameHtmlEditor = -14;
inline constexpr int kFrameDrive = -15;
inline constexpr int kFramePost = -16;
inline constexpr int kFramePostIntercept = -17;
inline constexpr int kFrameReadPageValues = -18;
inline constexpr int kFrameOtherTab = -19;
inline constexpr int kFrameJavaScript = -20;
inline constexpr int kFrameBasicAuth = -21;
inline constexpr int kFrameWebFrames = -22;  // hidden, starts nothing
inline constexpr int kFrameCloseWindow = -23;
inline constexpr int kFrameZooming = -24;
inline constexpr int kFrameCommandLine = -25;

// A window procedure: runs its window on the calling thread and returns when it has closed.
using WindowProcedure = void (*)();

struct FrameButton {
  int control;
  std::string_view procedure;  // its name, which is also its INI section
  WindowProcedure start;       // nullptr until the window lands
};
using FrameButtons = std::span<const FrameButton>;

// The sixteen demonstration windows, by button.
FrameButtons DemonstrationWindows();

}  // namespace orvalt
