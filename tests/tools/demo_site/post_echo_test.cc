/*
 * Posts requests to /GetVersions and checks that the XML that comes back reports the method, path,
 * headers, cookies and body unchanged. ReadEcho runs GLib's markup parser over the reply; its
 * callbacks in EchoReader gather text, undo base64 and fill an Echo, which the tests compare with
 * what they sent. HeaderOf then looks up single headers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/demo_site.h"
#include "tests/support/http_client.h"

namespace {

using testing_support::Fetch;
using testing_support::HeaderList;
using testing_support::HttpReply;
using testing_support::RunningDemoSite;

// What the echo says it received, read back with an XML parser.
struct Echo {
  std::string method;
  std::string path;
  HeaderList headers;
  HeaderList cookies;
  std::string body;
  // Counts the Version elements wherever they stand in the reply.
  int versions = 0;
};

// Holds the state between the parser's callbacks: Start resets text and encoding, Text collects,
// and End files the value by element name. It relies on a Name coming before its Value.
struct EchoReader {
  Echo echo;
  std::vector<std::string> open;  // element names from the root
  std::string text;
  bool base64 = false;
  std::string name;  // of the Header or Cookie being read

  static void Start(GMarkupParseContext*, const char* element, const char** names,
                    const char** values, gpointer data, GError**) {
    auto* self = static_cast<EchoReader*>(data);
    self->open.push_back(element);
    self->text.clear();
    // Cleared for each element, so that the encoding of one value isn't applied to the next.
    self->base64 = false;
    for (int i = 0; names[i] != nullptr; ++i) {
      if (g_str_equal(names[i], "encoding") && g_str_equal(values[i], "base64"))
        self->base64 = true;
    }
    if (g_str_equal(element, "Version")) ++self->echo.versions;
  }
  static void Text(GMarkupParseContext*, const char* text, gsize size, gpointer data, GError**) {
    // Appends, so text handed over in several calls is joined.
    static_cast<EchoReader*>(data)->text.append(text, size);
  }
  static void End(GMarkupParseContext*, const char* element, gpointer data, GError**) {
    auto* self = static_cast<EchoReader*>(data);
    std::string value = self->text;
    if (self->base64) {
      gsize size = 0;
      g_autofree guchar* decoded = g_base64_decode(value.c_str(), &size);
      // The size is passed along because decoded bytes may include NUL; "nul\0byte" would
      // otherwise end after three of its 8 bytes.
      value.assign(reinterpret_cast<const char*>(decoded), size);
    }
    // The element being closed is still last in the list, so its parent is the one before it. This
    // is how the Value of a Header is told from that of a Cookie.
    const std::string parent = self->open.size() >= 2 ? self->open[self->open.size() - 2] : "";
    const std::string name = element;
    if (name == "Method") self->echo.method = value;
    if (name == "Path") self->echo.path = value;
    if (name == "Body") self->echo.body = value;
    if (name == "Name") self->name = value;
    if (name == "Value" && parent == "Header") self->echo.headers.emplace_back(self->name, value);
    if (name == "Value" && parent == "Cookie") self->echo.cookies.emplace_back(self->name, value);
    self->open.pop_back();
    self->text.clear();
  }
};

Echo ReadEcho(const std::string& xml) {
  EchoReader reader;
  const GMarkupParser parser{EchoReader::Start, EchoReader::End, EchoReader::Text, nullptr,
                             nullptr};
  GMarkupParseContext* context =
      g_markup_parse_context_new(&parser, G_MARKUP_DEFAULT_FLAGS, &reader, nullptr);
  g_autoptr(GError) error = nullptr;
  // The second call runs only if the first succeeded, so the error is set at most once. It catches
  // a document that stops before its root is closed.
  const bool parsed = g_markup_parse_context_parse(context, xml.data(), xml.size(), &error) &&
                      g_markup_parse_context_end_parse(context, &error);
  g_markup_parse_context_free(context);
  // A parse failure is recorded but doesn't stop the test; the caller gets whatever was read up to
  // then.
  EXPECT_TRUE(parsed) << (error ? error->message : "") << "\n" << xml;
  return reader.echo;
}

// Header names compare without regard to case, and the first match wins. "(none)" keeps a missing
// header apart from an empty one.
std::string HeaderOf(const HeaderList& list, const std::string& name) {
  for (const auto& [key, value] : list) {
    if (g_ascii_strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return "(none)";
}

TEST(DemoSitePostEcho, EchoesThePostWindowsRequestExactly) {
  const auto site = RunningDemoSite();
  testing_support::HttpRequest request("POST", site.https + "/GetVersions",
                                       "application/x-www-form-urlencoded",
                                       "fromdate=2020%2F03%2F01&productname=Glintra");
  request.headers = {{"accept", "application/xml"}, {"Cookie", "STATE=Locked;COLOR=Blue;"}};
  const HttpReply reply = Fetch(request, site.certificate);
  ASSERT_EQ(reply.status, 200u) << reply.error;
  EXPECT_EQ(reply.Header("Content-Type"), "application/xml; charset=utf-8");

  const Echo echo = ReadEcho(reply.body);
  EXPECT_EQ(echo.method, "POST");
  EXPECT_EQ(echo.path, "/GetVersions");
  EXPECT_EQ(echo.body, request.body);
  EXPECT_EQ(HeaderOf(echo.headers, "accept"), "application/xml");
  EXPECT_EQ(HeaderOf(echo.headers, "Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(HeaderOf(echo.headers, "Cookie"), "STATE=Locked;COLOR=Blue;");
  // The semicolon at the end of the Cookie header adds no third, empty cookie.
  EXPECT_EQ(echo.cookies, (HeaderList{{"STATE", "Locked"}, {"COLOR", "Blue"}}));
  EXPECT_EQ(echo.versions, 4);
}

TEST(DemoSitePostEcho, GivesBackEveryBodyByteForByte) {
  const auto site = RunningDemoSite();
  // These bodies don't survive as plain XML text. A parser turns CR LF and a lone CR into LF,
  // "]]>" would close a CDATA section, XML 1.0 has no way to write NUL, bell or escape, and \xFF
  // is never valid UTF-8. The "e" has its own literal because it would be read as another digit of
  // \x9F.
  const std::string bodies[] = {
      "",
      "a & b < c > d \"q\" 'a' ]]> &amp; &#13;",
      "line one\r\nline two\rline three\n\ttabbed",
      "Gr\xC3\xB6\xC3\x9F"
      "e \xF0\x9F\x98\x80",
      std::string("nul\0byte", 8),
      "\xFF\xFE not UTF-8",
      "bell \x07 and escape \x1B",
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(testing::PrintToString(body));
    const HttpReply reply = Fetch(
        {"POST", site.http + "/GetVersions", "application/octet-stream", body}, site.certificate);
    ASSERT_EQ(reply.status, 200u) << reply.error;
    EXPECT_EQ(ReadEcho(reply.body).body, body);
  }
}

TEST(DemoSitePostEcho, HeaderValuesThatAreNotXmlTextComeBackToo) {
  const auto site = RunningDemoSite();
  testing_support::HttpRequest request("POST", site.https + "/GetVersions", "text/plain");
  // The blank before the second semicolon is dropped from B's value, and C, which has no equals
  // sign, comes back with an empty value.
  request.headers = {{"X-Odd", "caf\xC3\xA9 <&> \"x\""}, {"Cookie", "A=1; B=two words ;C"}};
  const Echo echo = ReadEcho(Fetch(request, site.certificate).body);
  EXPECT_EQ(HeaderOf(echo.headers, "X-Odd"), "caf\xC3\xA9 <&> \"x\"");
  EXPECT_EQ(echo.cookies, (HeaderList{{"A", "1"}, {"B", "two words"}, {"C", ""}}));
}

TEST(DemoSitePostEcho, TakesOnlyPost) {
  const auto site = RunningDemoSite();
  const HttpReply reply = Fetch({"GET", site.https + "/GetVersions"}, site.certificate);
  EXPECT_EQ(reply.status, 405u);
  // HTTP requires a 405 answer to list the methods that are allowed.
  EXPECT_EQ(reply.Header("Allow"), "POST");
}

}  // namespace
