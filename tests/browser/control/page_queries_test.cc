// Page queries through the control's callback against a fake frame: the arguments unpacked
// into Parameters, the frame's address and origin, and the answer that goes back for each
// outcome, with every value type.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/core/gx_query_message.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/record.h"
#include "tests/support/fake_browser.h"
#include "tests/support/message_wire.h"
#include "tests/support/sent_messages.h"

namespace {

using control_test::FakeBrowser;
using control_test::FakeCef;
using control_test::SentMessages;

// The row for the group and queue answers. The prefix PER: is not sent: the tests read the fields
// back under the keys NAME and AGE.
struct Person {
  std::string name;
  std::int32_t age = 0;
  static const runtime::RecordType& Type() {
    static const runtime::RecordType type{runtime::Member<&Person::name>("PER:NAME"),
                                          runtime::Member<&Person::age>("PER:AGE")};
    return type;
  }
};

// Bits of AvailableFunctions, saying which functions the page gave with its query. They are
// combined with |, so a page with both sends 3.
constexpr int kSuccessFunction = 1;
constexpr int kFailFunction = 2;

// Answers each query as the test says and keeps what the event saw.
class QueryControl : public CEF_Class {
 public:
  // By default the query succeeds without adding a value, for which no answer is sent; a test that
  // wants one replaces this function.
  std::function<std::int32_t(CEF_Class&)> answer = [](CEF_Class&) { return 0; };
  // Keeps the address and origin before running the test's function, whose return code becomes the
  // event's: 0 for a success, anything else for a refusal.
  std::int32_t OnGXQuery(CEF_EA_GXQueryEventArgsClass& args) override {
    url = args.GetFrameUrl();
    origin = args.GetOrigin();
    return answer(*this);
  }
  // Parameters still holds the last query's records after the callback, so a test can read them
  // once Ask has returned. Records are numbered from 1.
  std::vector<CEF_GXParameterQType> Arguments() {
    std::vector<CEF_GXParameterQType> records;
    for (std::int32_t n = 1; n <= Parameters->Records(); ++n) records.push_back(Parameters->At(n));
    return records;
  }
  std::string url, origin;
};

// One page query from the page of the fake's frame, with the arguments `fill` adds (and says
// how many) and the functions the page gave, through the control's callback.
class QueryFixture : public ::testing::Test {
 protected:
  // The fake frame gets its address before any query runs. A test may give it another one later
  // without calling Init again.
  QueryFixture() : fake_(cef_), sent_(fake_) {
    fake_.Frame()->Answer("get_url", std::u16string(u"file:///opt/orvalt/jstest3.htm"));
    frame_.Init(fake_.frame);
  }

  // Takes a query the whole way: build the message, deliver it, read the delivered copy back as a
  // request, wrap it with the frame in event arguments and hand those to the control's callback.
  // The event has run when this returns, so tests check control_ and sent_ straight after, without
  // waiting.
  void Ask(int functions, const std::function<int(CEF_IPCMessageClass&)>& fill) {
    CEF_GXQueryMessageFactoryClass factory;
    // Each query gets a new ID, the first one 41, and lastId_ stays on it so that a test can check
    // that the answer carries the same ID.
    CEF_GXQueryMessageFactoryClass::Request built = factory.CreateGXQuery(++lastId_);
    ASSERT_TRUE(built);
    // fill runs while this argument is worked out, so the arguments are in the message before
    // their count. The count is whatever fill returns and has to match what it added.
    built->AddParameter("NumberOfArgs", fill(*built));
    built->AddParameter("AvailableFunctions", functions);
    std::unique_ptr<CEF_ProcessMessageClass> received = core_test::Deliver(*built);
    // Read from the delivered message and not from built, so the test covers what survives the
    // transport.
    CEF_GXQueryMessageRequestClass message;
    ASSERT_TRUE(message.InitFromProcessMessage(*received));
    CEF_GXQueryClass query;
    query.Init(&frame_, message);
    auto* args = new CEF_EA_GXQueryEventArgsClass();
    args->Init(&query);
    LRESULT result = 0;
    control_.TakeCallback(kCodeGXQuery, args, result);
  }

  // The answer sent last, as the page reads it; nothing when none went.
  std::unique_ptr<CEF_GXQueryMessageResponseClass> Answer() {
    // With nothing sent, Count() - 1 would not name a message. A null result also stands for a
    // message that could not be read as a response.
    if (sent_.Count() == 0) return nullptr;
    auto response = std::make_unique<CEF_GXQueryMessageResponseClass>();
    if (!sent_.Read(sent_.Count() - 1, *response)) return nullptr;
    return response;
  }

  // Members are initialised in the order they are declared: fake_ is built from cef_ and sent_
  // from fake_, so these three must keep their order.
  FakeCef cef_;
  FakeBrowser fake_;
  SentMessages sent_;
  CEF_FrameClass frame_;
  QueryControl control_;
  int lastId_ = 40;
};

// Adds one argument of each plain type under the names arg1 to arg4 and returns their count for
// NumberOfArgs.
int Scalars(CEF_IPCMessageClass& query) {
  query.AddParameter("arg1", std::string_view("abc"));
  query.AddParameter("arg2", std::int32_t{42});
  query.AddParameter("arg3", 2.5);
  // Set directly in the dictionary as a boolean, since the test expects the record's type to be
  // VTYPE_BOOL and not VTYPE_INT.
  query.ParametersDictionary->set_bool("arg4", 1);
  return 4;
}

TEST_F(QueryFixture, ArgumentsOfEachTypeBecomeOneRecordEach) {
  Ask(kSuccessFunction, Scalars);
  const std::vector<CEF_GXParameterQType> records = control_.Arguments();
  ASSERT_EQ(records.size(), 4u);
  const struct {
    int type;
    const char* value;
  } expected[] = {{VTYPE_STRING, "abc"}, {VTYPE_INT, "42"}, {VTYPE_DOUBLE, "2.5"},
                  {VTYPE_BOOL, "1"}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i].Position, static_cast<int>(i + 1));
    // SubPosition 0 and an empty name mark an argument that is a plain value and not an entry of a
    // dictionary.
    EXPECT_EQ(records[i].SubPosition, 0);
    EXPECT_EQ(records[i].Name, "");
    EXPECT_EQ(records[i].Type, expected[i].type);
    EXPECT_EQ(records[i].Value->GetValue(), expected[i].value);
  }
}

// Positions follow the arguments, not the records. The empty dictionary is argument 1 and leaves
// no record, the two entries of argument 2 become (2, 1) and (2, 2), and the string after them
// keeps position 3: three records in all, none with position 1.
TEST_F(QueryFixture, ADictionaryArgumentGivesOneRecordPerEntryAndAnEmptyOneNone) {
  Ask(kSuccessFunction, [](CEF_IPCMessageClass& query) {
    CEF_DictionaryValueClass empty, person;
    empty.CreateDictionaryValue();
    person.CreateDictionaryValue();
    person.set_string("a", std::string_view("x"));
    CEF_ListValueClass list;
    list.CreateListValue();
    person.set_list("b", list.NewReference());
    query.AddParameter("arg1", empty);
    query.AddParameter("arg2", person);
    query.AddParameter("arg3", std::string_view("after"));
    return 3;
  });
  const std::vector<CEF_GXParameterQType> records = control_.Arguments();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Position, 2);
  EXPECT_EQ(records[0].SubPosition, 1);
  EXPECT_EQ(records[0].Name, "a");
  EXPECT_EQ(records[0].Type, VTYPE_STRING);
  EXPECT_EQ(records[0].Value->GetValue(), "x");
  EXPECT_EQ(records[1].Position, 2);
  EXPECT_EQ(records[1].SubPosition, 2);
  EXPECT_EQ(records[1].Name, "b");
  EXPECT_EQ(records[1].Type, VTYPE_LIST);
  // A list inside a dictionary is not unpacked: the record keeps the type VTYPE_LIST and this
  // fixed text in place of the contents.
  EXPECT_EQ(records[1].Value->GetValue(), "unknown type");
  EXPECT_EQ(records[2].Position, 3);
  EXPECT_EQ(records[2].Value->GetValue(), "after");
}

// The application could not tell which page asked: the frame's address did not reach it.
TEST_F(QueryFixture, TheFramesAddressAndOriginReachTheEvent) {
  struct Case {
    std::u16string url;
    std::string origin;
  };
  const Case cases[] = {{u"file:///opt/orvalt/jstest3.htm", "file:"},
                        {u"http://127.0.0.1:8080/supportform", "http://127.0.0.1:8080"},
                        {u"HTTPS://Example.ORG/a?b", "https://example.org:443"}};
  for (const Case& c : cases) {
    // frame_ is not initialised again, so each case also shows that the address is fetched anew
    // for every query.
    fake_.Frame()->Answer("get_url", c.url);
    Ask(kSuccessFunction, [](CEF_IPCMessageClass&) { return 0; });
    EXPECT_EQ(control_.url, core_test::Utf8(c.url));
    EXPECT_EQ(control_.origin, c.origin);
  }
}

TEST_F(QueryFixture, ASuccessCarriesEveryValueTypeInOrder) {
  control_.answer = [](CEF_Class& c) {
    // The trailing spaces are there to be dropped: the page is sent "hello".
    c.AddReturn("hello  ", VTYPE_STRING);
    c.AddReturn("1", VTYPE_BOOL);
    c.AddReturn("123", VTYPE_INT);
    c.AddReturn("66.666", VTYPE_DOUBLE);
    Person ann{"ann", 30};
    c.AddReturn(runtime::Group(ann));
    runtime::Queue<Person> people;
    for (const Person& p : {Person{"bob", 41}, Person{"cy", 52}, Person{"di", 63}}) {
      people.Buffer = p;
      people.Add();
    }
    // Put in the buffer after the last Add, so it is not a row. Reading the rows for the answer
    // must leave it in place, and the list must still have three entries.
    people.Buffer = Person{"kept", 1};
    c.AddReturn(people);
    EXPECT_EQ(people.Buffer.name, "kept") << "the caller's buffer stays";
    return 0;
  };
  Ask(kSuccessFunction | kFailFunction, Scalars);
  std::unique_ptr<CEF_GXQueryMessageResponseClass> answer = Answer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->GetID(), lastId_);
  // The result in the message runs opposite to the event's return code: 0 from the event is sent
  // as 1, and a refusal is sent as 0.
  EXPECT_EQ(answer->GetResult(), 1);
  // Six AddReturn calls make six values; the queue counts as one, whatever its number of rows.
  ASSERT_EQ(answer->GetNumberOfArgs(), 6);
  std::string text;
  EXPECT_TRUE(answer->GetParameter("arg1", text));
  EXPECT_EQ(text, "hello");
  std::int32_t number = 0;
  EXPECT_EQ(answer->GetParameterType("arg2"), VTYPE_INT) << "a bool travels as an integer";
  answer->GetParameter("arg2", number);
  EXPECT_EQ(number, 1);
  // number still holds 1 from arg2, so 123 can only have come from arg3.
  answer->GetParameter("arg3", number);
  EXPECT_EQ(number, 123);
  double real = 0;
  EXPECT_EQ(answer->GetParameterType("arg4"), VTYPE_DOUBLE);
  answer->GetParameter("arg4", real);
  EXPECT_DOUBLE_EQ(real, 66.666);

  CEF_DictionaryValueClass object;
  ASSERT_TRUE(answer->GetParameter("arg5", object));
  Corvex name;
  object.get_string("NAME", name, 0, -1);
  EXPECT_EQ(name.GetValue(), "ann");
  EXPECT_DOUBLE_EQ(object.get_double("AGE"), 30.0);

  CEF_ListValueClass list;
  ASSERT_TRUE(answer->GetParameter("arg6", list));
  ASSERT_EQ(list.get_size(), 3);
  const char* names[] = {"bob", "cy", "di"};
  for (int k = 0; k < 3; ++k) {
    CEF_DictionaryValueClass entry;
    ASSERT_TRUE(entry.Adopt(list.get_dictionary(k)));
    Corvex entryName;
    entry.get_string("NAME", entryName, 0, -1);
    EXPECT_EQ(entryName.GetValue(), names[k]);
  }
  // The control kept nothing of the answer once it went.
  EXPECT_TRUE(sent_.OnlyTheFrameHolds(0));
}

TEST_F(QueryFixture, EachOutcomeIsAnsweredOnlyWhenThePageCanHearIt) {
  // One outcome: what the event returns, whether it adds a value, which functions the page gave,
  // and the result expected in the message.
  struct Case {
    std::string name;
    std::int32_t answer;
    bool addsValue;
    int functions;
    int result;  // of the answer sent; -1: none is sent
  };
  // An answer goes only to a function the page gave: a refusal needs the bit 2 and a success the
  // bit 1. The two differ when there are no values: the refusal is still sent, with a count of 0,
  // but the success is not, even to a page with both functions. The code 5 shows that any non-zero
  // return is sent as result 0.
  const Case cases[] = {
      {"a refusal with a value", 1, true, kSuccessFunction | kFailFunction, 0},
      // A refusal without values was never answered: the page's fail function waited for ever.
      {"a refusal without values", 5, false, kFailFunction, 0},
      {"a refusal the page cannot hear", 1, true, kSuccessFunction, -1},
      {"a success the page cannot hear", 0, true, kFailFunction, -1},
      {"a success without values", 0, false, kSuccessFunction | kFailFunction, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sent messages pile up over the cases, so each case compares with the count from before its
    // own query.
    const std::size_t before = sent_.Count();
    // Holds the current case by reference, which works because Ask runs it before the loop moves
    // on.
    control_.answer = [&](CEF_Class& control) {
      if (c.addsValue) control.AddReturn("no", VTYPE_STRING);
      return c.answer;
    };
    Ask(c.functions, [](CEF_IPCMessageClass&) { return 0; });
    if (c.result < 0) {
      EXPECT_EQ(sent_.Count(), before);
      // Answer() would return the message of an earlier case here, so the checks below must be
      // skipped.
      continue;
    }
    ASSERT_EQ(sent_.Count(), before + 1);
    std::unique_ptr<CEF_GXQueryMessageResponseClass> answer = Answer();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetID(), lastId_);
    EXPECT_EQ(answer->GetResult(), c.result);
    EXPECT_EQ(answer->GetNumberOfArgs(), c.addsValue ? 1 : 0);
  }
}

// With no frame to send to, the call leaves -34 in LastErrorCode. The response stays usable
// afterwards: its count is still the 1 that AddString made it.
TEST(ReturnGXQueryResponse, WithoutAFrameReportsAndSendsNothing) {
  CEF_Class control;
  CEF_GXQueryMessageFactoryClass factory;
  CEF_GXQueryMessageFactoryClass::Response response = factory.CreateGXQuerySuccessResponse(3);
  ASSERT_TRUE(response);
  response->AddString(std::string_view("x"));
  control.ReturnGXQueryResponse(nullptr, *response);
  EXPECT_EQ(control.LastErrorCode, -34);
  std::int32_t count = 0;
  EXPECT_TRUE(response->GetParameter("NumberOfArgs", count));
  EXPECT_EQ(count, 1);
}

}  // namespace
