#include "platform/cef/page/document_events.h"

#include <vector>

#include "platform/cef/page/isolated_world.h"
#include "platform/cef/page/js_helpers.h"
#include "platform/glib/ref.h"
#include "platform/glib/unique_ptr.h"

namespace cef_page {
namespace {

constexpr char kWatchSource[] = R"JS((function (left, returned, error) {
  addEventListener('pagehide', function (event) { if (event.persisted) left(); });
  addEventListener('pageshow', function (event) { if (event.persisted) returned(); });
  addEventListener('error', function (event) {
    if (event instanceof ErrorEvent) {
      error(String(event.message), String(event.filename), event.lineno | 0, event.colno | 0);
    }
  });
}))JS";

using Call = std::function<void(WebKitFrame*, const std::vector<JSCValue*>&)>;

struct Native {
  GWeakRef frame;
  Call call;
};

JSCValue* Called(GPtrArray* arguments, gpointer data) {
  auto* native = static_cast<Native*>(data);
  auto frame =
      glib::Ref<WebKitFrame>::Adopt(static_cast<WebKitFrame*>(g_weak_ref_get(&native->frame)));
  std::vector<JSCValue*> list;
  for (guint i = 0; i < arguments->len; ++i) {
    list.push_back(static_cast<JSCValue*>(g_ptr_array_index(arguments, i)));
  }
  if (frame && native->call) native->call(frame.get(), list);
  return nullptr;
}

void Forget(gpointer data) {
  auto* native = static_cast<Native*>(data);
  g_weak_ref_clear(&native->frame);
  delete native;
}

glib::Ref<JSCValue> NewNative(JSCContext* context, WebKitFrame* frame, Call call) {
  auto* native = new Native{{}, std::move(call)};
  g_weak_ref_init(&native->frame, frame);
  return glib::Ref<JSCValue>::Adopt(jsc_value_new_function_variadic(
      context, nullptr, G_CALLBACK(&Called), native, &Forget, G_TYPE_NONE));
}

std::string TextAt(const std::vector<JSCValue*>& arguments, size_t index) {
  if (index >= arguments.size()) return {};
  glib::UniquePtr<char> text(jsc_value_to_string(arguments[index]));
  return text ? std::string(text.get()) : std::string();
}

int NumberAt(const std::vector<JSCValue*>& arguments, size_t index) {
  return index < arguments.size() ? jsc_value_to_int32(arguments[index]) : 0;
}

// A native function that calls `event` with the frame alone.
Call FrameOnly(std::function<void(WebKitFrame*)> event) {
  return [event = std::move(event)](WebKitFrame* frame, const std::vector<JSCValue*>&) {
    if (event) event(frame);
  };
}

}  // namespace

void WatchDocument(WebKitFrame* frame, DocumentWatch watch) {
  auto context = glib::Ref<JSCContext>::Adopt(
      webkit_frame_get_js_context_for_script_world(frame, IsolatedWorld()));
  if (!context) return;
  glib::Ref<JSCValue> left = NewNative(context.get(), frame, FrameOnly(std::move(watch.left)));
  glib::Ref<JSCValue> returned =
      NewNative(context.get(), frame, FrameOnly(std::move(watch.returned)));
  glib::Ref<JSCValue> error = NewNative(
      context.get(), frame,
      [event = std::move(watch.error)](WebKitFrame* f, const std::vector<JSCValue*>& arguments) {
        if (event) {
          event(f, {TextAt(arguments, 0), TextAt(arguments, 1), NumberAt(arguments, 2),
                    NumberAt(arguments, 3)});
        }
      });
  glib::Ref<JSCException> earlier = TakeException(context.get());
  auto install = glib::Ref<JSCValue>::Adopt(jsc_context_evaluate_with_source_uri(
      context.get(), kWatchSource, -1, "orvalt:document-events", 1));
  CallFunction(install.get(), {left.get(), returned.get(), error.get()});
  TakeException(context.get());
  if (earlier) jsc_context_throw_exception(context.get(), earlier.get());
}

}  // namespace cef_page
