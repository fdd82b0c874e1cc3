/*
 * Requests the demo site's fixed pages and files and checks status, type, length and a telling
 * piece of each body. One table covers the plain GET cases over http and https; the other tests
 * look at the attachment header, the permitted methods and the markup of two pages in more detail.
 * Addresses are built from the running site's own origins, so nothing here depends on a fixed
 * port.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/demo_site.h"
#include "tests/support/http_client.h"

namespace {

using testing_support::Fetch;
using testing_support::HttpReply;
using testing_support::RunningDemoSite;

// One GET and its expected answer; body_holds is a piece of text that must occur somewhere in the
// body.
struct PageCase {
  bool https;
  const char* path;
  guint status;
  const char* content_type;
  const char* body_holds;
};

// Paths match exactly: "/supportform" is a page, but with a slash at the end it is a 404.
// "/basic-auth/GX" is a 404 too, and not a 401, because it lacks the password part.
constexpr PageCase kPages[] = {
    {true, "/", 200, "text/html; charset=utf-8", "<title>Glintra Demo Site</title>"},
    {false, "/", 200, "text/html; charset=utf-8", "<title>Glintra Demo Site</title>"},
    {true, "/downloads", 200, "text/html; charset=utf-8",
     "href=\"/ftp/public/GlintraInstall.saf\""},
    {true, "/supportform", 200, "text/html; charset=utf-8", "<form id=\"SPR__Form\""},
    {true, "/docs/glintra3/MixedTest.Htm", 200, "text/html; charset=utf-8",
     "<title>Mixed Content Test"},
    {true, "/docs/glintra3/badge.svg", 200, "image/svg+xml", "<svg"},
    {false, "/docs/glintra3/mixed.js", 200, "text/javascript; charset=utf-8", "insecureScript"},
    {true, "/site.css", 200, "text/css; charset=utf-8", "#SPR__EventLog"},
    {true, "/ftp/public/GlintraReadme.txt", 200, "text/plain; charset=utf-8",
     "Glintra installer notes"},
    {true, "/no/such/page", 404, "text/html; charset=utf-8", "<title>Not found"},
    {true, "/supportform/", 404, "text/html; charset=utf-8", "<title>Not found"},
    {false, "/basic-auth/GX", 404, "text/html; charset=utf-8", "<title>Not found"},
};

std::string Origin(const demo_site::SiteState& site, bool https) {
  return https ? site.https : site.http;
}

TEST(DemoSitePages, AnswerWithStatusTypeAndBody) {
  const auto site = RunningDemoSite();
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(Origin(site, page.https) + page.path);
    const HttpReply reply = Fetch({"GET", Origin(site, page.https) + page.path}, site.certificate);
    EXPECT_EQ(reply.status, page.status) << reply.error;
    EXPECT_EQ(reply.Header("Content-Type"), page.content_type);
    // Compares the header with the bytes that arrived, so a page whose length was taken before its
    // text was filled in would fail here.
    EXPECT_EQ(reply.Header("Content-Length"), std::to_string(reply.body.size()));
    // Only the first 300 bytes are printed on a failure, to keep the log readable.
    EXPECT_NE(reply.body.find(page.body_holds), std::string::npos) << reply.body.substr(0, 300);
    // "{{" opens a placeholder, so none may remain in a page that was sent.
    EXPECT_EQ(reply.body.find("{{"), std::string::npos) << "a placeholder was left";
  }
}

TEST(DemoSitePages, SmallDownloadIsAnAttachment) {
  const auto site = RunningDemoSite();
  const HttpReply reply =
      Fetch({"GET", site.https + "/ftp/public/GlintraReadme.txt"}, site.certificate);
  EXPECT_EQ(reply.Header("Content-Disposition"), "attachment; filename=GlintraReadme.txt");
}

TEST(DemoSitePages, OnlyGetAndHeadAreTaken) {
  const auto site = RunningDemoSite();
  const HttpReply post = Fetch({"POST", site.https + "/", "text/plain", "x"}, site.certificate);
  EXPECT_EQ(post.status, 405u);
  EXPECT_EQ(post.Header("Allow"), "GET, HEAD");

  const HttpReply head = Fetch({"HEAD", site.https + "/supportform"}, site.certificate);
  EXPECT_EQ(head.status, 200u);
  EXPECT_TRUE(head.body.empty());
  const HttpReply get = Fetch({"GET", site.https + "/supportform"}, site.certificate);
  // HEAD must announce the length that GET would send, although its own body is empty.
  EXPECT_EQ(head.Header("Content-Length"), std::to_string(get.body.size()));
}

TEST(DemoSitePages, SupportFormHoldsWhatTheWindowsReadAndDrive) {
  const auto site = RunningDemoSite();
  const std::string page = Fetch({"GET", site.https + "/supportform"}, site.certificate).body;
  EXPECT_GT(page.size(), 16384u) << "longer than the read page values window shows";
  // Each part is matched as literal text, so even a new order of attributes in the page would
  // break this test. The two literals with "Jane Citizen" are joined into one part.
  for (const char* part :
       {"<head>", "</head>", "<body>", "</body>", "method=\"post\" action=\"/GetVersions\"",
        "id=\"SPR__YourName\" name=\"YourName\" class=\"spr-field spr-required\" value=\"Jane "
        "Citizen\"",
        "id=\"SPR__Hello\"", "id=\"SPR__Submit\"", "id=\"SPR__EventLog\"", "dispatchEvent"}) {
    EXPECT_NE(page.find(part), std::string::npos) << part;
  }
}

TEST(DemoSitePages, MixedTestAsksForContentOverBothSchemes) {
  const auto site = RunningDemoSite();
  const std::string page =
      Fetch({"GET", site.https + "/docs/glintra3/MixedTest.Htm"}, site.certificate).body;
  // The same picture is asked for over https and http, so the address up to the path is the only
  // difference between these two checks.
  EXPECT_NE(page.find("src=\"" + site.https + "/docs/glintra3/badge.svg\""), std::string::npos);
  EXPECT_NE(page.find("src=\"" + site.http + "/docs/glintra3/badge.svg\""), std::string::npos);
  EXPECT_NE(page.find("<script src=\"" + site.http + "/docs/glintra3/mixed.js\">"),
            std::string::npos);
  // The frame points at the site's front page over plain http, as the script above does for its
  // file.
  EXPECT_NE(page.find("<iframe id=\"insecureFrame\" src=\"" + site.http + "/\""),
            std::string::npos);
}

}  // namespace
