// CEF_PreferenceManagerClass: the empty base of wrappers of objects that hold preferences.
// CEF_RequestContextClass: wraps a browser's request context, through which the program clears
// stored HTTP credentials and removes custom-scheme handler factories. Any thread may call it;
// each call holds the wrapper's lock.
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/core/completed_callback.h"
#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_request_context.h"

class CEF_PreferenceManagerClass : public CEF_WrappedObjectClass {
 public:
  // Holds nothing of its own: refuses every object, and its Kill does nothing.
  std::uint8_t Init(void* address) override;
  using CEF_WrappedObjectClass::Kill;
  void Kill(std::uint8_t leaveReferences) override;
};

class CEF_RequestContextClass
    : public CEF_WrappedTableClass<cef_request_context_t, "CEF_RequestContextClass",
                                   CEF_PreferenceManagerClass> {
 public:
  std::uint8_t Init(void* address) override;

  // Registers no factory for the scheme (ANSI, trailing spaces kept) and domain (none when
  // blank), which removes an earlier one: CEF's answer.
  int unregister_scheme_handler_factory(std::string_view scheme, std::string_view domain);
  // CEF takes a reference to the callback and calls it when the credentials are gone; nothing
  // of the callback is touched when this wrapper holds no context.
  void clear_http_auth_credentials(CEF_CompletedCallbackClass& callback);

  CEF_WRAPPED_CALL(has_preference, has_preference)
  CEF_WRAPPED_CALL(get_preference, get_preference)
  CEF_WRAPPED_CALL(get_all_preferences, get_all_preferences)
  CEF_WRAPPED_CALL(can_set_preference, can_set_preference)
  CEF_WRAPPED_CALL(set_preference, set_preference)
  CEF_WRAPPED_CALL(is_same, is_same)
  CEF_WRAPPED_CALL(is_sharing_with, is_sharing_with)
  CEF_WRAPPED_CALL(is_global, is_global)
  CEF_WRAPPED_CALL(get_handler, get_handler)
  CEF_WRAPPED_CALL(get_cache_path, get_cache_path)
  CEF_WRAPPED_CALL(get_cookie_manager, get_cookie_manager)
  CEF_WRAPPED_CALL(register_scheme_handler_factory, register_scheme_handler_factory)
  CEF_WRAPPED_CALL(clear_scheme_handler_factories, clear_scheme_handler_factories)
  CEF_WRAPPED_CALL(clear_certificate_exceptions, clear_certificate_exceptions)
  CEF_WRAPPED_CALL(close_all_connections, close_all_connections)
  CEF_WRAPPED_CALL(resolve_host, resolve_host)
  CEF_WRAPPED_CALL(get_media_router, get_media_router)
  CEF_WRAPPED_CALL(get_website_setting, get_website_setting)
  CEF_WRAPPED_CALL(set_website_setting, set_website_setting)
  CEF_WRAPPED_CALL(get_content_setting, get_content_setting)
  CEF_WRAPPED_CALL(set_content_setting, set_content_setting)
  CEF_WRAPPED_CALL(set_color_scheme, set_color_scheme)
  CEF_WRAPPED_CALL(get_color_scheme_mode, get_color_scheme_mode)
  CEF_WRAPPED_CALL(get_color_scheme_color, get_color_scheme_color)
  CEF_WRAPPED_CALL(get_color_scheme_variant, get_color_scheme_variant)
};
