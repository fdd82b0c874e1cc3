// CEF_ResourceHandlerClass: the answer to one request of the control's own schemes ("mem",
// "disk" and its custom scheme), served from memory: status 200 with the body and MIME type the
// control's CallGetCustomResource supplies, or 404 for a request the control refused. CEF calls
// it on the thread that loads the resource, one call at a time. It reaches the control only
// through a weak link, which the control closes before it goes, so a load that outlives the
// control never touches it. Its end is idempotent; it frees itself with CEF's last reference
// (after the body, a cancel or a failed open alike).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "browser/control/control_link.h"
#include "browser/core/built_table.h"
#include "browser/core/request.h"
#include "platform/cef/include/cef_resource_handler.h"
#include "text/corvex.h"

class CEF_ResourceHandlerClass
    : public CEF_BuiltTableClass<CEF_ResourceHandlerClass, cef_resource_handler_t> {
 public:
  explicit CEF_ResourceHandlerClass(std::shared_ptr<ControlLink> control);

  // Prefixes "[ResourceHandlerClass] ".
  void Log(std::string_view text, int force = 0) override;
  // The request is answered with 404 and the control is not asked.
  void Refuse() { Status = 404; }

  // The control's CallGetCustomResource, or 0 when the control no longer serves the scheme.
  virtual std::uint8_t TryGetResource(Corvex& url, CEF_RequestClass& request, Corvex& content,
                                      Corvex& mimeType);
  virtual int Open(cef_request_t* request, int* handleRequest, cef_callback_t* callback);
  virtual void Get_Response_Headers(cef_response_t* response, std::int64_t* length,
                                    cef_string_t* redirectUrl);
  virtual int Read(void* buffer, int wanted, int* read, cef_resource_read_callback_t* callback);
  virtual int Skip(std::int64_t count, std::int64_t* skipped,
                   cef_resource_skip_callback_t* callback);
  virtual void Cancel();
  // The body is over: later reads end at once. Idempotent.
  virtual void Ended();

  std::unique_ptr<Corvex> ContentBuffer;
  std::unique_ptr<Corvex> MimeType;
  std::uint64_t RequestIdentifier = 0;
  std::int64_t lBufferPos = 0;
  std::int32_t Status = 200;

 private:
  std::int64_t Left() const;

  std::shared_ptr<ControlLink> control_;
  std::atomic<bool> ended_{false};
};
