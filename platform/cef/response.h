// The in-process response behind cef_response_create: status, MIME type, charset, headers and
// address. The browser side hands these to resource handlers to fill and to callbacks to read,
// marked read-only where changes must not land. Used by one thread at a time; only the
// reference count is atomic.
#pragma once

#include <string>

#include "platform/cef/header_list.h"
#include "platform/cef/include/cef_response.h"
#include "platform/cef/ref_counted.h"

namespace cef_impl {

class Response : public CountedObject<cef_response_t, Response> {
 public:
  Response();
  void MarkReadOnly() { read_only_ = true; }

 private:
  friend struct ResponseEntries;
  bool read_only_ = false;
  cef_errorcode_t error_ = ERR_NONE;
  int status_ = 0;
  std::u16string status_text_;
  std::u16string mime_type_;
  std::u16string charset_;
  std::u16string url_;
  HeaderList headers_;
};

}  // namespace cef_impl
