/*
 * Answers one CEF request from a body held in memory. Open fills the buffer and rewinds the
 * position, Get_Response_Headers announces status, type and full length, and Read and Skip then
 * move the shared position forward until Left gives 0. Running out, a failure or Cancel lead to
 * Ended, after which Left stays 0. The callbacks for delayed answers are released at once, since
 * each call is answered before it returns.
 */
#include "browser/control/resource_handler.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "browser/control/cef_class.h"
#include "browser/core/http_response.h"
#include "platform/cef/include/cef_response.h"

namespace {

constexpr std::string_view kNotFound = "404 Not Found";

template <typename Table>
void Drop(Table* counted) {
  // The temporary takes over the reference CEF passed in and gives it up at the end of the
  // statement.
  CefRef<Table>::Adopt(counted);
}

}  // namespace

CEF_ResourceHandlerClass::CEF_ResourceHandlerClass(std::shared_ptr<ControlLink> control)
    : CEF_BuiltTableClass("CEF_RSH"), control_(std::move(control)) {
  Log("constructing CEF_ResourceHandlerClass");
  ContentBuffer = std::make_unique<Corvex>();
  MimeType = std::make_unique<Corvex>();
  cef_resource_handler_t& table = Table_T.table;
  table.open = &Forward<&CEF_ResourceHandlerClass::Open>;
  table.get_response_headers = &Forward<&CEF_ResourceHandlerClass::Get_Response_Headers>;
  table.skip = &Forward<&CEF_ResourceHandlerClass::Skip>;
  table.read = &Forward<&CEF_ResourceHandlerClass::Read>;
  table.cancel = &Forward<&CEF_ResourceHandlerClass::Cancel>;
  // The only reference is the one CEF receives: the handler goes with CEF's last release.
  SetDisposeOnFinalRelease(1);
}

void CEF_ResourceHandlerClass::Log(std::string_view text, int force) {
  if (!Logging(force)) return;
  CEF_BaseRefCountedClass::Log("[ResourceHandlerClass] " + std::string(text), force);
}

std::uint8_t CEF_ResourceHandlerClass::TryGetResource(Corvex& url, CEF_RequestClass& request,
                                                      Corvex& content, Corvex& mimeType) {
  // Stays 0 when With does not run the lambda. The lambda refers to locals, so it must not be kept
  // beyond the call.
  std::uint8_t found = 0;
  const std::string scheme = url.UrlProtocolOnly();
  control_->With(scheme, [&](CEF_Class& control) {
    found = control.CallGetCustomResource(url, request, content, mimeType);
  });
  return found;
}

int CEF_ResourceHandlerClass::Open(cef_request_t* request, int* handleRequest,
                                   cef_callback_t* callback) {
  Log("open ");
  Drop(callback);
  // With 1 here the return value is final: 1 goes on to the headers, 0 cancels the request. It is
  // therefore set before the first early return.
  if (handleRequest != nullptr) *handleRequest = 1;
  CEF_RequestClass wrapped;
  if (wrapped.Init(request) == 0) {
    Drop(request);
    Ended();
    return 0;
  }
  Corvex url;
  wrapped.Get_Url(url);
  wrapped.Get_Identifier(RequestIdentifier);
  if (Status == 404) {
    ContentBuffer->SetValue(kNotFound);
    MimeType->SetValue("text/plain");
    lBufferPos = 0;
    return 1;
  }
  if (TryGetResource(url, wrapped, *ContentBuffer, *MimeType) == 0) {
    Ended();
    return 0;
  }
  lBufferPos = 0;
  return 1;
}

void CEF_ResourceHandlerClass::Get_Response_Headers(cef_response_t* response,
                                                    std::int64_t* length, cef_string_t*) {
  if (Logging()) {
    Log("get response headers " +
        std::to_string(reinterpret_cast<std::uintptr_t>(response)));
  }
  CEF_ResponseClass wrapped;
  if (wrapped.Init(response) == 0) {
    Drop(response);
  } else {
    wrapped.Set_Status(Status);
    wrapped.Set_MimeType(*MimeType);
  }
  if (length != nullptr) *length = ContentBuffer->Len();
}

std::int64_t CEF_ResourceHandlerClass::Left() const {
  return ended_ ? 0 : std::max<std::int64_t>(ContentBuffer->Len() - lBufferPos, 0);
}

int CEF_ResourceHandlerClass::Read(void* buffer, int wanted, int* read,
                                   cef_resource_read_callback_t* callback) {
  Drop(callback);
  if (Logging()) {
    Log("read " + std::to_string(wanted) + "bytes into " +
        std::to_string(reinterpret_cast<std::uintptr_t>(buffer)) +
        " total: " + std::to_string(ContentBuffer->Len()) + " pos: " + std::to_string(lBufferPos));
  }
  // A negative wanted counts as 0. With a body of 10 bytes and wanted 4, successive reads give 4,
  // 4 and 2; the next finds 0 and ends the body.
  const std::int64_t n = std::min<std::int64_t>(std::max(wanted, 0), Left());
  int answer = 0;
  if (n > 0 && buffer != nullptr) {
    std::memcpy(buffer, ContentBuffer->UsedBytes().data() + lBufferPos,
                static_cast<std::size_t>(n));
    lBufferPos += n;
    answer = static_cast<int>(n);
  } else {
    // 0 tells CEF the body is complete, a negative code that the read failed, here for a null
    // buffer with bytes still left.
    answer = n > 0 ? static_cast<int>(ERR_FAILED) : 0;
    Ended();
  }
  if (read != nullptr) *read = answer;
  return answer > 0 ? 1 : 0;
}

int CEF_ResourceHandlerClass::Skip(std::int64_t count, std::int64_t* skipped,
                                   cef_resource_skip_callback_t* callback) {
  Drop(callback);
  Log("skip");
  // A count beyond the end is cut: 20 asked at position 4 of 10 moves 6.
  const std::int64_t n = std::min<std::int64_t>(std::max<std::int64_t>(count, 0), Left());
  if (n > 0) lBufferPos += n;
  if (n <= 0) Ended();
  if (skipped != nullptr) *skipped = n > 0 ? n : static_cast<std::int64_t>(ERR_FAILED);
  return n > 0 ? 1 : 0;
}

void CEF_ResourceHandlerClass::Cancel() { Ended(); }

void CEF_ResourceHandlerClass::Ended() {
  // The exchange lets just the first caller past, so the end is logged once even when both a read
  // and Cancel bring it.
  if (ended_.exchange(true)) return;
  Log("ended");
}
