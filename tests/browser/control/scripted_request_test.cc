// The control's scripted HTTP requests: the form data and addresses built from the queues, the
// header and cookie rules, the request loaded into a frame and the headers put on it as it
// leaves. Real in-process requests; the browser and frame are fakes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "browser/control/cef_class.h"
#include "browser/control/request_texts.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/fake_cef.h"

namespace {

using core_test::FakeTable;

// The LastErrorCode that SetHeader and SetCookie leave when they refuse a name or value.
constexpr int kRefused = -121;

// Reads the headers back in the order the map gives them. A list of pairs rather than a map keeps
// repeated names, so a header that was added twice shows up in the comparisons.
std::vector<std::pair<std::string, std::string>> HeadersOf(CEF_RequestClass& request) {
  CEF_StringMultiMapClass map;
  request.Get_Header_Map(map);
  std::vector<std::pair<std::string, std::string>> headers;
  for (int i = 0; i < map.GetCount(); ++i) {
    Corvex key, value;
    map.GetKey(i, key);
    map.GetValue(i, value);
    headers.emplace_back(key.GetValue(), value.GetValue());
  }
  return headers;
}

// A new request carrying `headers`.
std::unique_ptr<CEF_RequestClass> RequestWith(
    const std::vector<std::pair<std::string, std::string>>& headers) {
  auto request = std::make_unique<CEF_RequestClass>();
  EXPECT_EQ(request->CreateRequest(), 1);
  request->Set_Url("http://h/form");
  CEF_StringMultiMapClass map;
  for (const auto& [name, value] : headers) map.Append(name, value);
  // The header map is filled first and put on the request as a whole.
  request->Set_Header_Map(map);
  return request;
}

// Runs the control's header step on a request with the given headers and returns what the request
// carries afterwards. The arguments get a plain pointer while the unique_ptr keeps ownership;
// being declared first, the request outlives them. The other three arguments are null, as the step
// is tried here on the request alone.
std::vector<std::pair<std::string, std::string>> AfterUpdate(
    CEF_Class& control, const std::vector<std::pair<std::string, std::string>>& headers) {
  std::unique_ptr<CEF_RequestClass> request = RequestWith(headers);
  CEF_EA_BeforeResourceLoadEventArgsClass args;
  args.Init(nullptr, nullptr, request.get(), nullptr);
  control.UpdateHeaders(args);
  return HeadersOf(*request);
}

// MakeDataString adds the queued fields to whatever text the target already holds and puts exactly
// one "&" between them: "a=1" and "a=1&" both become "a=1&x=2", and "a=1&" without fields loses
// its "&". Letters, digits and "-._~" stay; other bytes become %XX one by one, so the two bytes of
// "\xC3\xA9" give "%C3%A9" and a blank gives "%20", not "+".
TEST(ScriptedRequestTexts, FieldsBecomeFormDataWithNamesAndValuesEncoded) {
  struct Case {
    std::string data;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string expected;
  };
  const Case cases[] = {
      {"", {{"fromdate", "2020/03/01"}, {"productname", "a b"}},
       "fromdate=2020%2F03%2F01&productname=a%20b"},
      // Names were sent as given: "a b&c" made the server see the fields "a b" and "c".
      {"", {{"a b&c=", "1"}}, "a%20b%26c%3D=1"},
      {"", {{"keep", "-._~"}, {"utf8", "\xC3\xA9"}}, "keep=-._~&utf8=%C3%A9"},
      {"a=1&", {}, "a=1"},
      {"a=1&", {{"x", "2"}}, "a=1&x=2"},
      // Data that does not end in "&" ran into the first field's name ("a=1x=2").
      {"a=1", {{"x", "2"}}, "a=1&x=2"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data + " / " + c.expected);
    // The queue belongs to the control, so a new control keeps one case's fields out of the next.
    // Field names are sent in the spelling they were set with.
    CEF_Class control;
    for (const auto& [name, value] : c.fields) control.SetFieldValue(name, value);
    Corvex target(c.data);
    control.MakeDataString(target);
    EXPECT_EQ(target.GetValue(), c.expected);
  }
}

TEST(ScriptedRequestTexts, FieldsOfAGetGoIntoTheQueryBeforeTheFragment) {
  struct Case {
    std::string url, fields, expected;
  };
  const Case cases[] = {
      {"http://h/p", "a=1", "http://h/p?a=1"},
      {"http://h/p?x=1", "a=1", "http://h/p?x=1&a=1"},
      {"http://h/p   ", "", "http://h/p"},
      // The fields went after the fragment, where the server never sees them.
      {"http://h/p#top", "a=1", "http://h/p?a=1#top"},
      // A "?" in the fragment is not a query.
      {"http://h/p#go?x", "a=1", "http://h/p?a=1#go?x"},
      {"http://h/p?x=1#top", "a=1", "http://h/p?x=1&a=1#top"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(request_texts::AddressWithFields(c.url, c.fields), c.expected) << c.url;
  }
}

TEST(ScriptedRequestTexts, LocalNetworkHostsAndAllowedDomains) {
  struct Case {
    std::string url;
    int lan;
  };
  // The cases sit on the edges of the rule: 172.15 and 172.32 lie just outside the private range
  // 172.16 to 172.31. A host name without a dot and one ending in ".local", in either case, count
  // as local. An address needs four numeric parts, so "10.1.2" and "10.a.b.c" do not count even
  // though they begin with 10.
  const Case cases[] = {
      {"http://printer/status", 1},     {"http://172.20.1.5/", 1},  {"http://172.20.1.5:8080/x", 1},
      {"http://172.32.0.1/", 0},        {"http://NAS.LOCAL/", 1},   {"http://203.0.113.7/", 0},
      {"http://10.1.2/", 0},            {"http://10.a.b.c/", 0},    {"http://192.168.0.9/", 1},
      {"http://127.0.0.1:5000/", 1},    {"https://example.org/", 0}, {"http://172.15.0.1/", 0},
  };
  CEF_Class control;
  for (const Case& c : cases) {
    EXPECT_EQ(control.IsLanAddress(Corvex(c.url)), c.lan) << c.url;
  }
  // The host is compared without its port and regardless of case, and blanks after the allowed
  // domain are ignored.
  EXPECT_EQ(control.IsAllowed(Corvex("https://Example.ORG:8443/a"), "example.org  "), 1);
  // Beginning with the allowed domain is not enough, since this host belongs to a different
  // domain.
  EXPECT_EQ(control.IsAllowed(Corvex("https://example.org.evil.test/"), "example.org"), 0);
}

// The three queues share these rules: setting a name that is already queued in another case
// changes that entry, and deletion ignores case as well. Entries are numbered from 1.
TEST(ScriptedRequestQueues, NamesAreLookedUpInUpperCaseAndEmptyNamesDoNothing) {
  CEF_Class control;
  control.SetHeader("accept", "text/html");
  control.SetHeader("ACCEPT", "application/xml  ");
  EXPECT_EQ(control._Headers->Records(), 1);
  EXPECT_EQ(control._Headers->At(1).Name, "ACCEPT");
  EXPECT_EQ(control.GetHeader("Accept"), "application/xml");
  control.SetHeader("", "x");
  EXPECT_EQ(control.GetHeader(""), "");
  EXPECT_EQ(control._Headers->Records(), 1);
  control.DeleteHeader("aCCept");
  EXPECT_EQ(control._Headers->Records(), 0);

  control.SetFieldValue("Name", "value   ", 1, "text/plain", "X-Field: 1\r\n");
  EXPECT_EQ(control.GetFieldValue("NAME"), "value");
  EXPECT_EQ(control._FormFields->At(1).CustomHeader, "X-Field: 1");
  EXPECT_EQ(control._FormFields->At(1).FieldIsFileName, 1);
  // Setting a field again without the optional arguments treats them differently: the custom
  // header set before is kept, while the content type is emptied.
  control.SetFieldValue("name", "other");
  EXPECT_EQ(control._FormFields->At(1).CustomHeader, "X-Field: 1") << "kept when not given";
  EXPECT_EQ(control._FormFields->At(1).ContentType, "");
  control.DeleteFieldValue("NaMe");
  EXPECT_EQ(control._FormFields->Records(), 0);

  control.SetCookie("state", "Locked");
  control.SetCookie("color", "Blue");
  // In the name, the doubled backslash makes a real backslash followed by "n", and that pair is
  // removed; "%13" is removed from the value. The cookie is therefore sent as AB=xy, with its name
  // in upper case.
  control.SetCookie("a\\nb", "x%13y");
  Corvex cookies;
  control._MakeCookies(cookies);
  EXPECT_EQ(cookies.GetValue(), "STATE=Locked;COLOR=Blue;AB=xy;");
  control.DeleteCookie("color");
  // The same target is used again and holds just the new text, so _MakeCookies replaces what was
  // there, unlike MakeDataString.
  control._MakeCookies(cookies);
  EXPECT_EQ(cookies.GetValue(), "STATE=Locked;AB=xy;");
}

// What HTTP does not allow in a header or cookie is refused with an error, never queued and
// never sent: "v\r\nX-Evil: 1" added a header of the page's choosing; "x;admin=1" a cookie.
TEST(ScriptedRequestQueues, HeadersAndCookiesHttpDoesNotAllowAreRefusedAndNeverSent) {
  struct Case {
    bool cookie;
    std::string name, value;
    bool refused;
  };
  // Headers and cookies have different limits. Blanks, commas and semicolons are fine in a header
  // value but not in a cookie value. Double quotes may enclose a whole cookie value but not stand
  // inside it. "good2" holds the punctuation a cookie value may contain, so a rule made too strict
  // fails as well. The value with a NUL needs its explicit length to reach the control whole.
  const Case cases[] = {
      {false, "X-Good", "text/html; q=0.9, */*", false},
      {false, "X Bad", "1", true},
      {false, "X:Bad", "1", true},
      {false, "X-Bad\r\nX-Evil", "1", true},
      {false, "X-Bad", "v\r\nX-Evil: 1", true},
      {false, "X-Bad", "v\nw", true},
      {false, "X-Bad", std::string("v\0w", 3), true},
      {false, "X-Bad\xC3\xA9", "1", true},
      {true, "good", "\"quoted\"", false},
      {true, "good2", "a-b_c.d!#$%&'()*+/:<=>?@[]^`{|}~", false},
      {true, "bad", "x;admin=1", true},
      {true, "bad", "two words", true},
      {true, "bad", "a,b", true},
      {true, "bad", "a\"b", true},
      {true, "bad", "a\\b", true},
      {true, "bad", "caf\xC3\xA9", true},
      {true, "bad name", "1", true},
      {true, "bad=name", "1", true},
      {true, "bad;name", "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.cookie ? "cookie " : "header ") + c.name);
    CEF_Class control;
    if (c.cookie) {
      control.SetCookie(c.name, c.value);
    } else {
      control.SetHeader(c.name, c.value);
    }
    EXPECT_EQ(control.LastErrorCode, c.refused ? kRefused : 0);
    // The request starts with one header of its own. After a refusal it must come back exactly so;
    // an accepted header or cookie adds one more, which makes two.
    const auto sent = AfterUpdate(control, {{"Accept", "*/*"}});
    if (c.refused) {
      EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"Accept", "*/*"}}));
    } else {
      EXPECT_EQ(sent.size(), 2u);
    }
  }
}

// A queued header whose name matches one in the request, whatever the case, changes the value in
// place and keeps the request's spelling. The others are added at the end. The expected lists
// check order as well as content.
TEST(ScriptedRequestHeaders, QueuedHeadersAndCookiesAreMergedIntoTheRequest) {
  using Headers = std::vector<std::pair<std::string, std::string>>;
  {
    SCOPED_TRACE("a queued header keeps the request's spelling and is not doubled");
    CEF_Class control;
    control.SetHeader("accept", "application/xml");
    control.SetHeader("X-Extra", "1");
    EXPECT_EQ(AfterUpdate(control, {{"ACCEPT", "text/html"}, {"Referer", "http://h/"}}),
              (Headers{{"ACCEPT", "application/xml"}, {"Referer", "http://h/"}, {"X-Extra", "1"}}));
  }
  {
    SCOPED_TRACE("cookies alone add one cookie header");
    CEF_Class control;
    control.SetCookie("state", "Locked");
    // Cookies are joined into a single header value and never spread over several headers.
    EXPECT_EQ(AfterUpdate(control, {{"Accept", "*/*"}}),
              (Headers{{"Accept", "*/*"}, {"Cookie", "STATE=Locked;"}}));
  }
  {
    SCOPED_TRACE("queued cookies replace the request's own");
    CEF_Class control;
    control.SetCookie("state", "Locked");
    // The request's "old=1" is gone rather than joined to the queued cookie, and the header keeps
    // its lower-case name.
    EXPECT_EQ(AfterUpdate(control, {{"cookie", "old=1"}}), (Headers{{"cookie", "STATE=Locked;"}}));
  }
  {
    SCOPED_TRACE("nothing queued: the request is left as it came");
    CEF_Class control;
    EXPECT_EQ(AfterUpdate(control, {{"Cookie", "own=1"}, {"Accept", "*/*"}}),
              (Headers{{"Cookie", "own=1"}, {"Accept", "*/*"}}));
  }
}

// The frame's load_request keeps the request it was handed.
CefRef<cef_request_t>& LoadedRequest() {
  // A static holds the request because load_request is a plain function pointer with no room for a
  // test's own state. It outlives each test, so whoever uses it must empty it.
  static CefRef<cef_request_t> loaded;
  return loaded;
}
// CEF passes the callee a reference of its own, so the request is adopted without adding one. The
// assignment also releases the request kept before.
void CEF_CALLBACK KeepLoaded(cef_frame_t*, cef_request_t* request) {
  LoadedRequest() = CefRef<cef_request_t>::Adopt(request);
}

// A control with a fake browser whose main frame and frame "side" keep what they load.
struct ControlWithFrames {
  ControlWithFrames() {
    for (cef_frame_t* frame : {main, side}) {
      frame->load_request = &KeepLoaded;
      FakeTable<cef_frame_t>::Of(frame)->refs = 100;  // each lookup hands one reference
    }
    FakeTable<cef_browser_t>::Of(raw)->Answer("get_main_frame", static_cast<void*>(main));
    FakeTable<cef_browser_t>::Of(raw)->Answer("get_frame_by_name", static_cast<void*>(side));
    browser.Adopt(raw);
    control.Browser = &browser;
    control.CreatedBrowser = 1;
    // Drops whatever an earlier test left, so that Loaded() cannot report a stale request.
    LoadedRequest() = {};
  }
  ~ControlWithFrames() {
    // The browser is a member of this struct, not owned by the control, so the pointer is cleared
    // before the members are destroyed. The kept request is released here too, while the fake CEF
    // is still alive.
    control.Browser = nullptr;
    LoadedRequest() = {};
  }
  // The request last loaded: address, method, flags and body; "" fields when none was loaded.
  struct Sent {
    std::string url, method, body;
    // A value of -1 tells "nothing loaded" from a request whose flags are 0.
    int flags = -1;
    bool hasBody = false;
  };
  // Reads the kept request without using it up. It stays until the next load replaces it, so
  // calling this after a verb that loaded nothing would show the previous request again.
  Sent Loaded() {
    Sent sent;
    if (!LoadedRequest()) return sent;
    CEF_RequestClass request;
    // The wrapper gets a reference of its own; when it goes, the one in LoadedRequest() remains.
    request.Adopt(CefRef<cef_request_t>::Share(LoadedRequest().get()));
    Corvex url, method, body;
    request.Get_Url(url);
    request.Get_Method(method);
    request.Get_Post_Data(body);
    CEF_PostDataClass postData;
    sent = {url.GetValue(), method.GetValue(), body.GetValue(), request.get_flags(),
            request.Get_Post_Data(postData)};
    return sent;
  }

  // The order of these members matters: the frames and the browser are made by `cef`, so it has to
  // be constructed first and destroyed last. The control comes last and is destroyed before the
  // browser it pointed to.
  control_test::FakeCef cef;
  cef_frame_t* main = cef.Make<cef_frame_t>();
  cef_frame_t* side = cef.Make<cef_frame_t>();
  cef_browser_t* raw = cef.Browser(3);
  CEF_BrowserClass browser;
  CEF_Class control;
};

// The steps build on one another: sending does not empty the field queue, so the two fields set
// here also appear in the GET and the DELETE. A POST puts them in the body, the other two in the
// address.
TEST(ScriptedRequestLoad, EachVerbCarriesItsFieldsInTheBodyOrTheAddress) {
  ControlWithFrames c;
  c.control.SetFieldValue("fromdate", "2020/03/01");
  c.control.SetFieldValue("productname", "Glintra");

  c.control.Post("https://h/GetVersions  ", "", "", 8);
  ControlWithFrames::Sent sent = c.Loaded();
  EXPECT_EQ(sent.url, "https://h/GetVersions");
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.flags, 8) << "the flags go to CEF as they are";
  EXPECT_EQ(sent.body, "fromdate=2020%2F03%2F01&productname=Glintra");
  // The control also notes that the last load was its own, with the address as sent, after its
  // trailing blanks were cut.
  EXPECT_EQ(c.control._OwnPost, 1);
  EXPECT_EQ(c.control._OwnPostUrl, "https://h/GetVersions");
  EXPECT_EQ(c.control._OwnPostMethod, "POST");

  // The data argument is dropped for a GET; the fields join the existing query and stay in front
  // of "#results".
  c.control.Get("https://h/find?x=1#results", "ignored");
  sent = c.Loaded();
  EXPECT_EQ(sent.url, "https://h/find?x=1&fromdate=2020%2F03%2F01&productname=Glintra#results");
  EXPECT_EQ(sent.method, "GET");
  EXPECT_FALSE(sent.hasBody) << "a GET has no body";

  // A DELETE uses both places: the queued fields go into the address and the data argument becomes
  // the body.
  c.control.Delete("https://h/item", "why=old");
  sent = c.Loaded();
  EXPECT_EQ(sent.url, "https://h/item?fromdate=2020%2F03%2F01&productname=Glintra");
  EXPECT_EQ(sent.body, "why=old");

  // The queue is emptied so that the PUT carries its raw bytes alone.
  c.control.FreeFieldsQueue();
  c.control.Put("https://h/item", Corvex("raw bytes"), "side", 0);
  sent = c.Loaded();
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(sent.body, "raw bytes");
}

// In both failures _OwnPost stays 0, so a request that never left is not taken for one of the
// control's own.
TEST(ScriptedRequestLoad, WithoutABrowserOrFrameNothingIsSent) {
  {
    CEF_Class control;
    control.Post("https://h/GetVersions");
    EXPECT_EQ(control.LastErrorCode, -21);
    EXPECT_EQ(control._OwnPost, 0);
  }
  ControlWithFrames c;
  // The main frame can still be found, but a named frame that is missing gives -34 and the request
  // is not loaded into the main frame instead.
  FakeTable<cef_browser_t>::Of(c.raw)->Answer("get_frame_by_name", nullptr);
  c.control.Post("https://h/GetVersions", "", "nowhere");
  EXPECT_EQ(c.control.LastErrorCode, -34);
  EXPECT_FALSE(LoadedRequest());
  EXPECT_EQ(c.control._OwnPost, 0);
}

}  // namespace
