/*
 * Asks the demo site for /basic-auth/ pages, where the path itself names the user and password
 * that will be accepted, and checks who gets in. BasicCredentials turns a "user:password" pair
 * into the header value, and the table is run over both http and https. A refusal must carry the
 * challenge with the realm, and a success must not.
 */
#include "tools/demo_site/basic_auth.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/demo_site.h"
#include "tests/support/http_client.h"

namespace {

using testing_support::Fetch;
using testing_support::HttpReply;
using testing_support::RunningDemoSite;

// The pair must already be joined by a colon. The returned string copies the encoded text before
// g_autofree releases it.
std::string BasicCredentials(const std::string& user_and_password) {
  g_autofree char* encoded = g_base64_encode(
      reinterpret_cast<const guchar*>(user_and_password.data()), user_and_password.size());
  return std::string("Basic ") + encoded;
}

struct AuthCase {
  const char* credentials;  // "user:password", or null for none
  guint status;
};

// The refused rows each miss in one way: a wrong password, the wrong case in either half, one
// extra character, or both halves empty.
constexpr AuthCase kCases[] = {
    {nullptr, 401},     {"GX:plorum", 200},  {"GX:wrong", 401}, {"gx:plorum", 401},
    {"GX:PLORUM", 401}, {"GX:plorum2", 401}, {":", 401},
};

TEST(DemoSiteBasicAuth, AcceptsOnlyTheUserAndPasswordOfThePath) {
  const auto site = RunningDemoSite();
  for (const std::string& origin : {site.http, site.https}) {
    for (const AuthCase& row : kCases) {
      SCOPED_TRACE(origin + " with " + (row.credentials ? row.credentials : "no credentials"));
      testing_support::HttpRequest request("GET", origin + "/basic-auth/GX/plorum");
      // A null row sends no Authorization header at all, which is different from sending an empty
      // pair.
      if (row.credentials) request.headers = {{"Authorization", BasicCredentials(row.credentials)}};
      const HttpReply reply = Fetch(request, site.certificate);
      EXPECT_EQ(reply.status, row.status) << reply.error;
      if (row.status == 401) {
        EXPECT_EQ(reply.Header("WWW-Authenticate"),
                  std::string("Basic realm=\"") + demo_site::kBasicAuthRealm + "\"");
      } else {
        EXPECT_EQ(reply.Header("WWW-Authenticate"), "");
        EXPECT_NE(reply.body.find("You are signed in as GX."), std::string::npos);
        EXPECT_NE(reply.body.find("<title>Signed in"), std::string::npos);
      }
    }
  }
}

TEST(DemoSiteBasicAuth, OtherUsersInThePathNeedTheirOwnPassword) {
  const auto site = RunningDemoSite();
  // The path is percent-encoded but the credentials are not: "a%3Cb" has to match "a<b" and
  // "p%20w" has to match "p w".
  testing_support::HttpRequest request("GET", site.https + "/basic-auth/a%3Cb/p%20w");
  request.headers = {{"Authorization", BasicCredentials("a<b:p w")}};
  const HttpReply reply = Fetch(request, site.certificate);
  EXPECT_EQ(reply.status, 200u);
  EXPECT_NE(reply.body.find("signed in as a&lt;b."), std::string::npos) << "the name is escaped";
  // This pair opens its own path in the test above, so the refusal shows that the path decides.
  request.headers = {{"Authorization", BasicCredentials("GX:plorum")}};
  EXPECT_EQ(Fetch(request, site.certificate).status, 401u);
}

}  // namespace
