// The runtime's message box. Until a window layer installs a drawer, a box writes its caption and
// text to the debug output and answers its default button at once.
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

struct MessageBoxRequest {
  std::string_view text;
  std::string_view caption;
  MessageIcon icon = MessageIcon::None;
  unsigned buttons = kButtonOk;
  unsigned default_button = kButtonOk;
};

using MessageBoxDrawer = unsigned (*)(const MessageBoxRequest& request);

// Shows the box on the calling thread and answers the button chosen.
unsigned Message(const MessageBoxRequest& request);

// Installs the drawer that shows boxes from now on (nullptr: back to the debug output).
void SetMessageBoxDrawer(MessageBoxDrawer drawer);

}  // namespace runtime
