// The runtime's message box, modal for the windows of the calling thread only. Until a window
// layer installs a drawer, a box writes its caption and text to the debug output and answers its
// default button at once.
#pragma once

#include <string_view>

namespace runtime {

enum class MessageIcon { None, Information, Question, Exclamation, Hand };

// Buttons add up; the answer is the button pressed.
inline constexpr unsigned kButtonOk = 1;
inline constexpr unsigned kButtonYes = 2;
inline constexpr unsigned kButtonNo = 4;
inline constexpr unsigned kButtonAbort = 8;
inline constexpr unsigned kButtonRetry = 16;
inline constexpr unsigned kButtonIgnore = 32;
inline constexpr unsigned kButtonCancel = 64;

// The window system's defaults, for a box that names no caption, icon or buttons.
inline constexpr std::string_view kDefaultMessageCaption = "Message";
inline constexpr MessageIcon kDefaultMessageIcon = MessageIcon::Information;
inline constexpr unsigned kDefaultMessageButtons = kButtonOk;

struct MessageBoxRequest {
  std::string_view text;
  std::string_view caption = kDefaultMessageCaption;
  MessageIcon icon = kDefaultMessageIcon;
  unsigned buttons = kDefaultMessageButtons;
  unsigned default_button = kDefaultMessageButtons;
};

using MessageBoxDrawer = unsigned (*)(const MessageBoxRequest& request);

// Shows the box on the calling thread and answers the button chosen.
unsigned Message(const MessageBoxRequest& request);

// Installs the drawer that shows boxes from now on (nullptr: back to the debug output).
void SetMessageBoxDrawer(MessageBoxDrawer drawer);

}  // namespace runtime
