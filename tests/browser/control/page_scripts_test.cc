// Page scripts, page automation and DOM requests against a fake browser: the literals the
// control writes into its statements, the statements themselves, what each request sends to
// the page and how each reports a missing browser, frame or script engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/control/script_literal.h"
#include "browser/core/dom_message.h"
#include "browser/core/script_message.h"
#include "tests/support/fake_browser.h"
#include "tests/support/sent_messages.h"

namespace {

using control_test::FakeBrowser;
using control_test::FakeCef;
using control_test::ScriptsRun;
using control_test::SentMessages;

TEST(JavaScriptLiteral, HoldsEveryCharacterAndNothingCanEndIt) {
  struct Case {
    std::string name;
    std::string text;
    int encoding;
    int codePage;
    std::string literal;
  };
  // Escapes are per UTF-16 unit, not per byte: the emoji F0 9F 98 80 is U+1F600 and takes the two
  // units D83D and DE00, and the UTF-16 bytes 3A 26, low byte first, give 263A. Texts with a NUL
  // are built with an explicit length, since a plain literal would stop there. Split literals such
  // as "\xA8" "b" keep the next letter out of the hex escape.
  const Case cases[] = {
      {"plain", "Jane Citizen", Corvex::kAnsi, -1, "\"Jane Citizen\""},
      {"quote and backslash", "a\"b\\c'd", Corvex::kUtf8, 65001, "\"a\\\"b\\\\c'd\""},
      {"line breaks", "one\r\ntwo\n", Corvex::kUtf8, 65001, "\"one\\u000D\\u000Atwo\\u000A\""},
      {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", Corvex::kUtf8, 65001,
       "\"a\\u2028b\\u2029\""},
      {"tab, NUL and DEL", std::string("\t\0\x7F", 3), Corvex::kUtf8, 65001,
       "\"\\u0009\\u0000\\u007F\""},
      {"end of a script element", "</script><b>", Corvex::kUtf8, 65001, "\"</script><b>\""},
      {"letters beyond ASCII", "Gr\xC3\xB6\xC3\x9F" "e", Corvex::kUtf8, 65001,
       "\"Gr\\u00F6\\u00DFe\""},
      {"emoji", "\xF0\x9F\x98\x80", Corvex::kUtf8, 65001, "\"\\uD83D\\uDE00\""},
      {"code page 1252", "caf\xE9 \x80", Corvex::kAnsi, 1252, "\"caf\\u00E9 \\u20AC\""},
      // The second byte of this character is the backslash's: escaped byte by byte, the
      // character became another one and a backslash that swallowed the closing quote.
      {"code page 932", "\x95\x5C", Corvex::kAnsi, 932, "\"\\u8868\""},
      {"UTF-16", std::string("A\0\x3A\x26", 4), Corvex::kUtf16, -1, "\"A\\u263A\""},
      {"empty", "", Corvex::kUtf8, 65001, "\"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JavaScriptLiteral(c.text, c.encoding, c.codePage), c.literal);
  }
}

// The calls are wrapped in functions so that overloads with different parameters share one table.
// Each must return 0 and run exactly the statement given, so a change in spacing or in the choice
// of query function fails here too.
TEST(PageAutomation, EachCallIsOneStatementWithItsTextsAsLiterals) {
  struct Case {
    std::string name;
    std::function<std::int32_t(CEF_Class&)> call;
    std::string statement;
  };
  // Index 2 is written as querySelectorAll(...)[2], which counts from zero and so means the third
  // match. SetValue turns a negative index into querySelector, the first match, while Event writes
  // even -1 into the brackets. Trailing blanks of plain string arguments are cut, so "Ann   " is
  // sent as "Ann"; a Corvex keeps them.
  const Case cases[] = {
      {"SetValue, first match",
       [](CEF_Class& c) { return c.SetValue("#SPR__YourName", "Ann   "); },
       "document.querySelector(\"#SPR__YourName\").value = \"Ann\";"},
      {"SetValue, the third match",
       [](CEF_Class& c) { return c.SetValue("input", 2, "x", "", 0, -1); },
       "document.querySelectorAll(\"input\")[2].value = \"x\";"},
      {"SetValue, a negative index is the first match",
       [](CEF_Class& c) { return c.SetValue("input", -1, "x", "", 0, -1); },
       "document.querySelector(\"input\").value = \"x\";"},
      {"SetValue, a value that tries to end its literal",
       [](CEF_Class& c) {
         return c.SetValue("#d", "\"; alert(1); \"\\\n\xE2\x80\xA8", Corvex::kUtf8, 65001);
       },
       "document.querySelector(\"#d\").value = \"\\\"; alert(1); \\\"\\\\\\u000A\\u2028\";"},
      {"SetValue, a value in code page 932",
       [](CEF_Class& c) { return c.SetValue("#d", "\x95\x5C", Corvex::kAnsi, 932); },
       "document.querySelector(\"#d\").value = \"\\u8868\";"},
      // The selector's double quotes stay: rewritten to single quotes, the apostrophe inside
      // ended the attribute value and the selector was no selector any more.
      {"Click, a selector with a quoted value",
       [](CEF_Class& c) { return c.Click("label[title=\"it's\"]  "); },
       "document.querySelector(\"label[title=\\\"it's\\\"]\").click();"},
      {"Click, the Corvex form keeps trailing blanks",
       [](CEF_Class& c) { return c.Click(Corvex("#a ")); },
       "document.querySelector(\"#a \").click();"},
      {"Event, first match",
       [](CEF_Class& c) { return c.Event("#SPR__Country", "change "); },
       "document.querySelector(\"#SPR__Country\").dispatchEvent(new Event(\"change\"));"},
      {"Event, the index as given",
       [](CEF_Class& c) { return c.Event(".spr-field", "blur", -1, ""); },
       "document.querySelectorAll(\".spr-field\")[-1].dispatchEvent(new Event(\"blur\"));"},
      {"PostEvent is Event",
       [](CEF_Class& c) { return c.PostEvent(".spr-field", "input", 1, ""); },
       "document.querySelectorAll(\".spr-field\")[1].dispatchEvent(new Event(\"input\"));"},
  };
  // A fresh browser for each case keeps earlier statements out of ScriptsRun, and comparing with a
  // list of one also catches a call that runs a second script.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCef cef;
    FakeBrowser fake(cef);
    CEF_Class control;
    fake.Attach(control);
    EXPECT_EQ(c.call(control), 0);
    EXPECT_EQ(ScriptsRun(fake), std::vector<std::string>{c.statement});
    // Locals are destroyed in reverse order, so the control goes before the fake browser. Clearing
    // the pointer first means its destructor finds no browser to act on.
    control.Browser = nullptr;
  }
}

// A string of blanks counts as empty, because trailing blanks are cut before the selector is
// looked at. The call then returns 1, where a statement that ran returns 0.
TEST(PageAutomation, ABlankSelectorRunsNothing) {
  FakeCef cef;
  FakeBrowser fake(cef);
  CEF_Class control;
  fake.Attach(control);
  EXPECT_EQ(control.SetValue("   ", "x"), 1);
  EXPECT_EQ(control.Click(""), 1);
  EXPECT_EQ(control.Click(Corvex("")), 1);
  EXPECT_EQ(control.Event(" ", "click"), 1);
  EXPECT_EQ(control.PostEvent("", "click", 0, ""), 1);
  EXPECT_TRUE(ScriptsRun(fake).empty());
  control.Browser = nullptr;
}

// Returns the text between the first '[' and the first ']' of the last error message, which names
// the method that reported it. With '[' at 5 and ']' at 20 it takes 14 characters from position 6.
// If neither bracket is there, npos + 1 wraps to 0 and the whole message comes back, so a failed
// comparison shows it in full.
std::string Label(CEF_Class& control) {
  const std::string message = control.LastErrorMessage->GetValue();
  const auto open = message.find('[');
  return message.substr(open + 1, message.find(']') - open - 1);
}

// Script has two forms that differ in how they name the frame, and the number at the end of the
// label tells which one reported: 3 for the form by frame name, 2 for the form by identifier.
TEST(Script, ReportsWhatItLacksByItsForm) {
  const INT64 someFrame = INT64::FromBits(77);
  {
    CEF_Class control;
    EXPECT_EQ(control.Script("x = 1;"), 1);
    EXPECT_EQ(control.LastErrorCode, -21);
    EXPECT_EQ(Label(control), "CEF_Class.Script.3");
    // With the engine marked ready the browser is the one thing lacking, so -21 here cannot be
    // mistaken for the engine's -105.
    control.ScriptReady = 1;
    EXPECT_EQ(control.Script("x = 1;", someFrame, 0, -1), 1);
    EXPECT_EQ(control.LastErrorCode, -21);
    EXPECT_EQ(Label(control), "CEF_Class.Script.2");
  }
  FakeCef cef;
  FakeBrowser fake(cef);
  CEF_Class control;
  fake.Attach(control);
  EXPECT_EQ(control.Script("x = 1;", someFrame, 0, -1), 1) << "before the script engine";
  EXPECT_EQ(control.LastErrorCode, -105);
  EXPECT_EQ(Label(control), "CEF_Class.Script.2");

  // The code left by the call above is wiped, so that the zero expected below proves that neither
  // of the next two calls wrote one.
  control.LastErrorCode = 0;
  // Both lookups find nothing, one for each form of Script. The main frame has its own lookup,
  // which still answers.
  fake.Fake()->Answer("get_frame_by_name", static_cast<void*>(nullptr));
  fake.Fake()->Answer("get_frame_by_identifier", static_cast<void*>(nullptr));
  EXPECT_EQ(control.Script("x = 1;", "nosuchframe"), 1);
  control.ScriptReady = 1;
  EXPECT_EQ(control.Script("x = 1;", someFrame, 0, -1), 1);
  EXPECT_EQ(control.LastErrorCode, 0) << "a frame that is not there is not reported";
  EXPECT_TRUE(ScriptsRun(fake).empty());

  // These two run although the lookup by name still finds nothing, so a frame name that is left
  // out or empty does not depend on it.
  EXPECT_EQ(control.Script("y = 2;   "), 0);
  EXPECT_EQ(control.Script(Corvex("z = 3;  "), ""), 0);
  EXPECT_EQ(ScriptsRun(fake), (std::vector<std::string>{"y = 2;", "z = 3;  "})) << "a Corvex is taken whole";
  control.Browser = nullptr;
}

// CallScript answers the ID of the message it sent, counted from 1, or 0 when nothing was sent.
// The first call is refused and uses up no ID: the first one accepted later still gets 1.
TEST(CallScript, WaitsForTheScriptEngineAndCountsApartFromDomRequests) {
  FakeCef cef;
  FakeBrowser fake(cef);
  SentMessages sent(fake);
  CEF_Class control;
  fake.Attach(control);
  EXPECT_EQ(control.CallScript("1 + 1"), 0);
  EXPECT_EQ(control.LastErrorCode, -105);
  EXPECT_EQ(sent.Count(), 0u);

  // The page's ready notice is a script reply that the default event takes.
  CEF_ScriptResponseClass notice;
  notice.ZqCommand->SetValue("V8EngineReady");
  // Handling this reply is what sets ScriptReady; the test does not set the flag by hand. If it
  // stayed 0, the calls below would be refused, hence the ASSERT that follows.
  control.OnScriptResponse(9, notice);
  ASSERT_EQ(control.ScriptReady, 1);

  // A DOM request goes out first and takes ID 1 from its own counter. With one counter for both
  // kinds, the next call would answer 2.
  EXPECT_EQ(control.GetTitle(), 1);
  EXPECT_EQ(control.CallScript("1 + 1   "), 1) << "its own counter";
  EXPECT_EQ(control.CallScript("'two'"), 2);
  EXPECT_EQ(control.CallScript(Corvex("\xE2\x82\xAC")), 3);
  ASSERT_EQ(sent.Count(), 4u);
  // Message 0 is the title request, so the scripts are messages 1 to 3, and each one's position
  // happens to equal its ID.
  for (std::size_t n = 1; n < 4; ++n) {
    CEF_ScriptMessageClass script;
    ASSERT_TRUE(sent.Read(n, script));
    EXPECT_EQ(script.GetCommand(), "CallScript");
    EXPECT_EQ(script.GetID(), static_cast<int>(n));
    EXPECT_TRUE(sent.OnlyTheFrameHolds(n));
  }
  CEF_ScriptMessageClass first;
  ASSERT_TRUE(sent.Read(1, first));
  Corvex code;
  ASSERT_TRUE(first.GetScript(code));
  EXPECT_EQ(code.GetValue(), "1 + 1");

  fake.Fake()->Answer("get_main_frame", static_cast<void*>(nullptr));
  EXPECT_EQ(control.CallScript("1"), 0);
  EXPECT_EQ(control.LastErrorCode, -34);
  EXPECT_EQ(Label(control), "CEF_Class.CallScript");
  // The main frame is still missing at this point, yet the code is -21: the browser is checked
  // before the frame.
  control.Browser = nullptr;
  EXPECT_EQ(control.CallScript("1"), 0);
  EXPECT_EQ(control.LastErrorCode, -21);
}

// One row for both DOM request tests: the call to make and what its message must hold. The
// defaults are what a message carries when the caller gives no such value, encoding 0 and code
// page -1 among them, so a row can leave off its trailing fields.
struct DomRequest {
  std::string method;
  std::function<std::int32_t(CEF_Class&)> send;
  std::string command;
  std::string element = {};
  std::string attribute = {};
  std::string value = {};
  int encoding = 0;
  int codePage = -1;
};

// The command sent is not always the method's name: GetDocumentHtml sends "GetDocumentMarkup". A
// new row is covered by both tests below without further change.
const std::vector<DomRequest>& DomRequests() {
  static const std::vector<DomRequest> requests = {
      {"GetDocumentHtml", [](CEF_Class& c) { return c.GetDocumentHtml(); }, "GetDocumentMarkup"},
      {"GetHeadHtml", [](CEF_Class& c) { return c.GetHeadHtml(""); }, "GetHeadMarkup"},
      {"GetBodyHtml", [](CEF_Class& c) { return c.GetBodyHtml(); }, "GetBodyMarkup"},
      {"GetTitle", [](CEF_Class& c) { return c.GetTitle(); }, "GetTitle"},
      {"GetBaseUrl", [](CEF_Class& c) { return c.GetBaseUrl(); }, "GetBaseUrl"},
      {"GetElementHtml", [](CEF_Class& c) { return c.GetElementHtml("SPR__Form"); },
       "GetElementMarkup", "SPR__Form"},
      {"GetElementInnerText", [](CEF_Class& c) { return c.GetElementInnerText("SPR__Greeting"); },
       "GetElementInnerText", "SPR__Greeting"},
      {"GetElementValue",
       [](CEF_Class& c) { return c.GetElementValue("SPR__YourName", "", 1, 65001); },
       "GetElementValue", "SPR__YourName", "", "", 1, 65001},
      {"SetElementValue", [](CEF_Class& c) { return c.SetElementValue("SPR__Email", "a@b.c"); },
       "SetElementValue", "SPR__Email", "", "a@b.c"},
      {"GetElementAttributeValue",
       [](CEF_Class& c) { return c.GetElementAttributeValue("SPR__Version", "size"); },
       "GetElementAttributeValue", "SPR__Version", "size"},
  };
  return requests;
}

// One control sends all the requests, so the IDs must run on from 1 without a gap, whichever
// method is called. Each message is read back as the latest one sent, at Count() - 1.
TEST(DomRequests, EachSendsItsCommandAndAnswersTheNextId) {
  FakeCef cef;
  FakeBrowser fake(cef);
  SentMessages sent(fake);
  CEF_Class control;
  fake.Attach(control);
  std::int32_t id = 0;
  for (const DomRequest& request : DomRequests()) {
    SCOPED_TRACE(request.method);
    EXPECT_EQ(request.send(control), ++id);
    CEF_DomMessageClass message;
    ASSERT_TRUE(sent.Read(sent.Count() - 1, message));
    EXPECT_EQ(message.GetID(), id);
    EXPECT_EQ(message.GetCommand(), request.command);
    EXPECT_EQ(message.GetElementID(), request.element);
    EXPECT_EQ(message.GetAttributeName(), request.attribute);
    EXPECT_EQ(message.GetValue(), request.value);
    EXPECT_EQ(message.GetDesiredEncoding(), request.encoding);
    EXPECT_EQ(message.GetDesiredCodePage(), request.codePage);
    EXPECT_TRUE(sent.OnlyTheFrameHolds(sent.Count() - 1));
  }
  control.Browser = nullptr;
}

// Zero is the answer for a request that was not sent. The label is built from the row's method
// name, so a method reporting under another's name fails.
TEST(DomRequests, EachReportsAMissingBrowserOrFrameUnderItsOwnName) {
  for (const DomRequest& request : DomRequests()) {
    SCOPED_TRACE(request.method);
    {
      CEF_Class control;
      EXPECT_EQ(request.send(control), 0);
      EXPECT_EQ(control.LastErrorCode, -21);
      EXPECT_EQ(Label(control), "CEF_Class." + request.method);
    }
    FakeCef cef;
    FakeBrowser fake(cef);
    SentMessages sent(fake);
    CEF_Class control;
    fake.Attach(control);
    fake.Fake()->Answer("get_main_frame", static_cast<void*>(nullptr));
    EXPECT_EQ(request.send(control), 0);
    EXPECT_EQ(control.LastErrorCode, -34);
    EXPECT_EQ(Label(control), "CEF_Class." + request.method);
    EXPECT_EQ(sent.Count(), 0u);
    control.Browser = nullptr;
  }
}

// StartDownload is judged by the error code it leaves. A control that is not initialized gives -1,
// and once Initialized is set the missing browser gives -21.
TEST(StartDownload, NeedsTheControlAndItsBrowser) {
  {
    CEF_Class control;
    control.StartDownload("http://127.0.0.1/file");
    EXPECT_EQ(control.LastErrorCode, -1);
    EXPECT_EQ(Label(control), "CEF_Class.StartDownload");
  }
  FakeCef cef;
  FakeBrowser fake(cef);
  CEF_Class control;
  control.Initialized = 1;
  control.StartDownload("http://127.0.0.1/file");
  EXPECT_EQ(control.LastErrorCode, -21);
  fake.Attach(control);
  // The address goes to the browser host unchanged: its trailing blank is still there in the
  // recorded call.
  control.StartDownload("http://127.0.0.1/file ");
  EXPECT_EQ(FakeBrowser::Calls(fake.Host()),
            std::vector<std::string>{"start_download 'http://127.0.0.1/file '"});
  control.Browser = nullptr;
  // The flag was set by hand, so it is taken back before the control is destroyed.
  control.Initialized = 0;
}

}  // namespace
