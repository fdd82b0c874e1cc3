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

IsolatedResult CallIsolated(WebKitFrame* frame, std::string_view function_source,
                            std::span<const std::string> arguments) {
  IsolatedResult result;
  auto context = glib::Ref<JSCContext>::Adopt(
      webkit_frame_get_js_context_for_script_world(frame, IsolatedWorld()));
  if (!context) {
    result.threw = true;
    result.error = "the frame has no document";
    return result;
  }
  glib::Ref<JSCException> earlier = TakeException(context.get());
  auto function = glib::Ref<JSCValue>::Adopt(jsc_context_evaluate_with_source_uri(
      context.get(), function_source.data(), static_cast<gssize>(function_source.size()),
      "orvalt:isolated", 1));
  glib::Ref<JSCException> thrown = TakeException(context.get());
  ScriptCall call;
  if (!thrown) {
    std::vector<glib::Ref<JSCValue>> held;
    for (const std::string& argument : arguments) {
      held.push_back(glib::Ref<JSCValue>::Adopt(jsc_value_new_string_from_bytes(
          context.get(),
          glib::Ref<GBytes>::Adopt(g_bytes_new(argument.data(), argument.size())).get())));
    }
    std::vector<JSCValue*> list;
    for (const auto& value : held) list.push_back(value.get());
    call.result = glib::Ref<JSCValue>::Adopt(jsc_value_function_callv(
        function.get(), static_cast<guint>(list.size()), list.empty() ? nullptr : list.data()));
    thrown = TakeException(context.get());
  }
  if (earlier) jsc_context_throw_exception(context.get(), earlier.get());
  if (thrown) {
    result.threw = true;
    glib::UniquePtr<char> text(jsc_exception_to_string(thrown.get()));
    result.error = text ? text.get() : "script exception";
    return result;
  }
  JSCValue* value = call.result.get();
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
  return CallIsolated(live->webkit(), function_source, arguments);
}

}  // namespace cef_page
