// The cef_v8context_t of the page side: one script context (a JSCContext) of a frame's main
// world, or of a context made on its own (tests, tools). It keeps the built-ins the value layer
// relies on (taken when the context is made, before page scripts run) and the native state of
// the objects made through this API. Used on the thread that made it (the web process's main
// thread); checked in debug builds.
//
// A frame's context is valid until the frame shows its next document or ends (Release); values of
// a released context answer as invalid.
#pragma once

#include <jsc/jsc.h>

#include <memory>
#include <string_view>

#include "platform/cef/include/cef_v8.h"
#include "platform/cef/page/js_helpers.h"
#include "platform/cef/page/object_registry.h"
#include "platform/cef/ref_counted.h"
#include "platform/glib/ref.h"
#include "platform/win32/thread_checker.h"

namespace cef_page {

class V8Context : public cef_impl::CountedObject<cef_v8context_t, V8Context> {
 public:
  // `frame` (borrowed, may be null) is the frame whose context this is, until Release.
  explicit V8Context(glib::Ref<JSCContext> context, cef_frame_t* frame = nullptr);
  ~V8Context() override;

  JSCContext* js() const { return context_.get(); }
  bool valid() const { return valid_; }
  cef_frame_t* frame() const { return frame_; }
  const JSHelpers& helpers() const { return helpers_; }
  ObjectRegistry& objects() { return objects_; }
  const win32::ThreadChecker& thread() const { return thread_; }
  // Lapses when the context goes: what script functions keep of it.
  std::weak_ptr<V8Context*> weak() const { return alive_; }

  // The frame showed a new document or ended: the context is no longer valid, and the native
  // state of its objects (handlers, user data) is given up.
  void Release();

 private:
  glib::Ref<JSCContext> context_;
  cef_frame_t* frame_;
  bool valid_ = true;
  JSHelpers helpers_;
  ObjectRegistry objects_;
  win32::ThreadChecker thread_;
  std::shared_ptr<V8Context*> alive_ = std::make_shared<V8Context*>(this);
};

// Runs `code` in the context (evaluate, as cef_v8context_t's eval does).
int Evaluate(V8Context& context, std::u16string_view code, std::u16string_view script_url,
             int start_line, cef_v8value_t** retval, cef_v8exception_t** exception);

}  // namespace cef_page
