#include "platform/cef/webkit/page_text.h"

#include <memory>
#include <string>

#include "platform/cef/webkit/text.h"
#include "platform/glib/ref.h"
#include "platform/glib/unique_ptr.h"

namespace cef_webkit {
namespace {

// Run in a world of its own, so the page's scripts cannot change what it reads.
constexpr char kTextScript[] =
    "document.documentElement ? document.documentElement.innerText : ''";
constexpr char kTextWorld[] = "orvalt-page-text";

// The source's bytes as text: UTF-8 when they are, else Windows-1252.
std::u16string SourceText(const guchar* data, gsize length) {
  const char* bytes = reinterpret_cast<const char*>(data);
  if (g_utf8_validate(bytes, static_cast<gssize>(length), nullptr)) {
    return cef_impl::FromUtf8(std::string_view(bytes, length));
  }
  gsize written = 0;
  glib::UniquePtr<char> utf8(g_convert(bytes, static_cast<gssize>(length), "UTF-8",
                                       "WINDOWS-1252", nullptr, &written, nullptr));
  return utf8 ? cef_impl::FromUtf8(std::string_view(utf8.get(), written)) : std::u16string();
}

void SourceArrived(GObject* resource, GAsyncResult* result, gpointer data) {
  std::unique_ptr<OnceVisitor> visitor(static_cast<OnceVisitor*>(data));
  gsize length = 0;
  glib::UniquePtr<guchar> bytes(
      webkit_web_resource_get_data_finish(WEBKIT_WEB_RESOURCE(resource), result, &length, nullptr));
  if (bytes) visitor->Visit(SourceText(bytes.get(), length));
}

void TextArrived(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<OnceVisitor> visitor(static_cast<OnceVisitor*>(data));
  auto value = glib::Ref<JSCValue>::Adopt(
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr));
  if (!value || !jsc_value_is_string(value.get())) return;
  glib::UniquePtr<char> text(jsc_value_to_string(value.get()));
  visitor->Visit(Utf16(text.get()));
}

}  // namespace

void OnceVisitor::Visit(std::u16string_view text) {
  cef_impl::Ref<cef_string_visitor_t> visitor = std::move(visitor_);
  if (!visitor || visitor.get()->visit == nullptr) return;
  cef_string_t arg{const_cast<char16_t*>(text.data()), text.size(), nullptr};
  visitor.get()->visit(visitor.get(), &arg);
}

void VisitSource(WebKitWebView* view, cef_impl::Ref<cef_string_visitor_t> visitor) {
  auto once = std::make_unique<OnceVisitor>(std::move(visitor));
  WebKitWebResource* resource = webkit_web_view_get_main_resource(view);
  if (resource == nullptr) return;
  webkit_web_resource_get_data(resource, nullptr, &SourceArrived, once.release());
}

void VisitText(WebKitWebView* view, cef_impl::Ref<cef_string_visitor_t> visitor) {
  auto once = std::make_unique<OnceVisitor>(std::move(visitor));
  webkit_web_view_evaluate_javascript(view, kTextScript, -1, kTextWorld, nullptr, nullptr,
                                      &TextArrived, once.release());
}

}  // namespace cef_webkit
