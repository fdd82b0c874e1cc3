/*
 * Sends scripts to a page as messages and checks the typed results, the exceptions and the
 * announcement that a document's script engine is ready. Call covers the usual path: Script builds
 * the request, Send passes it on, and Read waits for the reply with that id and unpacks it into an
 * Outcome. The tests about the announcement use these steps one by one, because there the order in
 * which messages arrive is what counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/page_side_fixture.h"

namespace {

class ScriptProtocol : public page_test::PageSideTest {
 protected:
  struct Outcome {
    // Tells a missing reply from a reply without error, since error is 0 in both cases.
    bool answered = false;
    int error = 0;
    std::string error_text, type, text;
    std::int32_t line = 0;
    std::int32_t int_value = 0;
    std::uint32_t uint_value = 0;
    double double_value = 0, date_seconds = 0;
  };

  CEF_ScriptMessageFactoryClass::Message Script(const std::string& code) {
    Corvex script(code);
    return factory_.CreateScriptWithCallback(script, 0, -1);
  }

  Outcome Read(int id, page_test::Received* kept = nullptr) {
    Outcome outcome;
    CEF_ScriptMessageClass response;
    if (!WaitForReply(id, response, kept)) return outcome;
    outcome.answered = true;
    EXPECT_EQ(response.GetIPCMessageType(), kIpcScript | kIpcResponse);
    CEF_ScriptResponseClass reply;
    reply.Init(nullptr, response);
    EXPECT_EQ(reply.GetCommand(), "CallScript");
    outcome.error = reply.GetError();
    outcome.error_text = reply.GetErrorMessage();
    outcome.type = reply.GetValueType();
    // Cuts trailing blanks, so "INT " becomes "INT": the last other character is at 2, and erasing
    // starts at 3. For a text of blanks alone, npos + 1 wraps to 0 and the whole text goes.
    outcome.type.erase(outcome.type.find_last_not_of(' ') + 1);
    outcome.text = reply.GetValue();
    outcome.line = reply.GetExceptionLineNumber();
    // The four getters are called whatever the type is, and what they return is not looked at. A
    // test reads just the field that suits its script; the others mean nothing to it.
    reply.GetIntValue(outcome.int_value);
    reply.GetUIntValue(outcome.uint_value);
    reply.GetDoubleValue(outcome.double_value);
    reply.GetDateValue(outcome.date_seconds);
    return outcome;
  }

  Outcome Call(const std::string& code) {
    CEF_ScriptMessageFactoryClass::Message request = Script(code);
    // A request that could not be built or sent gives the default Outcome, with answered still
    // false.
    if (!request || !Send(*request)) return {};
    return Read(request->GetID());
  }

  CEF_ScriptMessageFactoryClass factory_;
};

struct TypeRow {
  const char* script;
  const char* type;
  std::string text;
};

TEST_F(ScriptProtocol, ResultsArriveTyped) {
  Start();
  std::string page = WritePage("script.htm", "<html><body>script test</body></html>");
  ASSERT_EQ(view().Load(page), "");
  // A whole number beyond the signed 32-bit limit of 2147483647 arrives as UINT, as 3000000000
  // does. Objects arrive as JSON in a STRING. null and undefined are STRING too and differ by
  // their text. A date has an empty text, and its value is checked further down.
  const TypeRow rows[] = {
      {"1 + 1", "INT", "2"},
      {"true", "BOOL", "1"},
      {"-5", "INT", "-5"},
      {"3000000000", "UINT", "3000000000"},
      {"2.5", "DOUBLE", "2.5"},
      {"'caf\xC3\xA9'", "STRING", "caf\xC3\xA9"},
      {"({a: 1, b: [1, 'x']})", "STRING", "{\"a\":1,\"b\":[1,\"x\"]}"},
      {"null", "STRING", "null"},
      {"undefined", "STRING", ""},
      {"new Date(Date.UTC(2020, 2, 1, 12, 0, 0, 250))", "DATE", ""},
  };
  for (const TypeRow& row : rows) {
    Outcome outcome = Call(row.script);
    ASSERT_TRUE(outcome.answered) << row.script;
    EXPECT_EQ(outcome.error, 0) << row.script << ": " << outcome.error_text;
    EXPECT_EQ(outcome.type, row.type) << row.script;
    EXPECT_EQ(outcome.text, row.text) << row.script;
  }
  EXPECT_EQ(Call("3000000000").uint_value, 3000000000u);
  EXPECT_EQ(Call("-7").int_value, -7);
  // Months count from 0 in JavaScript, so 2 is March: noon UTC on 1 March 2020 is 1583064000
  // seconds after the epoch, and the 250 milliseconds add .25.
  EXPECT_DOUBLE_EQ(Call("new Date(Date.UTC(2020, 2, 1, 12, 0, 0, 250))").date_seconds,
                   1583064000.25);
}

TEST_F(ScriptProtocol, ExceptionAnswersItsTextAndLine) {
  Start();
  ASSERT_EQ(view().Load(WritePage("script.htm", "<html><body>x</body></html>")), "");
  Outcome outcome = Call("var a = 1;\nvar b = 2;\nnothing.here();");
  ASSERT_TRUE(outcome.answered);
  EXPECT_NE(outcome.error, 0);
  EXPECT_NE(outcome.error_text.find("ReferenceError"), std::string::npos) << outcome.error_text;
  // Counted from 1 within the script that was sent: the failing call follows two line breaks.
  EXPECT_EQ(outcome.line, 3);
  // The page goes on answering.
  EXPECT_EQ(Call("'still here'").text, "still here");
}

// A script sent as the load starts, before the page process has a document for it, waits for
// the document's script engine: its answer comes after the announcement.
TEST_F(ScriptProtocol, ScriptSentAtLoadStartIsAnsweredAfterEngineReady) {
  Start();
  std::string page = WritePage("ready.htm", "<html><body><script>var early = 41;</script></body></html>");
  CEF_ScriptMessageFactoryClass::Message request = Script("typeof early");
  ASSERT_TRUE(request);
  // The page's address goes along with the script, so nothing is loaded before this call.
  ASSERT_TRUE(Send(*request, 0, page));
  page_test::Received ready = WaitForEngineReady();
  ASSERT_TRUE(ready.message) << "no V8EngineReady";
  CEF_ScriptMessageClass announcement;
  ASSERT_TRUE(announcement.InitFromProcessMessage(*ready.message));
  EXPECT_EQ(announcement.GetIPCMessageType(), kIpcScript);
  page_test::Received answer;
  Outcome outcome = Read(request->GetID(), &answer);
  ASSERT_TRUE(outcome.answered);
  EXPECT_EQ(outcome.error, 0) << outcome.error_text;
  // The sequence numbers give the order of arrival, which the order of the two waits could not
  // prove: the answer may already have been there while the test waited for the announcement.
  EXPECT_GT(answer.sequence, ready.sequence);
  // Without a main frame the comparison runs against an empty record and fails, where reading the
  // empty optional would be undefined behaviour.
  EXPECT_EQ(ready.frame_id, frames().Main().value_or(cef_webkit::FrameRecord{}).id);
}

TEST_F(ScriptProtocol, EveryMainFrameDocumentIsAnnounced) {
  Start();
  // The same file serves first as a frame and then as the main document, so the difference in
  // announcing comes from its place and not from its content.
  std::string inner = WritePage("inner.htm", "<html><body>inner</body></html>");
  std::string outer = WritePage("outer.htm", "<html><body><iframe src=\"inner.htm\"></iframe></body></html>");
  ASSERT_EQ(view().Load(outer), "");
  // Each wait takes one announcement off the waiting messages, so the count at the end finds just
  // those beyond one for each of the two loads.
  ASSERT_TRUE(WaitForEngineReady().message);
  ASSERT_EQ(view().Load(inner), "");
  ASSERT_TRUE(WaitForEngineReady().message);
  // The frame inside the first page announced nothing (it would have arrived before this answer).
  ASSERT_EQ(Call("1").text, "1");
  EXPECT_EQ(CountWaiting(&PageSideTest::IsEngineReady), 0);
}

}  // namespace
