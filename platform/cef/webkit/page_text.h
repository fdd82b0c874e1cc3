// A page's HTML source and its text for string visitors: each visitor is visited exactly once,
// with the whole text (empty when there is none), on the GUI thread, and released after.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>
#include <utility>

#include "platform/cef/include/cef_callbacks.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {

// GUI thread.
void VisitSource(WebKitWebView* view, cef_impl::Ref<cef_string_visitor_t> visitor);
void VisitText(WebKitWebView* view, cef_impl::Ref<cef_string_visitor_t> visitor);

// Visits with an empty text when it goes unvisited (on whichever thread drops it).
class OnceVisitor {
 public:
  explicit OnceVisitor(cef_impl::Ref<cef_string_visitor_t> visitor) : visitor_(std::move(visitor)) {}
  OnceVisitor(OnceVisitor&&) = default;
  OnceVisitor& operator=(OnceVisitor&&) = default;
  ~OnceVisitor() { Visit(u""); }
  void Visit(std::u16string_view text);
  // Hands the visitor on unvisited.
  cef_impl::Ref<cef_string_visitor_t> Take() { return std::move(visitor_); }

 private:
  cef_impl::Ref<cef_string_visitor_t> visitor_;
};

}  // namespace cef_webkit
