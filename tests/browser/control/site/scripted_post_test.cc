// The control's own POST against the demo site's echo: the body byte for byte, the queued
// headers and each cookie arrive; what the HTTP rules refuse never reaches the server.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/demo_site.h"
#include "tests/support/site_control.h"

namespace {

using control_test::LoadAndWait;
using control_test::NextOutcome;
using control_test::SiteControl;
using control_test::SiteWindow;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Posts a form through the control to the demo site and parses the echo page to see which method,
// body, headers and cookies arrived. Unescaped, PairsOf, ElementOf and ValuesOf turn the echo's
// markup into plain values that can be compared exactly. The test queues headers, fields and
// cookies inside window.Call, collects the error code of each refused one, posts, and waits for
// the outcome that follows the count taken just before. It then posts again without queuing
// anything, to show that the queues neither empty nor grow.
std::string Unescaped(std::string text) {
  // The ampersand comes last so that text is unescaped only once: "&amp;lt;" becomes "&lt;" and
  // not "<".
  const std::pair<std::string, std::string> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&#13;", "\r"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    // Searching resumes behind the replacement, so "&amp;amp;" ends as "&amp;".
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + character.size())) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

// The <element><Name>…</Name><Value>…</Value></element> pairs of the echo.
Pairs PairsOf(const std::string& echo, const std::string& element) {
  Pairs pairs;
  // The pattern runs on the still escaped echo, where a raw < can only begin a tag; element goes
  // into it as regex text, so it must be a plain name.
  const std::regex pair("<" + element + "><Name>([^<]*)</Name><Value>([^<]*)</Value></" +
                        element + ">");
  for (std::sregex_iterator it(echo.begin(), echo.end(), pair), end; it != end; ++it) {
    pairs.emplace_back(Unescaped((*it)[1]), Unescaped((*it)[2]));
  }
  return pairs;
}

std::string ElementOf(const std::string& echo, const std::string& element) {
  std::smatch found;
  if (!std::regex_search(echo, found, std::regex("<" + element + ">([^<]*)</" + element + ">")))
    return "<none>";
  return Unescaped(found[1]);
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, hence the cast for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> ValuesOf(const Pairs& pairs, const std::string& name) {
  std::vector<std::string> values;
  for (const auto& [n, v] : pairs) {
    if (Lower(n) == Lower(name)) values.push_back(v);
  }
  return values;
}

class ScriptedPost : public control_test::SiteTest {};

TEST_F(ScriptedPost, TheEchoShowsTheBodyHeadersAndCookiesAndNothingRefused) {
  const demo_site::SiteState site = testing_support::RunningDemoSite();
  ASSERT_FALSE(site.http.empty());
  SiteWindow window("about:blank");
  ASSERT_NE(NextOutcome(window, 0).status, -1) << "the blank page loaded";

  const std::string address = site.http + "/GetVersions";
  std::size_t before = 0;
  std::vector<int> refusals;
  window.Call([&](SiteControl& c, runtime::Window&) {
    c.SetHeader("accept", "application/xml");
    c.SetHeader("X-Orvalt-Test", "yes, \"quoted\"");
    c.SetFieldValue("fromdate", "2020/03/01");
    c.SetFieldValue("product name", "Glintra & Corvex = 100%");
    c.SetCookie("state", "Locked");
    c.SetCookie("color", "Blue");
    // The NUL value is built with an explicit length, because the constructor that takes only a
    // pointer would stop after the a.
    for (const auto& [name, value] : Pairs{{"X-Evil", "a\r\nX-Injected: 1"},
                                           {"Bad Name", "1"},
                                           {"X-Nul", std::string("a\0X-Injected: 1", 16)}}) {
      // Cleared each time, so that the code recorded belongs to this call and not to an earlier
      // refusal.
      c.LastErrorCode = 0;
      c.SetHeader(name, value);
      refusals.push_back(c.LastErrorCode);
    }
    for (const auto& [name, value] : Pairs{{"evil", "x;INJECTED=1"}, {"bad name", "1"}}) {
      c.LastErrorCode = 0;
      c.SetCookie(name, value);
      refusals.push_back(c.LastErrorCode);
    }
    before = c.Outcomes().size();
    c.Post(address, "", "", 8);
  });
  EXPECT_EQ(refusals, std::vector<int>(5, -121)) << "each refused with an error";
  const control_test::LoadOutcome loaded = NextOutcome(window, before);
  ASSERT_EQ(loaded.status, 200) << loaded.url << " error " << loaded.error;

  const std::string echo = control_test::PageText(window, true);
  ASSERT_NE(echo.find("<GetVersions>"), std::string::npos) << echo;
  EXPECT_EQ(ElementOf(echo, "Method"), "POST");
  // Inside names and values / becomes %2F, a space %20, & %26, = %3D and % %25, which leaves bare
  // & and = as separators only.
  EXPECT_EQ(ElementOf(echo, "Body"),
            "fromdate=2020%2F03%2F01&product%20name=Glintra%20%26%20Corvex%20%3D%20100%25");
  const Pairs headers = PairsOf(echo, "Header");
  EXPECT_EQ(ValuesOf(headers, "accept"), (std::vector<std::string>{"application/xml"}));
  EXPECT_EQ(ValuesOf(headers, "X-Orvalt-Test"), (std::vector<std::string>{"yes, \"quoted\""}));
  EXPECT_EQ(PairsOf(echo, "Cookie"), (Pairs{{"STATE", "Locked"}, {"COLOR", "Blue"}}));
  // The cookie names above came back in upper case and find is case-sensitive, so refused cookie
  // names are sought in that form.
  for (const std::string& refused : {"X-Injected", "X-Evil", "INJECTED", "Bad Name", "BAD NAME",
                                     "X-Nul", "EVIL"}) {
    EXPECT_EQ(echo.find(refused), std::string::npos) << refused << " reached the server";
  }

  // The queues stay: a second press sends the same request again, nothing doubled.
  window.Call([&](SiteControl& c, runtime::Window&) {
    // The list has grown since the first press; the old count would point at the first post's
    // outcome again.
    before = c.Outcomes().size();
    c.Post(address, "", "", 8);
  });
  ASSERT_EQ(NextOutcome(window, before).status, 200);
  const std::string again = control_test::PageText(window, true);
  EXPECT_EQ(ElementOf(again, "Body"), ElementOf(echo, "Body"));
  EXPECT_EQ(PairsOf(again, "Cookie"), PairsOf(echo, "Cookie"));
  EXPECT_EQ(ValuesOf(PairsOf(again, "Header"), "accept").size(), 1u);
}

}  // namespace
