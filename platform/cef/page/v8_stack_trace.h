// The cef_v8stack_trace_t and cef_v8stack_frame_t of the page side: a call stack copied when it
// was taken. The engine reports an uncaught error with its script and line only, so a stack
// made from such a report has that one frame.
#pragma once

#include <string>
#include <vector>

#include "platform/cef/include/cef_v8.h"
#include "platform/cef/ref_counted.h"

namespace cef_page {

struct StackFrameFacts {
  std::u16string script_name;
  std::u16string function_name;
  int line_number = 0;  // from 1; 0 when unknown
  int column = 0;       // from 1; 0 when unknown
};

class V8StackFrame : public cef_impl::CountedObject<cef_v8stack_frame_t, V8StackFrame> {
 public:
  explicit V8StackFrame(StackFrameFacts facts);
  const StackFrameFacts& facts() const { return facts_; }

 private:
  StackFrameFacts facts_;
};

class V8StackTrace : public cef_impl::CountedObject<cef_v8stack_trace_t, V8StackTrace> {
 public:
  explicit V8StackTrace(std::vector<StackFrameFacts> frames);
  const std::vector<StackFrameFacts>& frames() const { return frames_; }

 private:
  std::vector<StackFrameFacts> frames_;
};

}  // namespace cef_page
