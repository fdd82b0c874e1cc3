/*
 * Builds a GError for each row of a table of WebKit, GIO, resolver and TLS errors and checks the
 * cef_errorcode_t that ErrorCodeOf gives for it.
 */
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include "platform/cef/webkit/load_errors.h"

namespace {

struct ErrorCase {
  GQuark domain;
  int code;
  cef_errorcode_t expected;
};

TEST(LoadErrors, AreTheErrorNumbersOfTheApi) {
  // A cancelled load and one interrupted by a policy decision share ERR_ABORTED, while a bad
  // certificate is kept apart from a miscellaneous TLS failure.
  const ErrorCase cases[] = {
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, ERR_ABORTED},
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, ERR_UNKNOWN_URL_SCHEME},
      {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE, ERR_ABORTED},
      {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT, ERR_UNSAFE_PORT},
      {G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, ERR_CONNECTION_REFUSED},
      {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, ERR_TIMED_OUT},
      {G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, ERR_NAME_NOT_RESOLVED},
      {G_TLS_ERROR, G_TLS_ERROR_BAD_CERTIFICATE, ERR_CERT_INVALID},
      {G_TLS_ERROR, G_TLS_ERROR_MISC, ERR_SSL_PROTOCOL_ERROR},
      // An error of no known kind is still a failure, never success.
      {G_IO_ERROR, G_IO_ERROR_WOULD_MERGE, ERR_FAILED},
      {g_quark_from_static_string("elsewhere"), 0, ERR_FAILED},
  };
  for (const ErrorCase& c : cases) {
    GError* error = g_error_new_literal(c.domain, c.code, "text");
    EXPECT_EQ(cef_webkit::ErrorCodeOf(error), c.expected)
        << g_quark_to_string(c.domain) << " " << c.code;
    // The error still belongs to the test after the call, so ErrorCodeOf must not free it.
    g_error_free(error);
  }
  // With no error object there is no domain to look at, and the generic failure is expected.
  EXPECT_EQ(cef_webkit::ErrorCodeOf(nullptr), ERR_FAILED);
}

}  // namespace
