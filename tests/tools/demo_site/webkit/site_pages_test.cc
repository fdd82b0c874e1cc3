/*
 * Opens two demo pages in WebKit and drives them with scripts, checking what the page itself then
 * shows. The site and one web context that accepts its certificate are set up once and shared by
 * the tests, while each test makes its own view. The form test runs as one sequence, ending with a
 * submit that replaces the page.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/demo_site.h"
#include "tests/support/test_web_view.h"

namespace {

using testing_support::TestWebView;

// A browser that trusts the demo site, as the program's browser does.
class DemoSitePagesInWebKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    site_ = testing_support::RunningDemoSite();
    context_ = testing_support::NewWebContext();
    // The lambda needs no captures because the site and the context are static members.
    gui::CallOnGuiThread([] {
      g_autoptr(GTlsCertificate) certificate =
          g_tls_certificate_new_from_file(site_.certificate.c_str(), nullptr);
      webkit_web_context_allow_tls_certificate_for_host(context_, certificate, "127.0.0.1");
    });
  }
  static void TearDownTestSuite() { testing_support::ReleaseWebContext(context_); }

  static inline demo_site::SiteState site_;
  static inline WebKitWebContext* context_ = nullptr;
};

TEST_F(DemoSitePagesInWebKit, SupportFormShowsTheEventsItIsSent) {
  TestWebView view(context_);
  ASSERT_EQ(view.Load(site_.https + "/supportform"), "");
  EXPECT_GT(std::stoi(view.Evaluate("String(document.documentElement.outerHTML.length)")), 16384);
  EXPECT_EQ(view.Evaluate("document.getElementById('SPR__YourName').className"),
            "spr-field spr-required");
  EXPECT_EQ(view.Evaluate("document.getElementById('SPR__YourName').value"), "Jane Citizen");

  // This is the expression, not its value: it is evaluated again after each event to read the
  // newest entry.
  const char* last = "document.getElementById('SPR__LastEvent').textContent";
  view.Evaluate("document.querySelector('#SPR__YourName').dispatchEvent(new Event('glintra'))");
  EXPECT_EQ(view.Evaluate(last), "glintra on #SPR__YourName (Event, from a script): no data");
  view.Evaluate("document.querySelector('#SPR__Subject').dispatchEvent(new Event('change'))");
  EXPECT_EQ(view.Evaluate(last), "change on #SPR__Subject (Event, from a script): no data");

  // Setting the value from a script fires no input or change event, so the next entry comes from
  // the click.
  view.Evaluate("document.querySelector('#SPR__YourName').value = 'Ann \"Q\" Lee'");
  view.Evaluate("document.querySelector('#SPR__Hello').click()");
  EXPECT_EQ(view.Evaluate("document.getElementById('SPR__Greeting').textContent"),
            "Hello, Ann \"Q\" Lee!");
  const std::string click =
      view.Evaluate(last);  // a MouseEvent or, in newer engines, a PointerEvent
  // The start and the end are checked apart, because the text between them is "Mouse" or "Pointer"
  // depending on the engine.
  EXPECT_EQ(click.rfind("click on #SPR__Hello (", 0), 0u) << click;
  EXPECT_NE(click.find("Event, from a script): button 0 at 0,0"), std::string::npos) << click;
  EXPECT_TRUE(view.SavePicture("output/supportform.png"));

  view.Evaluate("document.getElementById('SPR__Submit').click()");
  // Submitting loads a new document, so the test waits until the root element is that of the XML
  // echo.
  ASSERT_TRUE(view.WaitFor("document.documentElement.nodeName === 'GetVersions'"));
  const std::string body = view.Evaluate("document.getElementsByTagName('Body')[0].textContent");
  // Form encoding writes a blank as + and a quote as %22, and fields left empty are still sent.
  EXPECT_EQ(body.rfind("YourName=Ann+%22Q%22+Lee&Email=&Company=", 0), 0u) << body;
}

TEST_F(DemoSitePagesInWebKit, MixedTestShowsSecureContentAndBlocksInsecureScript) {
  TestWebView view(context_);
  ASSERT_EQ(view.Load(site_.https + "/docs/glintra3/MixedTest.Htm"), "");
  // An image that failed to load also counts as complete, so the width of 160 is what proves that
  // it arrived.
  ASSERT_TRUE(view.WaitFor("document.getElementById('securePicture').complete"));
  EXPECT_EQ(view.Evaluate("String(document.getElementById('securePicture').naturalWidth)"), "160");
  EXPECT_EQ(view.Evaluate("document.getElementById('insecureScript').textContent"),
            "The script over plain http was blocked.");
  EXPECT_TRUE(view.SavePicture("output/mixed_test.png"));
}

}  // namespace
