// Page queries: the function gxQuery(args, onSuccess, onFailure) that every frame's main world
// gets, and the queries waiting for the program's answer.
//
// `args` is an array; its elements become the query's arguments "arg1".."argN" (booleans,
// numbers, texts, null; objects, and arrays too, as dictionaries keyed by their property names
// or indexes; functions, dates and undefined leave a gap). onSuccess and onFailure are optional
// functions; the one the program's answer names is called with one argument, the array of the
// answer's values in order. A page whose address is not of a trusted origin gets its onFailure
// called with ["gxQuery is not allowed for <origin>"] and the program hears nothing.
//
// Waiting queries are kept by (page, query id) and dropped with their frame's context. Main
// thread of the web process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browser/core/browser.h"
#include "browser/core/frame.h"
#include "browser/core/gx_query_message.h"
#include "browser/core/v8_context.h"

namespace page_module {

inline constexpr std::string_view kQueryFunctionName = "gxQuery";
// The most arguments a query may have, and the most values an answer may bring.
inline constexpr std::int32_t kMaxQueryArguments = 1000;

class PageQueries {
 public:
  explicit PageQueries(std::vector<std::string> trusted_origins);

  // Puts gxQuery into the global object of the frame's context (the context entered).
  void Install(CEF_BrowserClass& browser, CEF_FrameClass& frame, CEF_V8ContextClass& context);
  // The program's answer (type bits 9); false when no waiting query of the page has its id.
  bool Answer(CEF_BrowserClass& browser, CEF_GXQueryMessageResponseClass& response);
  // The context goes, or the whole page.
  void DropContext(CEF_V8ContextClass& context);
  void DropPage(CEF_BrowserClass& browser);

  // gxQuery's call: sends the query, or refuses it. Answers the exception text for the script,
  // empty when it went well.
  std::string Ask(int browser_id, CefRef<cef_frame_t> frame, std::size_t count,
                  cef_v8value_t* const* arguments);

 private:
  struct Waiting {
    int browser_id = 0;
    std::int32_t id = 0;
    CefRef<cef_v8context_t> context;
    CefRef<cef_v8value_t> success;
    CefRef<cef_v8value_t> failure;
  };

  std::vector<std::string> trusted_;
  std::vector<Waiting> waiting_;
  std::int32_t last_id_ = 0;
};

}  // namespace page_module
