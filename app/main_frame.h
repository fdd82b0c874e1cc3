// The main frame "Orvalt app": the program's application window, a tabbed toolbar whose buttons
// start the demonstration windows, each on a new thread. It holds no browser. Runs on the first
// thread; its position and size are kept in the INI section "Main".
#pragma once

#include "app/demo_window.h"
#include "app/frame_buttons.h"
#include "app/started_windows.h"
#include "platform/runtime/window.h"

namespace orvalt {

// A property of the window system that the frame sets to 0; nothing reads it.
inline constexpr int kFrameProperty = 0x7900;

runtime::WindowDefinition FrameDefinition();

// ThisWindow of the frame procedure: the windows' template without a close control, a resizer or
// browser objects.
class MainFrameClass : public DemoWindowClass {
 public:
  MainFrameClass(runtime::Window& window, FrameButtons buttons, StartedWindows& started);

  int Init() override;
  // A button of the table starts its procedure on a new thread.
  int TakeAccepted() override;

 private:
  // The procedure the button starts; nullptr when none.
  WindowProcedure ProcedureOf(int control) const;
  void DisableButtonsWithoutProcedure();

  FrameButtons buttons_;
  StartedWindows& started_;
};

// The frame procedure: runs the frame until it closes, then closes every window its buttons
// started and waits for their threads. The answer goes to the thread's GlobalResponse.
void Main(FrameButtons buttons);

}  // namespace orvalt
