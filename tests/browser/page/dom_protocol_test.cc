/*
 * Asks a loaded page about its elements through DOM request messages and checks the answers. Each
 * test builds a request with the fixture's factory and passes it to Ask, which sends it, waits for
 * the reply with the same id and unpacks it into an Answer. The page is loaded anew in SetUp, so a
 * value set by one test is not seen by another.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/page_side_fixture.h"

namespace {

// The script at the end counts its own runs. A second run, or markup that managed to run as
// script, would leave a number other than 1.
const char kPage[] = R"(<!DOCTYPE html>
<html><head><title>DOM test</title><base href="http://example.invalid/base/"></head>
<body><p id="para">Hello <b>world</b></p>
<input id="name" value="initial">
<textarea id="note"></textarea>
<div id="box" data-kind="square">box</div>
<script>window.pageScriptsRan = (window.pageScriptsRan || 0) + 1;</script>
</body></html>)";

class DomProtocol : public page_test::PageSideTest {
 protected:
  void SetUp() override {
    PageSideTest::SetUp();
    Start();
    ASSERT_EQ(view().Load(WritePage("dom.htm", kPage)), "");
  }

  struct Answer {
    // Starts at -1, so a request that was not sent or not answered cannot pass for the 0 of
    // success.
    int error = -1;
    std::string error_text, command, markup, value;
  };

  // Sends the request and waits for its one answer.
  Answer Ask(CEF_DomMessageFactoryClass::Message request) {
    Answer answer;
    // A null request, a failed send and a missing reply all end in the untouched Answer: error -1
    // and empty texts.
    if (!request || !Send(*request)) return answer;
    CEF_DomMessageClass response;
    if (!WaitForReply(request->GetID(), response)) return answer;
    EXPECT_EQ(response.GetIPCMessageType(), kIpcDom | kIpcResponse);
    // The reply must carry the request's encoding back, here for each request that goes through
    // Ask.
    EXPECT_EQ(response.GetDesiredEncoding(), request->GetDesiredEncoding());
    CEF_DomResponseClass reply;
    reply.Init(response);
    answer.error = reply.GetError();
    answer.error_text = reply.GetErrorMessage();
    answer.command = reply.GetCommand();
    answer.markup = reply.GetMarkup();
    answer.value = reply.GetValue();
    return answer;
  }

  CEF_DomMessageFactoryClass factory_;
};

// One request and what its answer must hold. The markup is compared as a prefix, the value as a
// whole.
struct Row {
  const char* name;
  std::function<CEF_DomMessageFactoryClass::Message(CEF_DomMessageFactoryClass&)> request;
  const char* command;
  std::string markup, value;
};

TEST_F(DomProtocol, EveryCommandIsAnsweredOnceWithItsId) {
  const Row rows[] = {
      {"document", [](auto& f) { return f.CreateGetDocumentMarkup(0, -1); }, "GetDocumentMarkup",
       "<html><head><title>DOM test</title>", ""},
      {"head", [](auto& f) { return f.CreateGetHeadMarkup(0, -1); }, "GetHeadMarkup",
       "<head><title>DOM test</title><base href=\"http://example.invalid/base/\"></head>", ""},
      {"body", [](auto& f) { return f.CreateGetBodyMarkup(0, -1); }, "GetBodyMarkup",
       "<body><p id=\"para\">", ""},
      {"title", [](auto& f) { return f.CreateGetTitle(0, -1); }, "GetTitle", "", "DOM test"},
      {"base", [](auto& f) { return f.CreateGetBaseUrl(0, -1); }, "GetBaseUrl", "",
       "http://example.invalid/base/"},
      {"element markup", [](auto& f) { return f.CreateGetElementMarkup("para", 0, -1); },
       "GetElementMarkup", "<p id=\"para\">Hello <b>world</b></p>", ""},
      {"inner text", [](auto& f) { return f.CreateGetElementInnerText("para", 0, -1); },
       "GetElementInnerText", "", "Hello world"},
      {"value", [](auto& f) { return f.CreateGetElementValue("name", 0, -1); },
       "GetElementValue", "", "initial"},
      {"attribute",
       [](auto& f) { return f.CreateGetElementAttributeValue("box", "data-kind", 0, -1); },
       "GetElementAttributeValue", "", "square"},
      {"missing attribute",
       [](auto& f) { return f.CreateGetElementAttributeValue("box", "title", 0, -1); },
       "GetElementAttributeValue", "", ""},
  };
  // The row for a missing attribute expects error 0 and an empty value: an attribute the element
  // lacks is a normal answer, while a missing element is an error.
  for (const Row& row : rows) {
    Answer answer = Ask(row.request(factory_));
    EXPECT_EQ(answer.error, 0) << row.name << ": " << answer.error_text;
    EXPECT_EQ(answer.command, row.command) << row.name;
    // Cuts the answer to the length of the expected text. Rows that expect no markup compare two
    // empty strings, so for them this line checks nothing.
    EXPECT_EQ(answer.markup.substr(0, row.markup.size()), row.markup) << row.name;
    EXPECT_EQ(answer.value, row.value) << row.name;
  }
}

TEST_F(DomProtocol, MissingElementAnswersAnError) {
  for (const char* command : {"markup", "value", "text", "attribute", "set"}) {
    // The last branch takes whatever is not named before it, which in this list is "set".
    CEF_DomMessageFactoryClass::Message request =
        std::string(command) == "markup"  ? factory_.CreateGetElementMarkup("nowhere", 0, -1)
        : std::string(command) == "value" ? factory_.CreateGetElementValue("nowhere", 0, -1)
        : std::string(command) == "text"  ? factory_.CreateGetElementInnerText("nowhere", 0, -1)
        : std::string(command) == "attribute"
            ? factory_.CreateGetElementAttributeValue("nowhere", "id", 0, -1)
            : factory_.CreateSetElementValue("nowhere", "x", 0, -1);
    Answer answer = Ask(std::move(request));
    EXPECT_NE(answer.error, 0) << command;
    // This tells a real error answer from Ask's default: -1 would pass the line above, but its
    // text is empty.
    EXPECT_NE(answer.error_text.find("nowhere"), std::string::npos) << command;
  }
}

// A value that would end a string literal, a line or a script element if it were pasted into
// script text arrives in the element exactly, and no script of the page runs again.
TEST_F(DomProtocol, TrickyValuesAreSetThenReadBackExactly) {
  // Line ends are plain \n because a textarea's value turns \r\n into \n, which would break the
  // exact comparison.
  const std::string values[] = {
      "a \"quoted\" and 'single' value",
      "two\nlines\nand a tab\t",
      "</script><script>window.pageScriptsRan = 100;</script>",
      "'); window.pageScriptsRan = 100; ('",
      "caf\xC3\xA9 \xE2\x82\xAC",
  };
  for (const std::string& value : values) {
    Answer set = Ask(factory_.CreateSetElementValue("note", value, 0, -1));
    EXPECT_EQ(set.error, 0) << value << ": " << set.error_text;
    EXPECT_EQ(set.command, "SetElementValue");
    Answer got = Ask(factory_.CreateGetElementValue("note", 0, -1));
    EXPECT_EQ(got.value, value);
    // Reads the value a second time by script in the page, past the DOM messages. A change made on
    // the way in and undone on the way out would show here.
    EXPECT_EQ(view().Evaluate("document.getElementById('note').value"), value);
  }
  // Two of the values try to set the counter to 100, and a second run of the page's own script
  // would make it 2.
  EXPECT_EQ(view().Evaluate("String(window.pageScriptsRan)"), "1");
  // The answer comes in the encoding the request asked for.
  Answer utf8 = Ask(factory_.CreateGetElementValue("note", Corvex::kUtf8, -1));
  // The element still holds the last value of the loop, the one with letters outside ASCII.
  EXPECT_EQ(utf8.value, values[4]);
}

}  // namespace
