/*
 * Provides the one request context of the process as a cef_request_context_t table. The object has
 * no state of its own: entries that do real work reach the current web context on the GUI thread
 * or the process-wide scheme table, and many others give fixed answers. GlobalRequestContext
 * creates the object on first use and hands out references to it. Completion callbacks are posted
 * to the GUI thread, not called from inside the entry.
 */
#include "platform/cef/webkit/request_context.h"

#include <string>
#include <utility>

#include "platform/cef/table_fill.h"
#include "platform/cef/include/cef_scheme.h"
#include "platform/cef/webkit/sign_in.h"
#include "platform/cef/webkit/text.h"
#include "platform/cef/webkit/web_context.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

class RequestContext : public cef_impl::CountedObject<cef_request_context_t, RequestContext> {
 public:
  RequestContext();
};

// Tells `callback` (may be NULL) that the work is done, from the GUI thread's loop.
void CompleteLater(cef_completion_callback_t* callback) {
  // Takes over the caller's reference at once, so it is released even when on_complete is not set
  // or the post is refused.
  auto held = cef_impl::Ref<cef_completion_callback_t>::Adopt(callback);
  if (!held) return;
  gui::PostToGuiThread([held] {
    if (held.get()->on_complete != nullptr) held.get()->on_complete(held.get());
  });
}

// Releases one reference: the temporary Ref adopts the object and dies at the end of the
// statement. It serves entries that were handed an object they do not use.
template <typename T>
void Drop(T* object) {
  cef_impl::Ref<T>::Adopt(object);
}

struct RequestContextEntries {
  // The preference entries agree with each other: nothing exists, nothing can be set, and
  // set_preference fails with a text.
  static int CEF_CALLBACK has_preference(cef_request_context_t*, const cef_string_t*) {
    return 0;
  }
  static cef_value_t* CEF_CALLBACK get_preference(cef_request_context_t*, const cef_string_t*) {
    return nullptr;
  }
  static cef_dictionary_value_t* CEF_CALLBACK get_all_preferences(cef_request_context_t*, int) {
    return nullptr;
  }
  static int CEF_CALLBACK can_set_preference(cef_request_context_t*, const cef_string_t*) {
    return 0;
  }
  static int CEF_CALLBACK set_preference(cef_request_context_t*, const cef_string_t*,
                                         cef_value_t* value, cef_string_t* error) {
    Drop(value);
    // The caller may pass no place for the error text; the call then still fails with 0.
    if (error != nullptr) {
      const std::u16string text = u"preferences are not kept";
      // The last argument asks for a copy, needed because text is gone when this block ends.
      cef_string_utf16_set(text.data(), text.size(), error, 1);
    }
    return 0;
  }
  static int CEF_CALLBACK is_same(cef_request_context_t* self, cef_request_context_t* other) {
    // Tests what kind of object each one is, not its address: two contexts of this class count as
    // the same, as both would stand for the one current web context.
    return RequestContext::Ours(self) != nullptr && RequestContext::Ours(other) != nullptr;
  }
  static int CEF_CALLBACK is_sharing_with(cef_request_context_t* self,
                                          cef_request_context_t* other) {
    return is_same(self, other);
  }
  // Holds for every caller, since the only context this code creates is the global one.
  static int CEF_CALLBACK is_global(cef_request_context_t*) { return 1; }
  static cef_request_context_handler_t* CEF_CALLBACK get_handler(cef_request_context_t*) {
    return nullptr;
  }
  static cef_string_userfree_t CEF_CALLBACK get_cache_path(cef_request_context_t*) {
    std::string path;
    // The web context is looked at on the GUI thread, where it is also set. The lambda writes to a
    // local by reference, so this relies on CallOnGuiThread returning only after it has run. With
    // no current context the path stays empty.
    gui::CallOnGuiThread([&] {
      if (WebContext* context = CurrentWebContext()) path = context->options().cache_path;
    });
    // Ownership passes to the caller, who must free the string with cef_string_userfree_free.
    return cef_impl::NewUserFree(Utf16(path.c_str()));
  }
  static cef_cookie_manager_t* CEF_CALLBACK get_cookie_manager(cef_request_context_t*,
                                                               cef_completion_callback_t* callback) {
    // The reference is released without calling the callback, and the null result says that there
    // is no cookie manager.
    Drop(callback);
    return nullptr;
  }
  // The process's table: the same as cef_register_scheme_handler_factory's.
  static int CEF_CALLBACK register_scheme_handler_factory(cef_request_context_t*,
                                                          const cef_string_t* scheme_name,
                                                          const cef_string_t* domain_name,
                                                          cef_scheme_handler_factory_t* factory) {
    // The factory's reference travels on with the call, so it must not be dropped here as well.
    return cef_register_scheme_handler_factory(scheme_name, domain_name, factory);
  }
  static int CEF_CALLBACK clear_scheme_handler_factories(cef_request_context_t*) {
    return cef_clear_scheme_handler_factories();
  }
  // WebKit's certificate exceptions cannot be taken back; there is nothing else to clear.
  static void CEF_CALLBACK clear_certificate_exceptions(cef_request_context_t*,
                                                        cef_completion_callback_t* callback) {
    CompleteLater(callback);
  }
  static void CEF_CALLBACK clear_http_auth_credentials(cef_request_context_t*,
                                                       cef_completion_callback_t* callback) {
    // Held by a Ref because the callback has to outlive this call: first in the posted lambda,
    // then in the one given to RenewWebContext.
    auto held = cef_impl::Ref<cef_completion_callback_t>::Adopt(callback);
    const bool posted = gui::PostToGuiThread([held] {
      // The remembered credentials go before the context is renewed, so the new one does not start
      // while they are still kept.
      ForgetSentCredentials();
      // CompleteLater adopts what it is given, so it gets a new reference of its own; held
      // releases the original when the lambdas go.
      RenewWebContext([held] { CompleteLater(held.NewReference()); });
    });
    if (!posted) CompleteLater(held.NewReference());
  }
  static void CEF_CALLBACK close_all_connections(cef_request_context_t*,
                                                 cef_completion_callback_t* callback) {
    CompleteLater(callback);
  }
  static void CEF_CALLBACK resolve_host(cef_request_context_t*, const cef_string_t*,
                                        cef_resolve_callback_t* callback) {
    Drop(callback);
  }
  static cef_media_router_t* CEF_CALLBACK get_media_router(cef_request_context_t*,
                                                           cef_completion_callback_t* callback) {
    Drop(callback);
    return nullptr;
  }
  static cef_value_t* CEF_CALLBACK get_website_setting(cef_request_context_t*, const cef_string_t*,
                                                       const cef_string_t*,
                                                       cef_content_setting_types_t) {
    return nullptr;
  }
  static void CEF_CALLBACK set_website_setting(cef_request_context_t*, const cef_string_t*,
                                               const cef_string_t*, cef_content_setting_types_t,
                                               cef_value_t* value) {
    // The setting is not stored, but the reference to the value was passed in and has to be
    // released.
    Drop(value);
  }
  static cef_content_setting_values_t CEF_CALLBACK get_content_setting(
      cef_request_context_t*, const cef_string_t*, const cef_string_t*,
      cef_content_setting_types_t) {
    return 0;
  }
  // Ignored: get_content_setting goes on answering 0 whatever was set.
  static void CEF_CALLBACK set_content_setting(cef_request_context_t*, const cef_string_t*,
                                               const cef_string_t*, cef_content_setting_types_t,
                                               cef_content_setting_values_t) {}
  // Ignored: the getters below return fixed values, the system variant and colour 0, whatever was
  // set.
  static void CEF_CALLBACK set_color_scheme(cef_request_context_t*, cef_color_variant_t,
                                            cef_color_t) {}
  static cef_color_variant_t CEF_CALLBACK get_color_scheme_mode(cef_request_context_t*) {
    return CEF_COLOR_VARIANT_SYSTEM;
  }
  static cef_color_t CEF_CALLBACK get_color_scheme_color(cef_request_context_t*) { return 0; }
  static cef_color_variant_t CEF_CALLBACK get_color_scheme_variant(cef_request_context_t*) {
    return CEF_COLOR_VARIANT_SYSTEM;
  }
};

// Defined after the entries because filling the table needs their complete type, while is_same in
// turn needs RequestContext declared before it.
RequestContext::RequestContext() {
  CEF_FILL_TABLE(*table(), RequestContextEntries, _cef_request_context_t,
                 CEF_REQUEST_CONTEXT_MEMBERS);
}

}  // namespace

cef_impl::Ref<cef_request_context_t> GlobalRequestContext() {
  // Kept for the life of the process.
  static cef_request_context_t* const global = (new RequestContext())->Leak();
  // The leaked first reference is never given back, so callers can release theirs without
  // destroying the object. Share adds one reference for each call, and the static's initialisation
  // runs once even when two threads come here first together.
  return cef_impl::Ref<cef_request_context_t>::Share(global);
}

}  // namespace cef_webkit
