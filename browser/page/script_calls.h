// The script protocol of the page module: "CallScript" runs the script in the frame's main world
// and answers its typed result, and "V8EngineReady" tells the browser side that a main frame
// shows a new document whose scripts can run.
//
// Results: BOOL for a boolean; INT for a whole number in the signed 32-bit range, UINT for one
// above it in the unsigned range, DOUBLE for any other number; DATE for a Date (seconds since
// 1970); STRING for a string, and for everything else its JSON text (undefined and functions,
// which have none, as the empty text). A script that throws answers kScriptException with the
// exception's text and "LineNumber".
#pragma once

#include "browser/core/frame.h"
#include "browser/core/script_message.h"

namespace page_module {

void AnswerCallScript(CEF_FrameClass& frame, CEF_ScriptMessageClass& request);
void SendEngineReady(CEF_FrameClass& frame, CEF_ScriptMessageFactoryClass& factory);

}  // namespace page_module
