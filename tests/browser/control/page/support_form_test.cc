// The control driving the demo site's support form in a runtime window, with the page module:
// every DOM read by element id, and values, clicks and events by CSS selector, each checked by
// what the form's own listeners report on the page.
#include <gtest/gtest.h>

#include <string>

#include "browser/control/cef_class.h"
#include "tests/support/control_window.h"
#include "tests/support/dom_replies.h"
#include "tests/support/demo_site.h"
#include "tests/support/page_module_suite.h"

namespace {

using testing_support::PageModuleSuite;

using control_test::DomReply;
using FormControl = control_test::DomReplyControl<>;
using Window = control_test::ControlWindow<FormControl>;

// Opens the support form of the running demo site for each test. Reads go through Ask, which waits
// for the page's reply; actions go through Drive, which gives only the call's own return code. The
// effect of an action is therefore looked for on the page afterwards, by polling.
class SupportForm : public PageModuleSuite {
 protected:
  void SetUp() override {
    const demo_site::SiteState site = testing_support::RunningDemoSite();
    // Without an address there is nothing to open, so the setup stops here, before the window is
    // made.
    ASSERT_FALSE(site.http.empty());
    // Kept as a member because the base address read is compared with it.
    url_ = site.http + "/supportform";
    window_ = std::make_unique<Window>(url_);
    ASSERT_TRUE(WaitFor([&] { return Ready(); })) << "the page's script engine never reported";
  }
  void TearDown() override {
    // TearDown also runs after a setup that failed, and then the window may never have been
    // created.
    if (window_) {
      EXPECT_TRUE(window_->Close());
    }
  }

  bool Ready() {
    bool ready = false;
    window_->Call([&](FormControl& c, runtime::Window&) { ready = c.ScriptReady != 0; });
    return ready;
  }
  DomReply Ask(const std::function<std::int32_t(CEF_Class&)>& request) {
    return control_test::AskPage(*window_, request);
  }
  // Code page 65001 asks for UTF-8, so the answer can be compared byte for byte with the UTF-8
  // literals in the tests.
  std::string Value(const std::string& element) {
    return Ask([&](CEF_Class& c) { return c.GetElementValue(element, "", 1, 65001); }).value;
  }
  std::string Text(const std::string& element) {
    return control_test::InnerText(*window_, element);
  }
  // Runs an automation call on the window thread; its answer.
  std::int32_t Drive(const std::function<std::int32_t(CEF_Class&)>& call) {
    // Starts at -1 so that a call that did not run cannot pass for the success code 0.
    std::int32_t answer = -1;
    window_->Call([&](FormControl& c, runtime::Window&) { answer = call(c); });
    return answer;
  }
  // The form's "Last event" line, once it starts with `start`.
  std::string LastEventStartingWith(const std::string& start) {
    std::string last;
    // The result of the wait is dropped on purpose: after a timeout the last line read is returned
    // and the caller's comparison fails with it. rfind with position 0 matches only at the start
    // of the line.
    WaitFor([&] { return (last = Text("SPR__LastEvent")).rfind(start, 0) == 0; }, 10);
    return last;
  }

  std::string url_;
  std::unique_ptr<Window> window_;
};

TEST_F(SupportForm, EachDomReadByElementId) {
  // One read and what it should answer. An empty markup is found in every string, so that check
  // then passes by itself; an empty value is skipped further down. Each row therefore needs at
  // least one of the two filled to test more than the error and the command.
  struct Case {
    std::string name;
    std::function<std::int32_t(CEF_Class&)> request;
    std::string command;
    std::string markup;  // a part of the markup answered
    std::string value;   // the value answered, whole
  };
  const Case cases[] = {
      {"document", [](CEF_Class& c) { return c.GetDocumentHtml(); }, "GetDocumentMarkup",
       "<form id=\"SPR__Form\"", ""},
      {"head", [](CEF_Class& c) { return c.GetHeadHtml(); }, "GetHeadMarkup",
       "<title>Support Request - Glintra Demo Site</title>", ""},
      {"body", [](CEF_Class& c) { return c.GetBodyHtml(); }, "GetBodyMarkup",
       "<ul id=\"SPR__EventLog\">", ""},
      {"title", [](CEF_Class& c) { return c.GetTitle(); }, "GetTitle", "",
       "Support Request - Glintra Demo Site"},
      {"base address", [](CEF_Class& c) { return c.GetBaseUrl(); }, "GetBaseUrl", "", url_},
      {"element markup", [](CEF_Class& c) { return c.GetElementHtml("SPR__Version"); },
       "GetElementMarkup", "id=\"SPR__Version\" name=\"Version\"", ""},
      {"inner text", [](CEF_Class& c) { return c.GetElementInnerText("SPR__Greeting"); },
       "GetElementInnerText", "", "none yet"},
      {"value", [](CEF_Class& c) { return c.GetElementValue("SPR__YourName"); },
       "GetElementValue", "", "Jane Citizen"},
      {"a select's value", [](CEF_Class& c) { return c.GetElementValue("SPR__Priority"); },
       "GetElementValue", "", "normal"},
      {"attribute",
       [](CEF_Class& c) { return c.GetElementAttributeValue("SPR__Version", "size"); },
       "GetElementAttributeValue", "", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DomReply reply = Ask(c.request);
    EXPECT_EQ(reply.error, 0) << reply.value;
    EXPECT_EQ(reply.command, c.command);
    // Shows only the first 300 characters on failure, as the document's markup can be long.
    EXPECT_NE(reply.markup.find(c.markup), std::string::npos) << reply.markup.substr(0, 300);
    if (!c.value.empty()) {
      EXPECT_EQ(reply.value, c.value);
    }
  }

  // A write is answered like a read, with its command and error; reading the field again shows
  // that the page really took the value.
  const DomReply set =
      Ask([](CEF_Class& c) { return c.SetElementValue("SPR__Email", "ann@example.org"); });
  EXPECT_EQ(set.error, 0);
  EXPECT_EQ(set.command, "SetElementValue");
  EXPECT_EQ(Value("SPR__Email"), "ann@example.org");

  // The reply to a failed request still names its command, so the caller can tell which request
  // went wrong.
  const DomReply missing =
      Ask([](CEF_Class& c) { return c.GetElementValue("SPR__NoSuchField"); });
  EXPECT_NE(missing.error, 0) << "an element that is not there is a failure";
  EXPECT_EQ(missing.command, "GetElementValue");
}

// The steps build on each other: the name set first is what the greeting repeats after the click,
// so the click must stay behind the wait for that value.
TEST_F(SupportForm, SetValueClickAndEventChangeThePageAsItsListenersReport) {
  // Quotes, a backslash, a line break, a separator, markup and letters beyond ASCII: each would
  // end or break a literal that was not built from its characters.
  const std::string awkward =
      "O'Neil \"Jr.\" \\ <b>&amp;</b> \xE2\x80\xA8 Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80";
  EXPECT_EQ(Drive([&](CEF_Class& c) {
              return c.SetValue("#SPR__YourName", awkward, Corvex::kUtf8, 65001);
            }),
            0);
  // A return code of 0 does not mean the field has changed yet, so the field is polled until it
  // shows the text.
  EXPECT_TRUE(WaitFor([&] { return Value("SPR__YourName") == awkward; }, 10))
      << Value("SPR__YourName");
  // The field is sent CR LF and read back with LF alone, because a textarea's value has its line
  // breaks normalised; comparing with the text as sent would never match.
  const std::string multiline = "first line\r\nsecond \"line\"";
  Drive([&](CEF_Class& c) {
    return c.SetValue("textarea[name=\"Description\"]", multiline, Corvex::kUtf8, 65001);
  });
  EXPECT_TRUE(WaitFor([&] { return Value("SPR__Description") == "first line\nsecond \"line\""; },
                      10))
      << "a textarea keeps the line break (as a line feed)";
  // The index counts from 0: 3 reaches the fourth field of the class, SPR__Phone, and the 2 passed
  // to PostEvent below reaches the third, SPR__Company.
  Drive([](CEF_Class& c) { return c.SetValue(".spr-field", 3, "0123 456", "", 0, -1); });
  EXPECT_TRUE(WaitFor([&] { return Value("SPR__Phone") == "0123 456"; }, 10))
      << "the fourth field of the class";

  // The selector's double quotes stay what they are: as single quotes the apostrophe in the
  // quoted value ended it.
  EXPECT_EQ(Drive([](CEF_Class& c) {
              return c.Click("button[id=\"SPR__Hello\"]:not([title=\"it's\"])");
            }),
            0);
  // The greeting holds the name with its tags and entity as visible text, which shows that the
  // awkward characters arrived as characters and were not parsed as markup on the way.
  EXPECT_TRUE(WaitFor([&] { return Text("SPR__Greeting") == "Hello, " + awkward + "!"; }, 10))
      << Text("SPR__Greeting");
  const std::string click = LastEventStartingWith("click on #SPR__Hello");
  EXPECT_NE(click.find("from a script"), std::string::npos) << click;

  // Each event below uses its own name and element, so the wait for its prefix cannot be met by
  // the line the previous event left. The empty or omitted data shows up as "no data".
  Drive([](CEF_Class& c) { return c.Event("#SPR__Country", "change"); });
  EXPECT_EQ(LastEventStartingWith("change on #SPR__Country"),
            "change on #SPR__Country (Event, from a script): no data");
  Drive([](CEF_Class& c) { return c.PostEvent(".spr-field", "blur", 2, ""); });
  EXPECT_EQ(LastEventStartingWith("blur on #SPR__Company"),
            "blur on #SPR__Company (Event, from a script): no data");
  // A name that no browser defines reaches the form's listener just as the built-in ones do.
  Drive([](CEF_Class& c) { return c.Event("#SPR__Subject", "spr-custom"); });
  EXPECT_EQ(LastEventStartingWith("spr-custom on #SPR__Subject"),
            "spr-custom on #SPR__Subject (Event, from a script): no data");
}

}  // namespace
