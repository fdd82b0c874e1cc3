// HTTP authentication of a view: WebKit's authenticate asks the request handler's
// get_auth_credentials, on our IO thread, with the origin, host, port, realm, scheme and proxy
// flag; the program answers then or later through the auth callback. cont signs in; cancel, a
// callback released without an answer, or a handler that answers 0 answer without a credential,
// which shows the server's refusal page. When WebKit asks again after a refusal and the answer is
// the pair just refused, it is answered without a credential too, so a wrong pair is not sent
// over and over (sign_in_retry.h). GUI thread.
#pragma once

namespace cef_webkit {

class BrowserView;

void ConnectSignInEvents(BrowserView& view);
// The credentials were cleared: a pair may be sent again.
void ForgetSentCredentials();

}  // namespace cef_webkit
