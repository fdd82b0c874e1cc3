// The control's handler interfaces for navigation requests, downloads and resource requests.
#include <string>

#include "browser/control/cef_class_raise.h"
#include "platform/cef/include/cef_resource_request_handler.h"

namespace {

// An event result is pointer-sized, and on 64-bit Windows this keeps only its low 32 bits: 1 stays
// 1, but 0x100000000 becomes 0. It suits numeric answers and must not be used for a result that
// carries a pointer.
std::int32_t AsAnswer(LRESULT result) { return static_cast<std::int32_t>(result); }

}  // namespace

std::int32_t CEF_Class::on_before_browse(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                         CEF_RequestClass& request, int user_gesture,
                                         int is_redirect) {
  Log("IRequestHandler.on_before_browse");
  // The wrappers are passed by address and belong to the caller, so event code that wants the
  // browser, frame or request after this call cannot rely on these pointers.
  return AsAnswer(Raise<CEF_EA_BeforeBrowseEventArgsClass>(kCodeBeforeBrowse, &browser, &frame,
                                                           &request, user_gesture, is_redirect));
}

std::int32_t CEF_Class::on_open_urlfrom_tab(CEF_BrowserClass&, CEF_FrameClass&,
                                            const cef_string_t*, cef_window_open_disposition_t,
                                            int) {
  Log("IRequestHandler.on_open_urlfrom_tab");
  // No event is raised. Zero does not cancel the navigation, and since the adapter looks for the
  // first non-zero answer, it does not decide for other handlers either.
  return 0;
}

std::int32_t CEF_Class::get_auth_credentials(CEF_BrowserClass& browser,
                                             const cef_string_t* origin_url, int isProxy,
                                             const cef_string_t* host, int port,
                                             const cef_string_t* realm,
                                             const cef_string_t* scheme,
                                             CEF_AuthCallbackClass& callback) {
  Log("IRequestHandler.get_auth_credentials");
  // The event's result is returned straight to CEF, so it has to agree with what the event does
  // with the callback: a non-zero result without a later answer leaves the challenge waiting.
  return AsAnswer(Raise<CEF_EA_GetAuthCredentialsEventArgsClass>(
      kCodeGetAuthCredentials, &browser, origin_url, isProxy, host, port, realm, scheme,
      &callback));
}

std::int32_t CEF_Class::on_certificate_error(CEF_BrowserClass& browser,
                                             cef_errorcode_t cert_error,
                                             const cef_string_t* request_url,
                                             cef_sslinfo_t* ssl_info,
                                             CEF_CallbackClass& callback) {
  Log("IRequestHandler.on_certificate_error");
  // The certificate information travels as an untyped pointer and is only borrowed, so the event
  // must read it before returning. The callback can outlive the call only through a reference of
  // its own.
  return AsAnswer(Raise<CEF_EA_CertificateErrorEventArgsClass>(
      kCodeCertificateError, &browser, static_cast<int>(cert_error), request_url,
      static_cast<void*>(ssl_info), &callback));
}

std::int32_t CEF_Class::on_select_client_certificate(CEF_BrowserClass&, int, const cef_string_t*,
                                                     int, std::size_t,
                                                     cef_x509certificate_t* const*,
                                                     cef_select_client_certificate_callback_t*) {
  Log("IRequestHandler.on_select_client_certificate");
  // Zero leaves the choice of certificate to CEF, and so the callback is not used.
  return 0;
}

void CEF_Class::on_render_view_ready(CEF_BrowserClass&) {
  Log("IRequestHandler.on_render_view_ready");
}

void CEF_Class::on_render_process_terminated(CEF_BrowserClass&, cef_termination_status_t status,
                                             int, const cef_string_t*) {
  // Logging is tested first so that the text is not put together when nobody reads it.
  if (Logging()) {
    Log("IRequestHandler.on_render_process_terminated. Termination status = " +
        std::to_string(static_cast<int>(status)));
  }
}

std::int32_t CEF_Class::can_download(CEF_BrowserClass& browser, Corvex& url,
                                     Corvex& request_method) {
  Log("IDownloadHandler.can_download");
  // The result decides whether the download may start: non-zero allows it, zero stops it. The
  // address and method are passed as pointers to the caller's objects, valid for this call.
  return AsAnswer(
      Raise<CEF_EA_CanDownloadEventArgsClass>(kCodeCanDownload, &browser, &url, &request_method));
}

void CEF_Class::on_before_download(CEF_BrowserClass& browser,
                                   CEF_DownloadItemClass& download_item, Corvex& suggested_name,
                                   CEF_BeforeDownloadCallbackClass& callback) {
  Log("IDownloadHandler.on_before_download");
  // CEF allows nothing else to be called on an invalid item, so the event is skipped. The callback
  // then stays unused, and the download is not continued from here.
  if (download_item.is_valid() == 0) return;
  Raise<CEF_EA_BeforeDownloadEventArgsClass>(kCodeBeforeDownload, &browser, &download_item,
                                             suggested_name, &callback);
}

void CEF_Class::on_download_updated(CEF_BrowserClass& browser,
                                    CEF_DownloadItemClass& download_item,
                                    CEF_DownloadItemCallbackClass& callback) {
  Log("IDownloadHandler.on_download_updated");
  // The same guard as before a download, needed on each update because validity is a matter of the
  // item passed in this call.
  if (download_item.is_valid() == 0) return;
  Raise<CEF_EA_DownloadUpdatedEventArgsClass>(kCodeDownloadUpdated, &browser, &download_item,
                                              &callback);
}

CefRef<cef_cookie_access_filter_t> CEF_Class::get_cookie_access_filter(CEF_BrowserClass&,
                                                                       CEF_FrameClass&,
                                                                       CEF_RequestClass&) {
  // An empty reference means no filter, so CEF handles the request's cookies without asking the
  // control.
  return {};
}

// Continued by the event (asynchronously for CEF); a request whose event did not run goes on
// at once, since nobody would continue it.
std::int32_t CEF_Class::on_before_resource_load(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                                CEF_RequestClass& request,
                                                CEF_CallbackClass& callback) {
  Log("IResourceRequestHandler.on_before_resource_load");
  // Built by hand instead of through Raise, because the answer depends on whether the event ran
  // and not on the result it gave.
  auto arguments = std::make_unique<CEF_EA_BeforeResourceLoadEventArgsClass>();
  arguments->Init(&browser, &frame, &request, &callback);
  Log("IResourceRequestHandler. before invoke");
  // Ownership of the arguments passes to Invoke with release, so they must not be touched
  // afterwards, whatever it returns.
  const bool delivered = Invoke(kCodeBeforeResourceLoad, arguments.release());
  if (!delivered) return RV_CONTINUE;
  Log("IResourceRequestHandler. after invoke");
  // From here the request waits for the callback. The event must continue or cancel it, at once or
  // later, or the resource never loads.
  return RV_CONTINUE_ASYNC;
}

CefRef<cef_resource_handler_t> CEF_Class::get_resource_handler(CEF_BrowserClass& browser,
                                                               CEF_FrameClass& frame,
                                                               CEF_RequestClass& request) {
  Log("IResourceRequestHandler.get_resource_handler");
  const LRESULT handler =
      Raise<CEF_EA_GetResourceHandlerEventArgsClass>(kCodeGetResourceHandler, &browser, &frame,
                                                     &request);
  // The event's result is a pointer, so it is used at full width and not through AsAnswer, which
  // would cut it on 64-bit. Adopt takes over a reference without adding one: the event must return
  // a handler already counted for this purpose. Zero gives an empty reference, and CEF loads the
  // resource itself.
  return CefRef<cef_resource_handler_t>::Adopt(reinterpret_cast<cef_resource_handler_t*>(handler));
}

void CEF_Class::on_resource_redirect(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                     CEF_RequestClass& request, CEF_ResponseClass& response,
                                     cef_string_t* new_url) {
  Log("IResourceRequestHandler.on_resource_redirect");
  // The new address is passed as CEF's own string and nothing is copied back afterwards, so a
  // changed target has to be written through this pointer during the event.
  Raise<CEF_EA_ResourceRedirectEventArgsClass>(kCodeResourceRedirect, &browser, &frame, &request,
                                               &response, new_url);
}

std::int32_t CEF_Class::on_resource_response(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                             CEF_RequestClass& request,
                                             CEF_ResponseClass& response) {
  Log("on_resource_response.");
  // Zero lets the response go on as it is. Non-zero tells CEF that the request was changed and is
  // to be redirected or retried, so an event that only looks must give 0.
  return AsAnswer(Raise<CEF_EA_ResourceResponseEventArgsClass>(kCodeResourceResponse, &browser,
                                                               &frame, &request, &response));
}

void CEF_Class::on_resource_load_complete(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                          CEF_RequestClass& request, CEF_ResponseClass& response,
                                          cef_urlrequest_status_t status,
                                          std::int64_t received_content_length) {
  Log("on resource load complete");
  // The length stays 64 bits wide, so a body of 3,000,000,000 bytes is reported in full where a
  // 32-bit integer would turn negative. The status becomes a plain int for the arguments.
  Raise<CEF_EA_ResourceLoadCompleteEventArgsClass>(kCodeResourceLoadComplete, &browser, &frame,
                                                   &request, &response, static_cast<int>(status),
                                                   received_content_length);
}

void CEF_Class::on_protocol_execution(CEF_BrowserClass& browser, CEF_FrameClass& frame,
                                      CEF_RequestClass& request, int* allow_os_execution) {
  Log("IResourceRequestHandler.on_protocol_execution");
  const LRESULT allow = Raise<CEF_EA_ProtocolExecutionEventArgsClass>(
      kCodeProtocolExecution, &browser, &frame, &request);
  // The event is raised even when CEF gave no place for the answer; only the write depends on the
  // pointer. When there is one, the event's result replaces the value it held, so 0 keeps the
  // system from opening the address.
  if (allow_os_execution != nullptr) *allow_os_execution = static_cast<int>(allow);
}
