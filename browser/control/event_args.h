// CEF_EA_BaseEventArgsClass: base of the event-argument objects that carry one CEF callback to
// the control's event method on the window thread. An object is made and filled (Init) by the
// control's interface method on the calling thread, read by the event method, and freed by the
// marshalling afterwards. It borrows every wrapper and CEF address it holds (valid during the
// event only); texts it copies are its own.
#pragma once

#include <string>
#include <string_view>

#include "browser/core/base_class.h"
#include "platform/cef/include/cef_string.h"
#include "text/corvex.h"

class CEF_EA_BaseEventArgsClass : public CEF_BaseClass {
 public:
  // `name` 50 characters at most; blank for the popup classes.
  explicit CEF_EA_BaseEventArgsClass(std::string_view name = {});
  // Prefixes "[BaseEventArgsClass: name] ".
  void Log(std::string_view text, int force = 0) override;

  std::string EventArgsName;
};

// A CEF string borrowed for the call into `into`, as ANSI in the runtime's code page; a null or
// empty string leaves `into` empty.
void CopyCefText(const cef_string_t* text, Corvex& into);
