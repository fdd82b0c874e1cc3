// Page queries from the sample page jstest3.htm in a runtime window, with the page module: the
// arguments of each kind reach the control with the asking page's address and origin, and the
// answer of each value type, or a refusal, reaches the page's functions.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "browser/control/cef_class.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/record.h"
#include "tests/support/control_window.h"
#include "tests/support/dom_replies.h"
#include "tests/support/page_module_suite.h"

namespace {

using testing_support::PageModuleSuite;

// The labels carry the prefix PEO:, but the page sees only the part after it: the row {"ann", 30}
// arrives as {"NAME":"ann","AGE":30}. Renaming a label changes the keys the test compares.
struct Person {
  std::string name;
  std::int32_t age = 0;
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&Person::name>("PEO:NAME"),
                                          runtime::Member<&Person::age>("PEO:AGE")};
    return type;
  }
};

struct Address {
  std::string line1, line2;
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&Address::line1>("ADR:LINE1"),
                                          runtime::Member<&Address::line2>("ADR:LINE2")};
    return type;
  }
};

// What one question brought, copied out of the event so that a test can look at it after the
// callback has returned.
struct Query {
  std::string url, origin;
  std::vector<CEF_GXParameterQType> arguments;
};

// Answers every question with one value of each type, and refuses a question whose first
// argument is the boolean true, without values.
class AskedControl : public control_test::DomReplyControl<> {
 public:
  // Copies the question first and keeps it even when it is refused, then answers through the
  // return code: 1 is a refusal, 0 a success with the seven values added below.
  std::int32_t OnGXQuery(CEF_EA_GXQueryEventArgsClass& args) override {
    Query query{args.GetFrameUrl(), args.GetOrigin(), {}};
    // Records count from 1, so the last one is At(Records()).
    for (std::int32_t n = 1; n <= Parameters->Records(); ++n) {
      query.arguments.push_back(Parameters->At(n));
    }
    // The emptiness check must come first, as a question without arguments has no element 0. The
    // type is compared as well as the text, so a whole number 1 is answered and only a boolean
    // true is refused; askAll passes false, which reads "0".
    const bool refuse = !query.arguments.empty() && query.arguments[0].Type == VTYPE_BOOL &&
                        query.arguments[0].Value->GetValue() == "1";
    {
      std::scoped_lock lock(mutex_);
      queries_.push_back(query);
    }
    // Leaves before the first AddReturn, which is why the page reports "failure, 0 values".
    if (refuse) return 1;
    AddReturn("hello", VTYPE_STRING);
    AddReturn("world", VTYPE_STRING);
    AddReturn("123", VTYPE_INT);
    AddReturn("66.666", VTYPE_DOUBLE);
    // The page receives this as whole number 1, not as a boolean.
    AddReturn("1", VTYPE_BOOL);
    runtime::Queue<Person> people;
    for (const Person& person : {Person{"ann", 30}, Person{"bob", 41}}) {
      // Add takes the row from Buffer, so Buffer has to be filled before each call.
      people.Buffer = person;
      people.Add();
    }
    AddReturn(people);
    const Address address{"1 Main Street", "Springfield"};
    // A single record goes through Group and becomes an object in the page, where the queue above
    // becomes a list of objects.
    AddReturn(runtime::Group(address));
    return 0;
  }
  std::vector<Query> Queries() {
    std::scoped_lock lock(mutex_);
    return queries_;
  }

 private:
  std::mutex mutex_;
  std::vector<Query> queries_;
};

using Window = control_test::ControlWindow<AskedControl>;

class SamplePageQuery : public PageModuleSuite {
 protected:
  void SetUp() override {
    window_ = std::make_unique<Window>(kPage);
    // The tests press a button at once, so the setup ends only when the control reports the page's
    // scripts as ready.
    ASSERT_TRUE(WaitFor([&] {
      bool ready = false;
      window_->Call([&](AskedControl& c, runtime::Window&) { ready = c.ScriptReady != 0; });
      return ready;
    }));
  }
  void TearDown() override {
    if (window_) {
      EXPECT_TRUE(window_->Close());
    }
  }

  // Presses the page's button and waits until the page shows the outcome; the answer's lines.
  std::string AskWith(const std::string& button, const std::string& outcome) {
    window_->Call([&](AskedControl& c, runtime::Window&) { EXPECT_EQ(c.Click("#" + button), 0); });
    std::string shown;
    // The predicate stores each text it reads, so a timeout prints the last outcome shown. The
    // answer is read only after this wait, when the page has finished writing the outcome.
    EXPECT_TRUE(WaitFor([&] { return (shown = control_test::InnerText(*window_, "outcome")) == outcome; }, 10))
        << shown;
    return control_test::InnerText(*window_, "answer");
  }
  // Gives an empty Query when nothing was asked, so a comparison fails instead of reading past the
  // list.
  Query LastQuery() {
    std::vector<Query> queries;
    window_->Call([&](AskedControl& c, runtime::Window&) { queries = c.Queries(); });
    return queries.empty() ? Query{} : queries.back();
  }

  std::unique_ptr<Window> window_;
  static constexpr char kPage[] = "file://" ORVALT_APP_DIR "/jstest3.htm";
};

TEST_F(SamplePageQuery, EachValueTypeReachesThePageInOrder) {
  const std::string answer = AskWith("askAll", "success, 7 values");
  EXPECT_EQ(answer,
            "1: string \"hello\"\n"
            "2: string \"world\"\n"
            "3: whole number 123\n"
            "4: number 66.666\n"
            "5: whole number 1\n"
            "6: list [{\"NAME\":\"ann\",\"AGE\":30},{\"NAME\":\"bob\",\"AGE\":41}]\n"
            "7: object {\"LINE1\":\"1 Main Street\",\"LINE2\":\"Springfield\"}");

  const Query query = LastQuery();
  EXPECT_EQ(query.url, kPage);
  EXPECT_EQ(query.origin, "file:");
  // One record as the control should see it. A plain argument has sub 0 and no name; an object
  // gives one record per entry, counted from 1. So the page's five arguments make six records, the
  // last two being (5, 1) KEY and (5, 2) COUNT.
  struct Expected {
    int position, sub, type;
    std::string name, value;
  };
  const Expected expected[] = {
      {1, 0, VTYPE_BOOL, "", "0"},
      {2, 0, VTYPE_INT, "", "7"},
      {3, 0, VTYPE_DOUBLE, "", "0.125"},
      {4, 0, VTYPE_STRING, "", "text with \"quotes\" and \xC3\xBC"},
      {5, 1, VTYPE_STRING, "KEY", "value"},
      {5, 2, VTYPE_INT, "COUNT", "3"},
  };
  // Stops the test on a different count, because the loop indexes both lists by the same i.
  ASSERT_EQ(query.arguments.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const CEF_GXParameterQType& record = query.arguments[i];
    EXPECT_EQ(record.Position, expected[i].position);
    EXPECT_EQ(record.SubPosition, expected[i].sub);
    EXPECT_EQ(record.Type, expected[i].type);
    EXPECT_EQ(record.Name, expected[i].name);
    EXPECT_EQ(record.Value->GetValue(), expected[i].value);
  }
}

// A refusal without values: the page's fail function heard nothing and waited for ever.
TEST_F(SamplePageQuery, ARefusalReachesTheFailFunction) {
  EXPECT_EQ(AskWith("askBool", "failure, 0 values"), "");
  // The first 17 characters are exactly the first answer line, from the "1" to the closing quote.
  EXPECT_EQ(AskWith("askNothing", "success, 7 values").substr(0, 17), "1: string \"hello\"")
      << "a question without arguments is answered too";
  // The question before this one had an argument, so an empty list also shows that its records did
  // not stay in Parameters.
  EXPECT_TRUE(LastQuery().arguments.empty());
}

}  // namespace
