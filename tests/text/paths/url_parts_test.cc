/*
 * Takes web addresses apart into protocol, host, port, path, file and parameters, and looks up
 * single parameters by name. The methods read the address they are given, or the object's value
 * when it is omitted, and do not change that value. A part that is missing comes back as empty
 * text, or as 0 for the port.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/corvex.h"

namespace {

TEST(UrlParts, AddressTakenApart) {
  struct Row {
    std::string url;
    std::string protocol, host, hostAndPort;
    // 0 stands for no port and also for one that is not a number: "host:80x" gives 0, yet the text
    // stays in hostAndPort.
    int port;
    // Paths come without the leading slash. path also leaves out the file and the slash before it,
    // so "/dir/" gives "dir" here and "dir/" in pathAndFile.
    std::string path, pathAndFile, file, parameters;
  };
  const Row rows[] = {
      {"ftp://host:8080/a/b/c.htm?x=1&y=%41+b#top", "ftp", "host", "host:8080", 8080, "a/b",
       "a/b/c.htm", "c.htm", "x=1&y=%41+b"},
      {"host/p?q=1", "", "host", "host", 0, "", "p", "p", "q=1"},
      {"http://example.com", "http", "example.com", "example.com", 0, "", "", "", ""},
      {"http://example.com/", "http", "example.com", "example.com", 0, "", "", "", ""},
      {"https://h/dir/?a#b", "https", "h", "h", 0, "dir", "dir/", "", "a"},
      // User information is not part of the host; host checks would see the user name.
      {"http://user:pw@host:81/x", "http", "host", "host:81", 81, "", "x", "x", ""},
      {"http://evil.com@good.com/", "http", "good.com", "good.com", 0, "", "", "", ""},
      {"http://a@b@host", "http", "host", "host", 0, "", "", "", ""},
      // An IPv6 literal holds colons of its own.
      {"http://[::1]:8080/p", "http", "[::1]", "[::1]:8080", 8080, "", "p", "p", ""},
      {"http://[fe80::1]/", "http", "[fe80::1]", "[fe80::1]", 0, "", "", "", ""},
      // The query and fragment end the authority as the path does.
      {"ftp://host?next=/x", "ftp", "host", "host", 0, "", "x", "x", "next=/x"},
      {"http://host:90#frag", "http", "host", "host:90", 90, "", "", "", ""},
      {"http://host:80x/", "http", "host", "host:80x", 0, "", "", "", ""},
      {"a?u=http://x", "", "a", "a", 0, "", "", "", "u=http://x"},
  };
  for (const Row& row : rows) {
    Corvex s;
    EXPECT_EQ(s.UrlProtocolOnly(row.url), row.protocol) << row.url;
    EXPECT_EQ(s.UrlHostOnly(row.url, 0), row.host) << row.url;
    EXPECT_EQ(s.UrlHostOnly(row.url, 1), row.hostAndPort) << row.url;
    EXPECT_EQ(s.UrlPortOnly(row.url), row.port) << row.url;
    EXPECT_EQ(s.UrlPathOnly(row.url, 0), row.path) << row.url;
    EXPECT_EQ(s.UrlPathOnly(row.url, 1), row.pathAndFile) << row.url;
    EXPECT_EQ(s.UrlFileOnly(row.url), row.file) << row.url;
    EXPECT_EQ(s.UrlParametersOnly(row.url), row.parameters) << row.url;
  }
}

// Names must match in full and in case: "b" passes over "bb=2" and "Y" does not find "y". The
// value begins after the first "=", so "a=x=y" gives "x=y". It is decoded, which turns "%41+b"
// into "A b", and the fragment is not part of it. A bare parameter list without an address is
// accepted too.
TEST(UrlParts, ParameterValues) {
  struct Row {
    std::string url;
    std::string name;
    std::string expected;
  };
  const Row rows[] = {
      {"ftp://host:8080/a/b/c.htm?x=1&y=%41+b#top", "y", "A b"},
      {"ftp://host:8080/a/b/c.htm?x=1&y=%41+b#top", "Y", ""},
      {"ftp://host:8080/a/b/c.htm?x=1&y=%41+b#top", "z", ""},
      {"ftp://host:8080/a/b/c.htm?x=1&y=%41+b#top", "x  ", "1"},
      {"host/p?q=1", "q", "1"},
      {"a=1&bb=2&b=3", "b", "3"},
      {"a=&b=2", "a", ""},
      {"a=x=y", "a", "x=y"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Corvex().UrlParameter(row.name, row.url), row.expected) << row.url << " " << row.name;
  }
}

// Empty braces stand for the omitted address when a later argument is needed. The trailing spaces
// are left out of "lang=en" but must still be in the value afterwards.
TEST(UrlParts, OmittedArgumentMeansTheValue) {
  Corvex s("https://user@site.org:444/docs/index.html?lang=en   ");
  EXPECT_EQ(s.UrlProtocolOnly(), "https");
  EXPECT_EQ(s.UrlHostOnly({}, 1), "site.org:444");
  EXPECT_EQ(s.UrlPortOnly(), 444);
  EXPECT_EQ(s.UrlPathOnly({}, 1), "docs/index.html");
  EXPECT_EQ(s.UrlFileOnly(), "index.html");
  EXPECT_EQ(s.UrlParametersOnly(), "lang=en");
  EXPECT_EQ(s.UrlParameter("lang"), "en");
  EXPECT_EQ(s.GetValue(), "https://user@site.org:444/docs/index.html?lang=en   ");
  Corvex empty;
  EXPECT_EQ(empty.UrlHostOnly(), "");
  EXPECT_EQ(empty.UrlPortOnly(), 0);
}

}  // namespace
