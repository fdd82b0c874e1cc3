/*
 * Turns WebKit's authentication signal into a question to the program and brings the answer back.
 * Authenticate, on the GUI thread, stores the request under a fresh id and posts the question to
 * the IO thread, where AskProgram puts it to the client's handler. The answer carries that id back
 * to the GUI thread, where Answer looks the challenge up, lets the retry rule judge the pair and
 * completes the request. Taking the entry out of the map settles a challenge, so whichever comes
 * first, answer or cancellation, wins and the later one finds nothing.
 */
#include "platform/cef/webkit/sign_in.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/cef/include/cef_request_handler.h"
#include "platform/cef/include/cef_thread.h"
#include "platform/cef/webkit/answer_once.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/posted_work.h"
#include "platform/cef/webkit/resource_request_handler.h"
#include "platform/cef/webkit/sign_in_retry.h"
#include "platform/cef/webkit/text.h"
#include "platform/glib/ref.h"
#include "platform/glib/signal_connection.h"
#include "platform/glib/unique_ptr.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

// A challenge waiting for the program's answer. GUI thread only.
struct Challenge {
  // Declared before the signal connection, so the reference outlives it: members are destroyed in
  // reverse order.
  glib::Ref<WebKitAuthenticationRequest> request;
  SignInKey key;
  bool retry = false;
  glib::SignalConnection cancelled;  // WebKit gave the challenge up
};

// Allocated once and not destroyed, so the map stays valid while other statics are torn down at
// exit.
std::map<std::uint64_t, Challenge>& Challenges() {
  static auto* challenges = new std::map<std::uint64_t, Challenge>();
  return *challenges;
}

// One rule serves all views, as its key names no view: a pair refused in one is held back from a
// retry in another.
SignInRetryRule& Rule() {
  static auto* rule = new SignInRetryRule();
  return *rule;
}

struct SchemeName {
  WebKitAuthenticationScheme scheme;
  const char* name;
};

constexpr SchemeName kSchemes[] = {
    {WEBKIT_AUTHENTICATION_SCHEME_HTTP_BASIC, "basic"},
    {WEBKIT_AUTHENTICATION_SCHEME_HTTP_DIGEST, "digest"},
    {WEBKIT_AUTHENTICATION_SCHEME_NTLM, "ntlm"},
    {WEBKIT_AUTHENTICATION_SCHEME_NEGOTIATE, "negotiate"},
    {WEBKIT_AUTHENTICATION_SCHEME_HTML_FORM, "form"},
};

// Certificates are not names and passwords: WebKit's own answer stands for them.
bool AsksForCertificate(WebKitAuthenticationScheme scheme) {
  return scheme == WEBKIT_AUTHENTICATION_SCHEME_CLIENT_CERTIFICATE_REQUESTED ||
         scheme == WEBKIT_AUTHENTICATION_SCHEME_SERVER_TRUST_EVALUATION_REQUESTED ||
         scheme == WEBKIT_AUTHENTICATION_SCHEME_CLIENT_CERTIFICATE_PIN_REQUESTED;
}

std::string NameOf(WebKitAuthenticationScheme scheme) {
  for (const SchemeName& row : kSchemes) {
    if (row.scheme == scheme) return row.name;
  }
  return "";
}

void Answer(std::uint64_t id, const std::optional<Credentials>& given) {
  auto found = Challenges().find(id);
  if (found == Challenges().end()) return;
  // Taken out of the map before WebKit is called, so a second answer for this id finds nothing;
  // the local keeps the request alive until the end.
  Challenge challenge = std::move(found->second);
  Challenges().erase(found);
  challenge.cancelled = {};
  WebKitAuthenticationRequest* request = challenge.request.get();
  if (given) {
    const std::string user = Utf8(given->user);
    const std::string password = Utf8(given->password);
    if (Rule().MaySend(challenge.key, challenge.retry, user, password)) {
      WebKitCredential* credential = webkit_credential_new(
          user.c_str(), password.c_str(), WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
      webkit_authentication_request_authenticate(request, credential);
      webkit_credential_free(credential);
      return;
    }
  }
  // No credential: the server's refusal is shown (WebKit's cancel would fail the load instead).
  webkit_authentication_request_authenticate(request, nullptr);
}

// The id travels in the pointer value itself, so there is nothing to free here.
void ChallengeCancelled(WebKitAuthenticationRequest*, gpointer id) {
  Challenges().erase(reinterpret_cast<std::uintptr_t>(id));
}

struct Asked {
  RequestScope scope;
  std::u16string origin;
  bool proxy = false;
  std::u16string host;
  int port = 0;
  std::u16string realm;
  std::u16string scheme;
};

// Runs on the IO thread. The string structs passed by address live in this frame, so the pointers
// hold for the length of the call only.
void AskProgram(const Asked& asked, cef_impl::Ref<cef_auth_callback_t> callback) {
  const cef_string_t origin = Borrowed(asked.origin);
  const cef_string_t host = Borrowed(asked.host);
  const cef_string_t realm = Borrowed(asked.realm);
  const cef_string_t scheme = Borrowed(asked.scheme);
  const int answering =
      Ask(asked.scope.client.get(), &cef_client_t::get_request_handler,
          &cef_request_handler_t::get_auth_credentials, 0,
          Give<cef_browser_t>{asked.scope.browser.get()}, &origin, asked.proxy ? 1 : 0, &host,
          asked.port, &realm, &scheme, Give<cef_auth_callback_t>{callback.get()});
  if (answering == 0) callback.get()->cancel(callback.get());
}

// Ids start at 1 and are not reused, so a late answer cannot settle another challenge. Called on
// the GUI thread only, hence no lock.
std::uint64_t NextChallenge() {
  static std::uint64_t next = 0;
  return ++next;
}

gboolean Authenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer data) {
  const WebKitAuthenticationScheme scheme = webkit_authentication_request_get_scheme(request);
  if (AsksForCertificate(scheme)) return FALSE;
  BrowserView& view = ViewOf(data);
  Asked asked;
  asked.scope = ScopeOf(view);
  if (WebKitSecurityOrigin* origin = webkit_authentication_request_get_security_origin(request)) {
    glib::UniquePtr<char> text(webkit_security_origin_to_string(origin));
    asked.origin = Utf16(text.get());
    webkit_security_origin_unref(origin);
  }
  SignInKey key;
  key.host = webkit_authentication_request_get_host(request);
  key.port = static_cast<int>(webkit_authentication_request_get_port(request));
  // A null realm leaves the field empty; assigning null to a std::string is undefined.
  if (const char* realm = webkit_authentication_request_get_realm(request)) key.realm = realm;
  key.scheme = NameOf(scheme);
  key.proxy = webkit_authentication_request_is_for_proxy(request) != FALSE;
  asked.proxy = key.proxy;
  asked.host = Utf16(key.host.c_str());
  asked.port = key.port;
  asked.realm = Utf16(key.realm.c_str());
  asked.scheme = Utf16(key.scheme.c_str());

  const std::uint64_t id = NextChallenge();
  Challenge& challenge = Challenges()[id];
  // The reference keeps the request alive after this handler returns, since the program may answer
  // much later.
  challenge.request = glib::Ref<WebKitAuthenticationRequest>::Share(request);
  challenge.key = std::move(key);
  challenge.retry = webkit_authentication_request_is_retry(request) != FALSE;
  challenge.cancelled =
      glib::SignalConnection(request, "cancelled", G_CALLBACK(&ChallengeCancelled),
                             reinterpret_cast<gpointer>(static_cast<std::uintptr_t>(id)));
  auto callback = cef_impl::Ref<cef_auth_callback_t>::Adopt(
      AnswerOnce<cef_auth_callback_t>::Make([id](std::optional<Credentials> given) {
        gui::PostToGuiThread([id, given = std::move(given)] { Answer(id, given); });
      }));
  if (!PostWork(TID_IO, [asked = std::move(asked), callback]() mutable {
        AskProgram(asked, std::move(callback));
      })) {
    // The question was not posted, so the program will not be asked; the challenge is settled at
    // once instead of hanging.
    Answer(id, std::nullopt);
  }
  return TRUE;
}

}  // namespace

void ConnectSignInEvents(BrowserView& view) {
  view.Connect("authenticate", G_CALLBACK(&Authenticate));
}

// Waiting challenges stay in the map, but their answers meet an empty rule, so even a retry may
// send the pair refused before.
void ForgetSentCredentials() {
  win32::CheckThread(gui::GuiThreadChecker());
  Rule().Clear();
}

}  // namespace cef_webkit
