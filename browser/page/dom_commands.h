// The DOM protocol of the page module: each DOM request is answered by one response carrying the
// request's kind, id, command and desired encoding. The operations run in the page side's
// isolated world as fixed functions; the request's texts are their arguments.
#pragma once

#include "browser/core/dom_message.h"
#include "browser/core/frame.h"

namespace page_module {

// Answers the request (type bits 2) of the frame.
void AnswerDomRequest(CEF_FrameClass& frame, CEF_DomMessageClass& request);

}  // namespace page_module
