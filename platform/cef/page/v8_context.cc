/*
 * Implements the script context's table entries on top of a JSCContext. Most entries go through
 * Self, which refuses a released context, and then hand new references to the caller. Evaluation
 * goes through the free function Evaluate, which turns a script exception into a returned object.
 * Release ends the validity of a context but keeps its JSCContext, so comparing and leaving it
 * still work afterwards.
 */
#include "platform/cef/page/v8_context.h"

#include "platform/cef/include/cef_browser.h"
#include "platform/cef/include/cef_frame.h"
#include "platform/cef/page/current_context.h"
#include "platform/cef/page/v8_exception.h"
#include "platform/cef/page/v8_value.h"
#include "platform/cef/strings.h"
#include "platform/cef/table_fill.h"

namespace cef_page {

struct V8ContextEntries {
  CEF_DECLARE_ENTRIES(_cef_v8context_t, CEF_V8CONTEXT_MEMBERS)

  static V8Context* Self(cef_v8context_t* self) {
    V8Context* context = V8Context::Ours(self);
    if (context == nullptr || !context->valid()) return nullptr;
    win32::CheckThread(context->thread());
    return context;
  }
};

using Entries = V8ContextEntries;

// Tasks run on the page's main loop, which needs no runner of its own.
cef_task_runner_t* Entries::get_task_runner(cef_v8context_t*) { return nullptr; }

int Entries::is_valid(cef_v8context_t* self) {
  V8Context* context = V8Context::Ours(self);
  return context != nullptr && context->valid();
}

cef_browser_t* Entries::get_browser(cef_v8context_t* self) {
  cef_frame_t* frame = get_frame(self);
  if (frame == nullptr) return nullptr;
  // The frame is only needed to reach the browser, so the reference from get_frame is given back
  // before returning; the browser's reference goes to the caller.
  cef_browser_t* browser = frame->get_browser(frame);
  frame->base.release(&frame->base);
  return browser;
}

cef_frame_t* Entries::get_frame(cef_v8context_t* self) {
  V8Context* context = Self(self);
  if (context == nullptr || context->frame() == nullptr) return nullptr;
  return cef_impl::Ref<cef_frame_t>::Share(context->frame()).Release();
}

cef_v8value_t* Entries::get_global(cef_v8context_t* self) {
  V8Context* context = Self(self);
  if (context == nullptr) return nullptr;
  return V8Value::New(*context, glib::Ref<JSCValue>::Adopt(
                                    jsc_context_get_global_object(context->js())));
}

int Entries::enter(cef_v8context_t* self) {
  V8Context* context = Self(self);
  if (context == nullptr) return 0;
  EnterContext(*context);
  return 1;
}

int Entries::exit(cef_v8context_t* self) {
  // Ours is used instead of Self because a context may be released between enter and exit, and it
  // still has to be left.
  V8Context* context = V8Context::Ours(self);
  return context != nullptr && ExitContext(*context) ? 1 : 0;
}

int Entries::is_same(cef_v8context_t* self, cef_v8context_t* that) {
  auto other = cef_impl::Ref<cef_v8context_t>::Adopt(that);
  V8Context* a = V8Context::Ours(self);
  V8Context* b = V8Context::Ours(other.get());
  // The underlying script contexts are compared, so two objects made for the same JSCContext count
  // as the same.
  return a != nullptr && b != nullptr && a->js() == b->js();
}

int Entries::eval(cef_v8context_t* self, const cef_string_t* code, const cef_string_t* script_url,
                  int start_line, cef_v8value_t** retval, cef_v8exception_t** exception) {
  // Both outputs are cleared first, so every failing path leaves null in them.
  if (retval != nullptr) *retval = nullptr;
  if (exception != nullptr) *exception = nullptr;
  V8Context* context = Self(self);
  if (context == nullptr) return 0;
  return Evaluate(*context, cef_impl::View(code), cef_impl::View(script_url), start_line, retval,
                  exception);
}

V8Context::V8Context(glib::Ref<JSCContext> context, cef_frame_t* frame)
    : context_(std::move(context)), frame_(frame), helpers_(context_.get()) {
  CEF_FILL_TABLE(*table(), V8ContextEntries, _cef_v8context_t, CEF_V8CONTEXT_MEMBERS);
}

V8Context::~V8Context() { objects_.Clear(); }

void V8Context::Release() {
  // The context is marked invalid before its objects are cleared, so anything that runs while they
  // are given up already sees it as invalid.
  valid_ = false;
  frame_ = nullptr;
  objects_.Clear();
}

int Evaluate(V8Context& context, std::u16string_view code, std::u16string_view script_url,
             int start_line, cef_v8value_t** retval, cef_v8exception_t** exception) {
  std::string source = cef_impl::ToUtf8(code);
  std::string url = cef_impl::ToUtf8(script_url);
  // An exception pending from before is set aside, so `thrown` can only come from this code; it is
  // put back once the result is known.
  glib::Ref<JSCException> earlier = TakeException(context.js());
  // The length is passed in UTF-8 bytes, so a zero character does not end the code early. A start
  // line below 1 becomes 1: -3 gives 1, and 12 stays 12.
  auto result = glib::Ref<JSCValue>::Adopt(jsc_context_evaluate_with_source_uri(
      context.js(), source.data(), static_cast<gssize>(source.size()),
      url.empty() ? nullptr : url.c_str(), static_cast<guint>(start_line > 0 ? start_line : 1)));
  glib::Ref<JSCException> thrown = TakeException(context.js());
  if (earlier) jsc_context_throw_exception(context.js(), earlier.get());
  // `retval` is not touched when the code throws, so a caller other than eval has to set it
  // beforehand if it reads it after a 0.
  if (thrown) {
    if (exception != nullptr) *exception = NewException(thrown.get());
    return 0;
  }
  if (retval != nullptr) *retval = V8Value::New(context, std::move(result));
  return 1;
}

}  // namespace cef_page
