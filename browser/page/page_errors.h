// The error codes the page module answers in a response (slot 3), each with a text.
#pragma once

namespace page_module {

inline constexpr int kElementNotFound = 1;  // no element has the id
inline constexpr int kUnknownCommand = 2;   // the request names no operation of the module
inline constexpr int kOperationFailed = 3;  // the document refused the operation
inline constexpr int kNoScriptContext = 4;  // the frame shows no document that runs scripts
inline constexpr int kScriptException = 5;  // the script threw; "LineNumber" tells where

}  // namespace page_module
