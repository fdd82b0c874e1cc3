/*
 * Lets pages call gxQuery and plays the program that answers. A question travels from the page's
 * script to NextQuery, which takes the request message off the waiting ones; the answer is built
 * with the query's id, sent to the frame that asked, and ends in the page's success or failure
 * function. The callbacks leave what they got in window.answer or window.failed, which the tests
 * wait for and compare as JSON. Other tests cover which origins may ask at all and which arguments
 * are turned down before a question is sent.
 */
#include <gtest/gtest.h>

#include <string>

#include "browser/core/dictionary_value.h"
#include "browser/core/list_value.h"
#include "tests/support/page_side_fixture.h"
#include "tests/support/demo_site.h"

namespace {

// What a page asks with, and how its callbacks note the answer.
const char kAsk[] = R"JS(
  window.answer = window.failed = undefined;
  gxQuery([42, 2.5, "text", {name: "ann", inner: {deep: true}}, ["pen", 7]],
          function (values) { window.answer = JSON.stringify(values); },
          function (values) { window.failed = JSON.stringify(values); });
  "asked")JS";

class PageQueries : public page_test::PageSideTest {
 protected:
  // A local page asks with kAsk.
  void AskFromLocalPage() {
    Start();
    ASSERT_EQ(view().Load(WritePage("ask.htm", "<html><body>ask</body></html>")), "");
    ASSERT_EQ(view().Evaluate(kAsk), "asked");
  }

  // The next page query; its message stays readable as long as `kept`.
  bool NextQuery(CEF_GXQueryMessageRequestClass& request, page_test::Received& kept) {
    // The filter parses each message into a throwaway probe and passes over those with the
    // response bit set. The chosen one is parsed again into the caller's request, after it has
    // been stored in kept.
    kept = WaitFor([](page_test::Received& r) {
      CEF_GXQueryMessageRequestClass probe;
      return probe.InitFromProcessMessage(*r.message) &&
             (probe.GetIPCMessageType() & kIpcResponse) == 0;
    });
    return kept.message && request.InitFromProcessMessage(*kept.message);
  }

  // Answers the query with the values the web browser window gives.
  void AnswerWithSuccess(int id, std::uint64_t frame) {
    // The id ties the answer to the waiting callbacks, so it must be that of the query being
    // answered.
    CEF_GXQueryMessageFactoryClass factory;
    CEF_GXQueryMessageFactoryClass::Response response = factory.CreateGXQuerySuccessResponse(id);
    ASSERT_TRUE(response);
    // The values reach the page as one array in the order they are added here: text, integer,
    // real, object, array.
    response->AddString("hello");
    response->AddInteger(123);
    response->AddReal(66.666);
    CEF_DictionaryValueClass address;
    ASSERT_TRUE(address.CreateDictionaryValue());
    address.set_string("LINE1", "1 Main Street");
    address.set_string("LINE2", "Springfield");
    response->AddObject(address);
    CEF_ListValueClass people;
    ASSERT_TRUE(people.CreateListValue());
    // List positions count from 0: ann with age 30 at 0, bob with age 31 at 1.
    for (int i = 0; i < 2; ++i) {
      CEF_DictionaryValueClass person;
      ASSERT_TRUE(person.CreateDictionaryValue());
      person.set_string("NAME", i == 0 ? "ann" : "bob");
      person.set_int("AGE", 30 + i);
      // person ends with each pass of the loop, so the list is handed a reference of its own.
      people.set_dictionary(static_cast<std::uint32_t>(i), person.NewReference());
    }
    response->AddArray(people);
    // Comes after the last value and before the send.
    response->CompleteMessage();
    ASSERT_TRUE(Send(*response, frame));
  }
};

TEST_F(PageQueries, ArgumentsReachTheProgramAndTheAnswerReachesThePage) {
  AskFromLocalPage();
  CEF_GXQueryMessageRequestClass request;
  page_test::Received kept;
  ASSERT_TRUE(NextQuery(request, kept));
  EXPECT_EQ(request.GetCommand(), "GXQuery");
  CEF_GXQueryClass query;
  query.Init(nullptr, request);
  EXPECT_TRUE(query.HasSuccessFunction());
  EXPECT_TRUE(query.HasFailFunction());
  // Arguments are counted from 1: 42 is the first, 2.5 the second, the text the third, the object
  // the fourth and the array the fifth.
  ASSERT_EQ(query.GetNumberOfArguments(), 5);
  EXPECT_EQ(query.GetArgumentType(1), VTYPE_INT);
  EXPECT_EQ(query.GetInt(1), 42);
  EXPECT_EQ(query.GetArgumentType(2), VTYPE_DOUBLE);
  // 2.5 has an exact binary form, so plain equality is enough.
  EXPECT_EQ(query.GetDouble(2), 2.5);
  Corvex text;
  ASSERT_TRUE(query.GetString(3, text));
  EXPECT_EQ(text.UsedBytes(), "text");
  CEF_DictionaryValueClass object;
  ASSERT_TRUE(query.GetDictionary(4, object));
  Corvex name;
  object.get_string("name", name, 0, -1);
  EXPECT_EQ(name.UsedBytes(), "ann");
  EXPECT_EQ(object.get_type("inner"), VTYPE_DICTIONARY);
  // An array arrives as a dictionary keyed by its indexes.
  CEF_DictionaryValueClass array;
  ASSERT_TRUE(query.GetDictionary(5, array));
  Corvex first;
  array.get_string("0", first, 0, -1);
  EXPECT_EQ(first.UsedBytes(), "pen");
  EXPECT_EQ(array.get_int("1"), 7);

  // The answer goes back to the frame the question came from, which the received message names.
  AnswerWithSuccess(query.GetID(), kept.frame_id);
  // The answer is on its way between processes when Send returns, so the page is polled until its
  // callback has run.
  ASSERT_TRUE(view().WaitFor("window.answer !== undefined"));
  // NAME stands before AGE in the expected text, so keys must keep the order in which they were
  // set and not be sorted.
  EXPECT_EQ(view().Evaluate("window.answer"),
            "[\"hello\",123,66.666,{\"LINE1\":\"1 Main Street\",\"LINE2\":\"Springfield\"},"
            "[{\"NAME\":\"ann\",\"AGE\":30},{\"NAME\":\"bob\",\"AGE\":31}]]");
  EXPECT_EQ(view().Evaluate("String(window.failed)"), "undefined");
}

TEST_F(PageQueries, AFailureAnswerReachesTheFailureFunction) {
  AskFromLocalPage();
  CEF_GXQueryMessageRequestClass request;
  page_test::Received kept;
  ASSERT_TRUE(NextQuery(request, kept));
  CEF_GXQueryMessageFactoryClass factory;
  CEF_GXQueryMessageFactoryClass::Response response =
      factory.CreateGXQueryFailResponse(request.GetID());
  response->AddString("no such product");
  response->CompleteMessage();
  ASSERT_TRUE(Send(*response, kept.frame_id));
  ASSERT_TRUE(view().WaitFor("window.failed !== undefined"));
  EXPECT_EQ(view().Evaluate("window.failed"), "[\"no such product\"]");
  // An answer to a query nobody asked, or asked again, calls nothing.
  CEF_GXQueryMessageFactoryClass::Response again =
      factory.CreateGXQuerySuccessResponse(request.GetID());
  again->AddString("late");
  again->CompleteMessage();
  ASSERT_TRUE(Send(*again, kept.frame_id));
  EXPECT_EQ(view().Evaluate("String(window.answer)"), "undefined");
}

// The program's answers are the application's data: a page of another origin must not get
// them, and the program must not even hear its questions.
TEST_F(PageQueries, PagesOfUntrustedOriginsAreRefused) {
  demo_site::SiteState site = testing_support::RunningDemoSite();
  ASSERT_FALSE(site.http.empty());
  Start();
  ASSERT_EQ(view().Load(site.http + "/"), "");
  ASSERT_EQ(view().Evaluate(kAsk), "asked");
  ASSERT_TRUE(view().WaitFor("window.failed !== undefined"));
  // The refusal comes through the failure function, as one text that names the page's origin.
  EXPECT_EQ(view().Evaluate("window.failed"),
            "[\"gxQuery is not allowed for " + site.http + "\"]");
  ASSERT_EQ(view().Load("data:text/html,<p>data</p>"), "");
  // kAsk sets window.failed back to undefined, so the wait below cannot be met by an earlier
  // refusal.
  ASSERT_EQ(view().Evaluate(kAsk), "asked");
  ASSERT_TRUE(view().WaitFor("window.failed !== undefined"));
  // Both refusals have reached their pages by now, yet no query message waits on the program's
  // side: the page side turned the questions down itself.
  EXPECT_EQ(CountWaiting([](page_test::Received& r) {
              CEF_GXQueryMessageRequestClass probe;
              return probe.InitFromProcessMessage(*r.message);
            }),
            0);
}

TEST_F(PageQueries, TheDemoSiteIsTrustedWhenTheSettingsSaySo) {
  demo_site::SiteState site = testing_support::RunningDemoSite();
  ASSERT_FALSE(site.http.empty());
  cef_page_messages::ModuleSettings settings = Defaults();
  // The same site is refused in the test above. Adding its origin to the defaults before Start is
  // the one difference.
  settings.trusted_origins.push_back(site.http);
  Start(settings);
  ASSERT_EQ(view().Load(site.http + "/"), "");
  ASSERT_EQ(view().Evaluate(kAsk), "asked");
  CEF_GXQueryMessageRequestClass request;
  page_test::Received kept;
  ASSERT_TRUE(NextQuery(request, kept));
  EXPECT_EQ(request.GetNumberOfArgs(), 5);
}

// The sample page asks with every kind of argument and shows the answer it gets.
TEST_F(PageQueries, TheSamplePageGetsItsAnswer) {
  Start();
  ASSERT_EQ(view().Load(std::string("file://") + ORVALT_APP_DIR + "/jstest3.htm"), "");
  // click() runs the page's handler before it returns, so the question has been asked once
  // Evaluate answers.
  ASSERT_EQ(view().Evaluate("document.getElementById('askAll').click(); 'clicked'"), "clicked");
  CEF_GXQueryMessageRequestClass request;
  page_test::Received kept;
  ASSERT_TRUE(NextQuery(request, kept));
  CEF_GXQueryClass query;
  query.Init(nullptr, request);
  EXPECT_EQ(query.GetNumberOfArguments(), 5);
  EXPECT_EQ(query.GetArgumentType(1), VTYPE_BOOL);
  EXPECT_EQ(query.GetArgumentType(3), VTYPE_DOUBLE);
  Corvex text;
  ASSERT_TRUE(query.GetString(4, text));
  // The quotes and the letter outside ASCII must arrive as they are, the letter as its two UTF-8
  // bytes.
  EXPECT_EQ(text.UsedBytes(), "text with \"quotes\" and \xC3\xBC");
  AnswerWithSuccess(query.GetID(), kept.frame_id);
  ASSERT_TRUE(view().WaitFor("document.getElementById('outcome').textContent.startsWith('success')"));
  // The five values are those AnswerWithSuccess adds; the object and the array count as one each.
  EXPECT_EQ(view().Evaluate("document.getElementById('outcome').textContent"), "success, 5 values");
}

TEST_F(PageQueries, ArgumentsThatAreNoArrayThrow) {
  Start();
  ASSERT_EQ(view().Load(WritePage("ask.htm", "<html><body>ask</body></html>")), "");
  // The script's result is the message of the caught exception; 'no' would mean that the call went
  // through.
  EXPECT_EQ(view().Evaluate("try { gxQuery(5); 'no' } catch (e) { e.message }"),
            "gxQuery: the arguments must be an array");
  // The array has length 5000 without a single element set, so the refusal goes by its length.
  EXPECT_EQ(view().Evaluate("try { gxQuery(new Array(5000)); 'no' } catch (e) { e.message }"),
            "gxQuery: too many arguments");
}

}  // namespace
