// What the page module's answers share: reading a request's texts, writing texts into a
// response, and sending a message to the browser side through the frame it concerns. The page
// side reads and writes every text as UTF-8 (the desired encoding of a message tells how the
// browser side converts what it reads).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "browser/core/frame.h"
#include "browser/core/ipc_message.h"
#include "text/corvex.h"

namespace page_module {

// The parameter as UTF-8; empty when absent.
std::string TextParameter(CEF_IPCMessageClass& message, std::string_view key);
// A text object holding UTF-8, for the message setters.
std::unique_ptr<Corvex> Utf8(std::string_view text);
// Hands the message to the browser side through the frame; the message is sent whatever
// happens to the object afterwards.
void SendToBrowser(CEF_FrameClass& frame, CEF_IPCMessageClass& message);

}  // namespace page_module
