// The page side's own script world. Scripts of this layer and of the page module run there: they
// share the page's document but not its script globals, so a page cannot change the functions
// they call, and what they are given arrives as arguments, never inside their text. Main thread
// of the web process.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include "platform/cef/include/cef_frame.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cef_page {

// Made on first use and kept for the life of the process.
WebKitScriptWorld* IsolatedWorld();

struct IsolatedResult {
  bool threw = false;
  std::optional<std::string> value;  // the result's text; none for undefined and null
  std::string error;                 // the exception's text when it threw
};

// Evaluates `function_source` (a fixed function expression) in the frame's isolated world and
// calls it with `arguments` as strings.
IsolatedResult CallIsolated(WebKitFrame* frame, std::string_view function_source,
                            std::span<const std::string> arguments);
// The same in a frame of the page side; it throws "the frame is gone" once the frame went.
IsolatedResult CallIsolated(cef_frame_t* frame, std::string_view function_source,
                            std::span<const std::string> arguments);

}  // namespace cef_page
