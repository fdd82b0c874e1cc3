/*
 * Loads the demo site in a real WebKit view under four trust settings and checks that the page
 * appears only when the right certificate is allowed for the right host. Each row has its own web
 * context, since an exception granted in one would otherwise still hold for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/demo_site.h"
#include "tests/support/test_web_view.h"

namespace {

using testing_support::TestWebView;

struct TrustCase {
  const char* what;
  const char* certificate;  // the certificate the context allows, or null
  const char* host;         // for this host
  bool loads;
};

TEST(DemoSiteInWebKit, HttpsLoadsOnlyWhereItsCertificateIsAllowedForItsHost) {
  const auto site = testing_support::RunningDemoSite();
  const TrustCase cases[] = {
      {"the site's certificate for 127.0.0.1", site.certificate.c_str(), "127.0.0.1", true},
      {"nothing allowed", nullptr, nullptr, false},
      {"another certificate for 127.0.0.1", IMPOSTOR_CERTIFICATE, "127.0.0.1", false},
      {"the site's certificate for another host", site.certificate.c_str(), "localhost", false},
  };
  for (const TrustCase& row : cases) {
    SCOPED_TRACE(row.what);
    WebKitWebContext* context = testing_support::NewWebContext();
    if (row.certificate != nullptr) {
      // The assertion inside leaves only this lambda; the row goes on to load the page after it.
      gui::CallOnGuiThread([&] {
        g_autoptr(GError) error = nullptr;
        g_autoptr(GTlsCertificate) certificate =
            g_tls_certificate_new_from_file(row.certificate, &error);
        ASSERT_NE(certificate, nullptr) << error->message;
        webkit_web_context_allow_tls_certificate_for_host(context, certificate, row.host);
      });
    }
    {
      // The inner block destroys the view before the context it uses is released.
      TestWebView view(context);
      const std::string failure = view.Load(site.https + "/");
      if (row.loads) {
        EXPECT_EQ(failure, "");
        EXPECT_EQ(view.Evaluate("document.title"), "Glintra Demo Site");
      } else {
        EXPECT_NE(failure, "");
        // The title is checked as well, to show that the page didn't appear in spite of the
        // reported failure.
        EXPECT_NE(view.Evaluate("document.title"), "Glintra Demo Site");
      }
    }
    testing_support::ReleaseWebContext(context);
  }
}

}  // namespace
