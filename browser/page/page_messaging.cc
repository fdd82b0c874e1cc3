/*
 * Moves texts between messages and UTF-8 strings, and passes finished messages to the browser
 * process through a frame.
 */
#include "browser/page/page_messaging.h"

namespace page_module {

std::string TextParameter(CEF_IPCMessageClass& message, std::string_view key) {
  Corvex text;
  // A message without a dictionary and a key that can't be read both give an empty text, so
  // callers can't tell absent from empty.
  if (message.ParametersDictionary == nullptr ||
      message.ParametersDictionary->get_string(key, text, Corvex::kUtf8, -1) == 0) {
    return {};
  }
  return std::string(text.UsedBytes());
}

std::unique_ptr<Corvex> Utf8(std::string_view text) {
  auto value = std::make_unique<Corvex>(text);
  value->Encoding = Corvex::kUtf8;
  return value;
}

void SendToBrowser(CEF_FrameClass& frame, CEF_IPCMessageClass& message) {
  auto reference = CefRef<cef_process_message_t>::Adopt(
      static_cast<cef_process_message_t*>(message.GetProcessMessageReference()));
  // Without a reference to the underlying message nothing is sent, and the caller isn't told.
  if (reference) frame.Send_Process_Message(PID_BROWSER, std::move(reference));
}

}  // namespace page_module
