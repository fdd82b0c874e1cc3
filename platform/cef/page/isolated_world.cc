/*
 * Runs a function given as source text in a frame's isolated world and brings its answer back as
 * text. CallIsolated gets the context, compiles the source or takes the function from the given
 * IsolatedFunctions, passes the arguments as strings and sorts the outcome into a value, no value
 * or an error. The overload for a cef_frame_t finds the live frame first and lends that frame's
 * store of functions.
 */
#include "platform/cef/page/isolated_world.h"

#include <vector>

#include "platform/cef/page/frame.h"
#include "platform/cef/page/js_helpers.h"
#include "platform/glib/ref.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page {

WebKitScriptWorld* IsolatedWorld() {
  static WebKitScriptWorld* const world = webkit_script_world_new_with_name("orvalt");
  return world;
}

namespace {

glib::Ref<JSCValue> Compile(JSCContext* context, std::string_view source,
                            glib::Ref<JSCException>& thrown) {
  // The length is passed along because a string_view need not end in a null character.
  auto function = glib::Ref<JSCValue>::Adopt(jsc_context_evaluate_with_source_uri(
      context, source.data(), static_cast<gssize>(source.size()), "orvalt:isolated", 1));
  thrown = TakeException(context);
  return thrown ? glib::Ref<JSCValue>() : function;
}

}  // namespace

JSCValue* IsolatedFunctions::Get(JSCContext* context, std::string_view source,
                                 glib::Ref<JSCException>& thrown) {
  // Another context means another document, whose functions must be compiled anew. The reference
  // held here keeps the old address from being reused, so comparing pointers is enough.
  if (context_.get() != context) {
    Clear();
    context_ = glib::Ref<JSCContext>::Share(context);
  }
  auto found = functions_.find(source);
  if (found != functions_.end()) return found->second.get();
  glib::Ref<JSCValue> function = Compile(context, source, thrown);
  // A source that failed is not stored, so the next call compiles it again and reports the error
  // again.
  if (!function) return nullptr;
  // Borrowed from the map: good until Clear or a call with another context.
  return functions_.emplace(std::string(source), std::move(function)).first->second.get();
}

void IsolatedFunctions::Clear() {
  functions_.clear();
  context_ = {};
}

IsolatedResult CallIsolated(WebKitFrame* frame, std::string_view function_source,
                            std::span<const std::string> arguments, IsolatedFunctions* compiled) {
  IsolatedResult result;
  auto context = glib::Ref<JSCContext>::Adopt(
      webkit_frame_get_js_context_for_script_world(frame, IsolatedWorld()));
  if (!context) {
    result.threw = true;
    result.error = "the frame has no document";
    return result;
  }
  // Set aside so that an exception from before is not taken for one of this call.
  glib::Ref<JSCException> earlier = TakeException(context.get());
  glib::Ref<JSCException> thrown;
  glib::Ref<JSCValue> own;
  // Borrowed, either from the store or from `own`, which holds it until the end of the call.
  JSCValue* function = nullptr;
  if (compiled != nullptr) {
    function = compiled->Get(context.get(), function_source, thrown);
  } else {
    own = Compile(context.get(), function_source, thrown);
    function = own.get();
  }
  glib::Ref<JSCValue> returned;
  if (function != nullptr) {
    std::vector<glib::Ref<JSCValue>> held;
    for (const std::string& argument : arguments) {
      // Made from bytes with a length, so a null character inside an argument does not cut it
      // short.
      held.push_back(glib::Ref<JSCValue>::Adopt(jsc_value_new_string_from_bytes(
          context.get(),
          glib::Ref<GBytes>::Adopt(g_bytes_new(argument.data(), argument.size())).get())));
    }
    std::vector<JSCValue*> list;
    for (const auto& value : held) list.push_back(value.get());
    returned = glib::Ref<JSCValue>::Adopt(jsc_value_function_callv(
        function, static_cast<guint>(list.size()), list.empty() ? nullptr : list.data()));
    thrown = TakeException(context.get());
  }
  // Put back only after the call's own exception was taken, or TakeException would pick up this
  // one.
  if (earlier) jsc_context_throw_exception(context.get(), earlier.get());
  if (thrown) {
    result.threw = true;
    glib::UniquePtr<char> text(jsc_exception_to_string(thrown.get()));
    result.error = text ? text.get() : "script exception";
    return result;
  }
  JSCValue* value = returned.get();
  // Undefined and null leave the value empty, while a returned '' gives a value that is an empty
  // string.
  if (value != nullptr && !jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
    glib::UniquePtr<char> text(jsc_value_to_string(value));
    result.value = text ? std::string(text.get()) : std::string();
  }
  return result;
}

IsolatedResult CallIsolated(cef_frame_t* frame, std::string_view function_source,
                            std::span<const std::string> arguments) {
  Frame* live = LiveFrame(frame);
  if (live == nullptr) return {true, std::nullopt, "the frame is gone"};
  return CallIsolated(live->webkit(), function_source, arguments, &live->isolated());
}

}  // namespace cef_page
