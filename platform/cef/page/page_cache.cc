/*
 * Tells native callbacks when WebKit puts a document into its page cache and when it brings the
 * document back. WatchPageCache wraps each callback in a script function that owns a Watch, then
 * passes both functions to a small script that adds the listeners. The listeners keep the
 * functions, and with them the callbacks, until the script engine drops them and Forget frees the
 * Watch.
 */
#include "platform/cef/page/page_cache.h"

#include "platform/cef/page/isolated_world.h"
#include "platform/cef/page/js_helpers.h"
#include "platform/glib/ref.h"

namespace cef_page {
namespace {

// Both events also fire for ordinary loads and departures; `persisted` is true only for a kept
// page.
constexpr char kWatchSource[] = R"JS((function (left, returned) {
  addEventListener('pagehide', function (event) { if (event.persisted) left(); });
  addEventListener('pageshow', function (event) { if (event.persisted) returned(); });
}))JS";

struct Watch {
  // Held weakly so that the listener does not keep an ended frame alive; Called then does nothing.
  GWeakRef frame;
  std::function<void(WebKitFrame*)> call;
};

JSCValue* Called(GPtrArray*, gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  auto frame =
      glib::Ref<WebKitFrame>::Adopt(static_cast<WebKitFrame*>(g_weak_ref_get(&watch->frame)));
  if (frame && watch->call) watch->call(frame.get());
  return nullptr;
}

void Forget(gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  g_weak_ref_clear(&watch->frame);
  delete watch;
}

glib::Ref<JSCValue> Native(JSCContext* context, WebKitFrame* frame,
                           std::function<void(WebKitFrame*)> call) {
  auto* watch = new Watch{{}, std::move(call)};
  g_weak_ref_init(&watch->frame, frame);
  return glib::Ref<JSCValue>::Adopt(jsc_value_new_function_variadic(
      context, nullptr, G_CALLBACK(&Called), watch, &Forget, G_TYPE_NONE));
}

}  // namespace

void WatchPageCache(WebKitFrame* frame, PageCacheWatch watch) {
  auto context = glib::Ref<JSCContext>::Adopt(
      webkit_frame_get_js_context_for_script_world(frame, IsolatedWorld()));
  if (!context) return;
  glib::Ref<JSCValue> left = Native(context.get(), frame, std::move(watch.left));
  glib::Ref<JSCValue> returned = Native(context.get(), frame, std::move(watch.returned));
  // An exception already pending is set aside and put back at the end, while one from the
  // installation is dropped.
  glib::Ref<JSCException> earlier = TakeException(context.get());
  auto install = glib::Ref<JSCValue>::Adopt(jsc_context_evaluate_with_source_uri(
      context.get(), kWatchSource, -1, "orvalt:page-cache", 1));
  CallFunction(install.get(), {left.get(), returned.get()});
  TakeException(context.get());
  if (earlier) jsc_context_throw_exception(context.get(), earlier.get());
}

}  // namespace cef_page
