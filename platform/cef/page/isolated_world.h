// The page side's own script world. Scripts of this layer and of the page module run there: they
// share the page's document but not its script globals, so a page cannot change the functions
// they call, and what they are given arrives as arguments, never inside their text. Main thread
// of the web process.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include "platform/cef/include/cef_frame.h"
#include "platform/glib/ref.h"

#include <functional>
#include <map>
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

// The functions one frame's document has compiled in the isolated world, kept by their source
// text for the document's life (a call for another document starts anew).
class IsolatedFunctions {
 public:
  // The function `source` evaluates to in `context`; null when evaluating it threw (`thrown`).
  JSCValue* Get(JSCContext* context, std::string_view source, glib::Ref<JSCException>& thrown);
  void Clear();

 private:
  glib::Ref<JSCContext> context_;
  std::map<std::string, glib::Ref<JSCValue>, std::less<>> functions_;
};

// Evaluates `function_source` (a fixed function expression) in the frame's isolated world (or
// takes it from `compiled`) and calls it with `arguments` as strings.
IsolatedResult CallIsolated(WebKitFrame* frame, std::string_view function_source,
                            std::span<const std::string> arguments,
                            IsolatedFunctions* compiled = nullptr);
// The same in a frame of the page side; it throws "the frame is gone" once the frame went.
IsolatedResult CallIsolated(cef_frame_t* frame, std::string_view function_source,
                            std::span<const std::string> arguments);

}  // namespace cef_page
