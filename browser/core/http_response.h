// CEF_ResponseClass: wraps the response to one request: status, MIME type, headers. Used on
// CEF's threads inside resource callbacks; each call holds the wrapper's lock.
#pragma once

#include <cstdint>

#include "browser/core/wrapped_table.h"
#include "platform/cef/include/cef_response.h"

class CEF_ResponseClass : public CEF_WrappedTableClass<cef_response_t, "CEF_ResponseClass"> {
 public:
  std::uint8_t Init(void* address) override;

  // The MIME type converted by the object's own encoding.
  void set_mimeType(const Corvex& mimeType);
  CEF_WRAPPED_CALL(set_status, set_status)
  CEF_WRAPPED_CALL(get_status, get_status)

  CEF_WRAPPED_CALL(is_read_only, is_read_only)
  CEF_WRAPPED_CALL(get_error, get_error)
  CEF_WRAPPED_CALL(set_error, set_error)
  CEF_WRAPPED_CALL(get_status_text, get_status_text)
  CEF_WRAPPED_CALL(set_status_text, set_status_text)
  CEF_WRAPPED_CALL(get_mime_type, get_mime_type)
  CEF_WRAPPED_CALL(get_charset, get_charset)
  CEF_WRAPPED_CALL(set_charset, set_charset)
  CEF_WRAPPED_CALL(get_header_by_name, get_header_by_name)
  CEF_WRAPPED_CALL(set_header_by_name, set_header_by_name)
  CEF_WRAPPED_CALL(get_header_map, get_header_map)
  CEF_WRAPPED_CALL(set_header_map, set_header_map)
  CEF_WRAPPED_CALL(get_url, get_url)
  CEF_WRAPPED_CALL(set_url, set_url)
};
