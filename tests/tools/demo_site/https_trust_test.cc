/*
 * Checks the demo site's certificate from two sides: whether a client accepts the connection when
 * told to trust that file, another one or the system's store, and which host names the certificate
 * covers.
 */
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/demo_site.h"
#include "tests/support/http_client.h"

namespace {

using testing_support::Fetch;
using testing_support::HttpReply;
using testing_support::RunningDemoSite;

TEST(DemoSiteHttps, TrustedThroughItsOwnCertificateOnly) {
  const auto site = RunningDemoSite();
  const HttpReply trusted = Fetch({"GET", site.https + "/"}, site.certificate);
  EXPECT_EQ(trusted.status, 200u) << trusted.error;

  struct Refusal {
    const char* trust;
    std::string certificate_file;
  };
  for (const Refusal& row : {Refusal{"another certificate", IMPOSTOR_CERTIFICATE},
                             Refusal{"the system's trust store", ""}}) {
    SCOPED_TRACE(row.trust);
    const HttpReply refused = Fetch({"GET", site.https + "/"}, row.certificate_file);
    // Status 0 means that no HTTP answer arrived; tls_refused tells this apart from a site that is
    // merely down.
    EXPECT_EQ(refused.status, 0u);
    EXPECT_TRUE(refused.tls_refused) << refused.error;
    EXPECT_TRUE(refused.body.empty());
  }
}

TEST(DemoSiteHttps, CertificateNamesTheLoopbackHosts) {
  const auto site = RunningDemoSite();
  g_autoptr(GTlsCertificate) certificate =
      g_tls_certificate_new_from_file(site.certificate.c_str(), nullptr);
  ASSERT_NE(certificate, nullptr);
  for (const char* host : {"127.0.0.1", "localhost"}) {
    g_autoptr(GSocketConnectable) identity = g_network_address_new(host, 443);
    // The certificate serves as its own authority here, and the mask keeps only the identity bit,
    // so other verification errors can't change the result.
    EXPECT_EQ(g_tls_certificate_verify(certificate, identity, certificate) &
                  G_TLS_CERTIFICATE_BAD_IDENTITY,
              0)
        << host;
  }
  // A foreign name must set the bit, or the two checks above would prove nothing.
  g_autoptr(GSocketConnectable) other = g_network_address_new("example.org", 443);
  EXPECT_NE(
      g_tls_certificate_verify(certificate, other, certificate) & G_TLS_CERTIFICATE_BAD_IDENTITY,
      0);
}

}  // namespace
