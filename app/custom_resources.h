// CustomResources: pages the program serves itself. Three buttons load a sample address of each
// custom scheme: "mem" (a product list and its stylesheet, made in memory, which the browser
// shows as a table), "disk" (a file beside the program, served as read) and the control's own
// "gxlocal" (a random number, new on each request). The browser starts empty. Started on a
// thread of its own by the frame.
#pragma once

namespace orvalt {
namespace custom_resources {

// The window's controls, in the order of its definition.
enum Control : int {
  kMem = 1,
  kDisk,
  kGxLocal,
  kUrlPrompt,
  kUrl,
  kTitle,
  kRegion,
  kProgress,
  kStatus,
  kClose,
};

}  // namespace custom_resources

// The window procedure; its INI section is "CustomResources".
void CustomResources();

}  // namespace orvalt
