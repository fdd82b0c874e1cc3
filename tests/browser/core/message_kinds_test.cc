/*
 * Checks the three kinds built on the plain message: DOM requests and replies, script calls with
 * typed results, and page queries with numbered arguments. The longer tests follow an exchange: a
 * factory builds a message, Deliver carries it over, the wrapper of that kind parses it, and
 * another factory builds the answer. DOM and query answers reuse the id that was read, which ties
 * them to their request. Response and query objects are then filled from the parsed message and
 * read through their getters.
 */
#include <gtest/gtest.h>

#include "browser/core/dom_message.h"
#include "browser/core/gx_query_message.h"
#include "browser/core/script_message.h"
#include "platform/win32/debug_output.h"
#include "tests/support/message_wire.h"

namespace {

using core_test::Deliver;

TEST(CefMessageFactories, NumberRequestsAndLetResponsesSkipOne) {
  CEF_DomMessageFactoryClass dom;
  EXPECT_EQ(dom.CreateGetTitle(0, -1)->GetID(), 1);
  EXPECT_EQ(dom.CreateGetBaseUrl(0, -1)->GetID(), 2);
  // A response carries the id it is given, here 2, but still uses up the factory's next number, 3,
  // so the request after it gets 4.
  auto response = dom.CreateGetDomResponse(2, "GetBaseUrl", 0, -1);
  EXPECT_EQ(response->GetID(), 2);
  EXPECT_EQ(response->GetIPCMessageType(), kIpcDom | kIpcResponse);
  EXPECT_EQ(dom.CreateGetHeadMarkup(0, -1)->GetID(), 4);
  CEF_ScriptMessageFactoryClass script;  // counts on its own
  EXPECT_EQ(script.CreateV8EngineReady(0, -1)->GetID(), 1);
}

TEST(CefDomMessages, RequestTravelsAndIsAnswered) {
  CEF_DomMessageFactoryClass factory;
  auto request = factory.CreateSetElementAttributeValue("name  ", "class", "", 0, -1);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->GetIPCMessageType(), kIpcDom);
  // The empty value is stored too, which makes three parameters; it is the reading side that
  // treats it as absent.
  EXPECT_EQ(request->ParametersDictionary->get_size(), 3);

  auto received = Deliver(*request);
  CEF_DomMessageClass page;
  ASSERT_TRUE(page.InitFromProcessMessage(*received));
  EXPECT_EQ(page.GetCommand(), "SetElementAttributeValue");
  EXPECT_EQ(page.GetElementID(), "name");
  EXPECT_EQ(page.GetAttributeName(), "class");
  Corvex value("kept");
  EXPECT_FALSE(page.GetValue(value));  // an empty string reads as absent
  EXPECT_EQ(value.GetValue(), "kept");

  // The page side answers with the request's id and command.
  CEF_DomMessageFactoryClass pageFactory;
  auto answer = pageFactory.CreateGetDomResponse(page.GetID(), page.GetCommand(), 0, -1);
  answer->SetMarkup("<p>hi</p>");
  answer->SetTitle("Title  ");
  answer->SetText("Text  ");
  auto back = Deliver(*answer);
  CEF_DomMessageClass reply;
  ASSERT_TRUE(reply.InitFromProcessMessage(*back));
  // A title keeps its trailing spaces while a text loses them, although both were set with two.
  EXPECT_EQ(reply.GetTitle(), "Title  ");
  EXPECT_EQ(reply.GetText(), "Text");
  CEF_DomResponseClass response;
  response.Init(reply);
  // This is the number the first factory gave the request; the count of pageFactory plays no part
  // in it.
  EXPECT_EQ(response.GetID(), 1);
  EXPECT_EQ(response.GetCommand(), "SetElementAttributeValue");
  EXPECT_EQ(response.GetMarkup(), "<p>hi</p>");
  // The answer holds no value, and here a missing text reads as empty instead of being reported.
  EXPECT_EQ(response.GetValue(), "");
  EXPECT_EQ(response.GetError(), 0);
  EXPECT_EQ(response.GetErrorMessage(), "");
}

TEST(CefMessageKinds, EachKindRefusesTheOthers) {
  struct Row {
    int bits;
    bool dom, script, query;
  };
  // The lowest bit marks a response and leaves the kind alone: 2 and 3 are both DOM, 4 and 5
  // script, 8 and 9 query.
  const Row rows[] = {{2, true, false, false}, {3, true, false, false}, {5, false, true, false},
                      {4, false, true, false}, {9, false, false, true}, {8, false, false, true}};
  for (const Row& row : rows) {
    CEF_IPCMessageClass built;
    ASSERT_TRUE(built.Init(row.bits, 1, 0, -1));
    auto received = Deliver(built);
    DebugOutputCapture capture;
    CEF_DomMessageClass dom;
    CEF_ScriptMessageClass script;
    CEF_GXQueryMessageRequestClass query;
    // The three wrappers parse the same received message in turn, so neither a refusal nor a
    // success may use it up.
    EXPECT_EQ(dom.InitFromProcessMessage(*received), row.dom) << row.bits;
    EXPECT_EQ(script.InitFromProcessMessage(*received), row.script) << row.bits;
    EXPECT_EQ(query.InitFromProcessMessage(*received), row.query) << row.bits;
  }
}

TEST(CefScriptMessages, ScriptCallTravelsAndTypedResultsReadBack) {
  CEF_ScriptMessageFactoryClass factory;
  // The script goes in as a Corvex so that its trailing spaces survive the trip.
  auto call = factory.CreateScriptWithCallback(Corvex("return 1;  "), 0, -1);
  EXPECT_EQ(call->GetID(), 1);
  auto received = Deliver(*call);
  CEF_ScriptMessageClass page;
  ASSERT_TRUE(page.InitFromProcessMessage(*received));
  EXPECT_EQ(page.GetCommand(), "CallScript");
  Corvex script;
  ASSERT_TRUE(page.GetScript(script));
  EXPECT_EQ(script.GetValue(), "return 1;  ");

  struct Row {
    const char* type;
    void (*fill)(CEF_ScriptMessageClass&);
    const char* text;
  };
  const Row rows[] = {
      {"UINT", [](CEF_ScriptMessageClass& m) { m.SetUIntValue(4294967295u); }, "4294967295"},
      {"INT", [](CEF_ScriptMessageClass& m) { m.SetIntValue(-12); }, "-12"},
      {"BOOL", [](CEF_ScriptMessageClass& m) { m.SetBoolValue(1); }, "1"},
      {"DOUBLE", [](CEF_ScriptMessageClass& m) { m.SetDoubleValue(2.5); }, "2.5"},
      {"STRING", [](CEF_ScriptMessageClass& m) { m.SetStringValue(Corvex("hi")); }, "hi"},
      {"DATE",
       [](CEF_ScriptMessageClass& m) {
         CEF_TimeClass t;
         t.FromEpoch(1700000000.125);
         m.SetDateValue(t);
       },
       ""},
      {"WHATEVER", [](CEF_ScriptMessageClass&) {}, ""},
  };
  for (const Row& row : rows) {
    CEF_ScriptMessageFactoryClass pageFactory;
    auto answer = pageFactory.CreateGetScriptResponse(1, "CallScript", 0, -1);
    answer->SetValueType(row.type);
    answer->SetLineNumber(3);
    row.fill(*answer);
    auto back = Deliver(*answer);
    CEF_ScriptMessageClass reply;
    ASSERT_TRUE(reply.InitFromProcessMessage(*back)) << row.type;
    CEF_ScriptResponseClass response;
    response.Init(nullptr, reply);
    // GetValue renders by the declared type name. DATE and an unknown name give empty text; a date
    // is read through GetDateValue.
    EXPECT_EQ(response.GetValue(), row.text) << row.type;
    EXPECT_EQ(response.GetExceptionLineNumber(), 3);
    // The targets start at 7, which no row sends, so a getter that writes can be told from one
    // that leaves its target alone.
    std::int32_t b = 7, i = 7;
    std::uint32_t u = 7;
    double d = 7, date = 0;
    EXPECT_EQ(response.GetBoolValue(b), std::string(row.type) == "BOOL") << row.type;
    EXPECT_EQ(response.GetIntValue(i), std::string(row.type) == "INT") << row.type;
    EXPECT_EQ(response.GetUIntValue(u), std::string(row.type) == "UINT") << row.type;
    EXPECT_EQ(response.GetDoubleValue(d), std::string(row.type) == "DOUBLE") << row.type;
    EXPECT_EQ(response.GetDateValue(date), std::string(row.type) == "DATE") << row.type;
    if (std::string(row.type) == "UINT") {
      // This value needs all 32 bits and would read as -1 if it were taken for a signed int.
      EXPECT_EQ(u, 4294967295u);
    }
    if (std::string(row.type) == "DATE") {
      // The tolerance is half a millisecond, so losing the fraction .125 would still fail.
      EXPECT_NEAR(date, 1700000000.125, 0.0005);
    }
    if (std::string(row.type) == "INT") {
      EXPECT_EQ(b, 0);  // written whatever the type
    }
  }
}

// A page process that claims more arguments than its query holds, or fewer than none, must not
// send the program's readers through billions of absent arguments.
TEST(CefGXQueryMessages, ClaimedArgumentCountsAreBoundByTheMessage) {
  struct Row {
    std::int32_t claimed, read;
  };
  // A claim is cut to a range that starts at 0. The upper limit 3 matches the three parameters
  // added below, NumberOfArgs among them, so the count is only a bound: a reader must still expect
  // arg3 to be absent.
  for (Row row : {Row{2147483647, 3}, Row{-5, 0}, Row{2, 2}}) {
    CEF_GXQueryMessageFactoryClass pageFactory;
    auto query = pageFactory.CreateGXQuery(7);
    ASSERT_NE(query, nullptr);
    query->AddParameter("NumberOfArgs", row.claimed);
    query->AddParameter("arg1", std::int32_t{1});
    query->AddParameter("arg2", std::int32_t{2});
    auto received = Deliver(*query);
    CEF_GXQueryMessageRequestClass request;
    ASSERT_TRUE(request.InitFromProcessMessage(*received));
    EXPECT_EQ(request.GetNumberOfArgs(), row.read) << row.claimed;
  }
}

TEST(CefGXQueryMessages, QueryIsReadAndAnsweredWithValues) {
  // The page side builds the query; without the mend its wire id and GetID would differ.
  CEF_GXQueryMessageFactoryClass pageFactory;
  auto query = pageFactory.CreateGXQuery(41);
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query->GetID(), 41);
  EXPECT_EQ(query->Arguments->get_int(1), 41);
  query->AddParameter("NumberOfArgs", std::int32_t{3});
  // The 2 announces a fail function and no success function, so the number holds flags, not a
  // count.
  query->AddParameter("AvailableFunctions", std::int32_t{2});
  query->AddParameter("arg1", "caf\xC3\xA9");
  query->AddParameter("arg2", std::int32_t{5});
  query->AddParameter("arg3", 1.5);
  auto received = Deliver(*query);

  CEF_GXQueryMessageRequestClass request;
  ASSERT_TRUE(request.InitFromProcessMessage(*received));
  CEF_GXQueryClass gx;
  gx.Init(nullptr, request);
  EXPECT_EQ(gx.GetID(), 41);
  EXPECT_EQ(gx.GetCommand(), "GXQuery");
  EXPECT_EQ(gx.GetNumberOfArguments(), 3);
  EXPECT_FALSE(gx.HasSuccessFunction());
  EXPECT_TRUE(gx.HasFailFunction());
  EXPECT_EQ(gx.GetArgumentType(1), VTYPE_STRING);
  // Arguments are numbered from 1, as in arg1, and a number past the last one answers
  // VTYPE_INVALID.
  EXPECT_EQ(gx.GetArgumentType(4), VTYPE_INVALID);
  Corvex text;
  ASSERT_TRUE(gx.GetString(1, text));
  EXPECT_EQ(text.GetValue(), "caf\xC3\xA9");
  EXPECT_EQ(gx.GetInt(2), 5);
  EXPECT_EQ(gx.GetDouble(3), 1.5);
  CEF_DictionaryValueClass none;
  // arg2 is an int, which GetDictionary refuses rather than converts.
  EXPECT_FALSE(gx.GetDictionary(2, none));

  CEF_GXQueryMessageFactoryClass factory;
  auto answer = factory.CreateGXQuerySuccessResponse(gx.GetID());
  // The Add calls number the values in order, so they arrive as arg1 to arg4; this text loses its
  // trailing spaces.
  answer->AddString("value  ");
  answer->AddInteger(123);
  answer->AddReal(66.666);
  CEF_DictionaryValueClass record;
  record.CreateDictionaryValue();
  record.set_double("Price", 7.0);
  answer->AddObject(record);
  // Comes after the last Add and before sending, so that NumberOfArgs covers all four values.
  answer->CompleteMessage();
  auto back = Deliver(*answer);
  CEF_GXQueryMessageResponseClass reply;
  ASSERT_TRUE(reply.InitFromProcessMessage(*back));
  // The query bit 8 together with the response bit 1.
  EXPECT_EQ(reply.GetIPCMessageType(), 9);
  EXPECT_EQ(reply.GetID(), 41);
  EXPECT_EQ(reply.GetResult(), 1);
  EXPECT_EQ(reply.GetNumberOfArgs(), 4);
  std::string first;
  ASSERT_TRUE(reply.GetParameter("arg1", first));
  EXPECT_EQ(first, "value");
  EXPECT_EQ(reply.GetParameterType("arg2"), VTYPE_INT);
  EXPECT_EQ(reply.GetParameterType("arg3"), VTYPE_DOUBLE);
  CEF_DictionaryValueClass object;
  ASSERT_TRUE(reply.GetParameter("arg4", object));
  EXPECT_EQ(object.get_double("Price"), 7.0);

  auto empty = factory.CreateGXQueryFailResponse(5);
  // A message without values can be completed as well: its count is 0, and Result is 0 for a fail
  // against 1 for the success above.
  empty->CompleteMessage();
  std::int32_t count = -1, result = -1;
  empty->GetParameter("NumberOfArgs", count);
  empty->GetParameter("Result", result);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(result, 0);
}

}  // namespace
