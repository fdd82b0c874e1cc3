/*
 * Guards addresses that carry their own user and password, and greets whoever signs in. One
 * parser, CredentialsInPath, serves three callbacks: the filter decides whether a request is
 * challenged, the check compares what the client sent, and the handler builds the page. Nothing is
 * stored between requests, as each callback parses the path again.
 */
#include "tools/demo_site/basic_auth.h"

#include <string>
#include <string_view>

#include "tools/demo_site/responses.h"

namespace demo_site {
namespace {

constexpr std::string_view kPrefix = "/basic-auth/";

struct Credentials {
  std::string user;
  std::string password;
};

// The user and password of a "/basic-auth/<user>/<password>" path (decoded); false for any other.
bool CredentialsInPath(const char* path, Credentials& out) {
  std::string_view rest(path);
  if (rest.substr(0, kPrefix.size()) != kPrefix) return false;
  rest.remove_prefix(kPrefix.size());
  const size_t slash = rest.find('/');
  // Exactly two non-empty parts pass: "ann/pw" gives slash = 3, user "ann" and password "pw",
  // while "ann", "/pw", "ann/" and "ann/pw/x" are refused.
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == rest.size() ||
      rest.find('/', slash + 1) != std::string_view::npos) {
    return false;
  }
  out.user = rest.substr(0, slash);
  out.password = rest.substr(slash + 1);
  return true;
}

// The decoded path of the request, as the handlers get it.
std::string DecodedPath(SoupServerMessage* message) {
  g_autofree char* path =
      g_uri_unescape_string(g_uri_get_path(soup_server_message_get_uri(message)), nullptr);
  // A malformed escape makes g_uri_unescape_string return null; the empty string then fails the
  // prefix test, so no credentials are found.
  return path != nullptr ? path : "";
}

gboolean NeedsCredentials(SoupAuthDomain*, SoupServerMessage* message, gpointer) {
  Credentials wanted;
  return CredentialsInPath(DecodedPath(message).c_str(), wanted);
}

gboolean CheckCredentials(SoupAuthDomain*, SoupServerMessage* message, const char* user,
                          const char* password, gpointer) {
  Credentials wanted;
  return CredentialsInPath(DecodedPath(message).c_str(), wanted) && wanted.user == user &&
         wanted.password == password;
}

// Reached only with the right credentials: the auth domain answers every other request.
void ServeSignedIn(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                   gpointer) {
  Credentials signed_in;
  // The filter lets a path such as "/basic-auth/ann" through without a challenge, and it ends here
  // as not found.
  if (!CredentialsInPath(path, signed_in)) return RespondNotFound(message);
  if (!IsGetOrHead(message)) return RespondMethodNotAllowed(message, "GET, HEAD");
  // The name comes from the address, so it is escaped before it goes into the HTML.
  g_autofree char* user = g_markup_escape_text(signed_in.user.c_str(), -1);
  Respond(message, SOUP_STATUS_OK, kHtmlType,
          FillPlaceholders(ResourceText("signed_in.html"), {{"user", user}}));
}

}  // namespace

void AddBasicAuth(SoupServer* server) {
  g_autoptr(SoupAuthDomain) domain = soup_auth_domain_basic_new("realm", kBasicAuthRealm, nullptr);
  soup_auth_domain_basic_set_auth_callback(domain, CheckCredentials, nullptr, nullptr);
  soup_auth_domain_set_filter(domain, NeedsCredentials, nullptr, nullptr);
  soup_auth_domain_add_path(domain, "/basic-auth");
  soup_server_add_auth_domain(server, domain);
  soup_server_add_handler(server, "/basic-auth", ServeSignedIn, nullptr, nullptr);
}

}  // namespace demo_site
