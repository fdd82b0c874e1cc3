// Orvalt: the main frame and the demonstration windows it starts.
#include "app/frame_buttons.h"
#include "app/main_routine.h"

int main(int argc, char** argv) {
  return orvalt::RunProgram(argc, argv, orvalt::DemonstrationWindows());
}
