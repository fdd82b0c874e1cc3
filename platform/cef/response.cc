/*
 * Implements the C function table of a response object. The constructor points the table's members
 * at the static functions of ResponseEntries, and a call through the table then recovers the
 * object from the table pointer with Self. Getters read through Self, directly or by way of
 * Answer, while setters go through Writable, which yields null for a read-only object, so a
 * refused write is dropped without a report. A pointer that Self does not resolve gives the
 * getters' defaults: 0, ERR_NONE or NULL.
 */
#include "platform/cef/response.h"

#include "platform/cef/strings.h"
#include "platform/cef/table_fill.h"

namespace cef_impl {
struct ResponseEntries {
  static Response* Self(cef_response_t* t) { return Response::Ours(t); }
  static Response* Writable(cef_response_t* t) {
    Response* self = Self(t);
    return self != nullptr && !self->read_only_ ? self : nullptr;
  }
  // Taking the field as a member pointer lets the four text getters share one null check.
  // NewUserFree turns empty text into NULL, so a caller cannot tell an unset field from an empty
  // one; other text is a fresh copy the caller must free.
  static cef_string_userfree_t Answer(cef_response_t* t, std::u16string Response::*field) {
    Response* self = Self(t);
    return self != nullptr ? NewUserFree(self->*field) : nullptr;
  }
  // The assignment copies the characters, so the caller's record may go away afterwards. A NULL
  // value views as empty text and therefore clears the field.
  static void Store(cef_response_t* t, std::u16string Response::*field,
                    const cef_string_t* value) {
    if (Response* self = Writable(t)) self->*field = View(value);
  }

  static int CEF_CALLBACK is_read_only(cef_response_t* t) {
    return Self(t) != nullptr && Self(t)->read_only_ ? 1 : 0;
  }
  static cef_errorcode_t CEF_CALLBACK get_error(cef_response_t* t) {
    return Self(t) != nullptr ? Self(t)->error_ : ERR_NONE;
  }
  static void CEF_CALLBACK set_error(cef_response_t* t, cef_errorcode_t error) {
    if (Response* self = Writable(t)) self->error_ = error;
  }
  static int CEF_CALLBACK get_status(cef_response_t* t) {
    return Self(t) != nullptr ? Self(t)->status_ : 0;
  }
  static void CEF_CALLBACK set_status(cef_response_t* t, int status) {
    if (Response* self = Writable(t)) self->status_ = status;
  }
  static cef_string_userfree_t CEF_CALLBACK get_status_text(cef_response_t* t) {
    return Answer(t, &Response::status_text_);
  }
  static void CEF_CALLBACK set_status_text(cef_response_t* t, const cef_string_t* text) {
    Store(t, &Response::status_text_, text);
  }
  static cef_string_userfree_t CEF_CALLBACK get_mime_type(cef_response_t* t) {
    return Answer(t, &Response::mime_type_);
  }
  static void CEF_CALLBACK set_mime_type(cef_response_t* t, const cef_string_t* mime_type) {
    Store(t, &Response::mime_type_, mime_type);
  }
  static cef_string_userfree_t CEF_CALLBACK get_charset(cef_response_t* t) {
    return Answer(t, &Response::charset_);
  }
  static void CEF_CALLBACK set_charset(cef_response_t* t, const cef_string_t* charset) {
    Store(t, &Response::charset_, charset);
  }
  static cef_string_userfree_t CEF_CALLBACK get_header_by_name(cef_response_t* t,
                                                               const cef_string_t* name) {
    return Self(t) != nullptr ? FindHeader(Self(t)->headers_, name) : nullptr;
  }
  static void CEF_CALLBACK set_header_by_name(cef_response_t* t, const cef_string_t* name,
                                              const cef_string_t* value, int overwrite) {
    if (Response* self = Writable(t)) SetHeader(self->headers_, name, value, overwrite != 0);
  }
  static void CEF_CALLBACK get_header_map(cef_response_t* t, cef_string_multimap_t map) {
    if (Response* self = Self(t)) AppendHeaders(self->headers_, map);
  }
  // Replaces the whole header list, unlike set_header_by_name, which works on the existing one.
  static void CEF_CALLBACK set_header_map(cef_response_t* t, cef_string_multimap_t map) {
    if (Response* self = Writable(t)) self->headers_ = HeadersFrom(map);
  }
  static cef_string_userfree_t CEF_CALLBACK get_url(cef_response_t* t) {
    return Answer(t, &Response::url_);
  }
  static void CEF_CALLBACK set_url(cef_response_t* t, const cef_string_t* url) {
    Store(t, &Response::url_, url);
  }
};

Response::Response() {
  // The macro assigns by member name, so a member added to CEF_RESPONSE_MEMBERS needs a function
  // of that name in ResponseEntries or this stops compiling.
  CEF_FILL_TABLE(*table(), ResponseEntries, _cef_response_t, CEF_RESPONSE_MEMBERS);
}

}  // namespace cef_impl

extern "C" cef_response_t* cef_response_create(void) {
  return (new cef_impl::Response())->Leak();
}
