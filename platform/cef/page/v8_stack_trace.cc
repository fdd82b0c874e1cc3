/*
 * Serves copied call stacks through the cef_v8stack_trace_t and cef_v8stack_frame_t tables. A
 * V8StackTrace owns the facts of its frames, and get_frame copies one of them into a new
 * V8StackFrame, so a frame stays readable after its trace is released. Both constructors take
 * their facts over and fill their table with readers of them.
 */
#include "platform/cef/page/v8_stack_trace.h"

#include "platform/cef/page/fact_readers.h"

namespace cef_page {
namespace {

using FrameEntries = FactReaders<V8StackFrame, cef_v8stack_frame_t, StackFrameFacts>;

struct StackTraceEntries {
  static int CEF_CALLBACK is_valid(cef_v8stack_trace_t* self) {
    // A trace depends on no context, so being a table of this class is all that validity asks.
    return V8StackTrace::Ours(self) != nullptr;
  }
  static int CEF_CALLBACK get_frame_count(cef_v8stack_trace_t* self) {
    V8StackTrace* trace = V8StackTrace::Ours(self);
    return trace != nullptr ? static_cast<int>(trace->frames().size()) : 0;
  }
  static cef_v8stack_frame_t* CEF_CALLBACK get_frame(cef_v8stack_trace_t* self, int index) {
    V8StackTrace* trace = V8StackTrace::Ours(self);
    // The index is tested while it is still signed, as -1 cast to size_t would be a huge index.
    // With 3 frames, 0 to 2 are answered and 3 gives NULL. Asking twice for one index gives two
    // separate objects.
    if (trace == nullptr || index < 0 || index >= get_frame_count(self)) return nullptr;
    return (new V8StackFrame(trace->frames()[static_cast<size_t>(index)]))->Leak();
  }
};

}  // namespace

// The engine does not say how a frame was entered (eval, constructor).
V8StackFrame::V8StackFrame(StackFrameFacts facts) : facts_(std::move(facts)) {
  using E = FrameEntries;
  cef_v8stack_frame_t& t = *table();
  t.is_valid = [](cef_v8stack_frame_t* self) { return E::Of(self) != nullptr ? 1 : 0; };
  t.get_script_name = &E::TextOf<&StackFrameFacts::script_name>;
  t.get_script_name_or_source_url = &E::TextOf<&StackFrameFacts::script_name>;
  t.get_function_name = &E::TextOf<&StackFrameFacts::function_name>;
  t.get_line_number = &E::NumberOf<&StackFrameFacts::line_number>;
  // This column counts from 1, whereas the start column of an exception counts from 0.
  t.get_column = &E::NumberOf<&StackFrameFacts::column>;
  t.is_eval = &E::Unknown;
  t.is_constructor = &E::Unknown;
}

V8StackTrace::V8StackTrace(std::vector<StackFrameFacts> frames) : frames_(std::move(frames)) {
  using E = StackTraceEntries;
  cef_v8stack_trace_t& t = *table();
  t.is_valid = &E::is_valid;
  t.get_frame_count = &E::get_frame_count;
  t.get_frame = &E::get_frame;
}

}  // namespace cef_page
