/*
 * Installs "pagehide" and "pageshow" listeners in the frame's isolated world and leads them to
 * native callbacks. WatchDocument wraps each callback in a script function, evaluates the source
 * to an installer function and calls it with both. The listeners then keep the wrappers alive;
 * when the script engine drops one, Forget frees its native part.
 */
#include "platform/cef/page/document_events.h"

#include "platform/cef/page/isolated_world.h"
#include "platform/cef/page/js_helpers.h"
#include "platform/glib/ref.h"

namespace cef_page {
namespace {

constexpr char kWatchSource[] = R"JS((function (left, returned) {
  addEventListener('pagehide', function (event) { if (event.persisted) left(); });
  addEventListener('pageshow', function (event) { if (event.persisted) returned(); });
}))JS";

using Call = std::function<void(WebKitFrame*)>;

struct Native {
  // Weak, because the script function can outlive the frame; Called then gets null and calls
  // nothing.
  GWeakRef frame;
  Call call;
};

JSCValue* Called(GPtrArray*, gpointer data) {
  auto* native = static_cast<Native*>(data);
  auto frame =
      glib::Ref<WebKitFrame>::Adopt(static_cast<WebKitFrame*>(g_weak_ref_get(&native->frame)));
  if (frame && native->call) native->call(frame.get());
  return nullptr;
}

void Forget(gpointer data) {
  auto* native = static_cast<Native*>(data);
  g_weak_ref_clear(&native->frame);
  delete native;
}

glib::Ref<JSCValue> NewNative(JSCContext* context, WebKitFrame* frame, Call call) {
  auto* native = new Native{{}, std::move(call)};
  // GLib registers the address of the weak reference, so it is set up only once the struct is in
  // its final place on the heap.
  g_weak_ref_init(&native->frame, frame);
  return glib::Ref<JSCValue>::Adopt(jsc_value_new_function_variadic(
      context, nullptr, G_CALLBACK(&Called), native, &Forget, G_TYPE_NONE));
}

}  // namespace

void WatchDocument(WebKitFrame* frame, DocumentWatch watch) {
  auto context = glib::Ref<JSCContext>::Adopt(
      webkit_frame_get_js_context_for_script_world(frame, IsolatedWorld()));
  if (!context) return;
  glib::Ref<JSCValue> left = NewNative(context.get(), frame, std::move(watch.left));
  glib::Ref<JSCValue> returned = NewNative(context.get(), frame, std::move(watch.returned));
  // An exception already pending is set aside and thrown again at the end, so that clearing up
  // after the installation does not swallow it.
  glib::Ref<JSCException> earlier = TakeException(context.get());
  auto install = glib::Ref<JSCValue>::Adopt(jsc_context_evaluate_with_source_uri(
      context.get(), kWatchSource, -1, "orvalt:document-events", 1));
  CallFunction(install.get(), {left.get(), returned.get()});
  TakeException(context.get());
  if (earlier) jsc_context_throw_exception(context.get(), earlier.get());
}

}  // namespace cef_page
