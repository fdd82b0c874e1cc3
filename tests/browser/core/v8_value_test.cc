/*
 * Exercises the V8 value and context wrappers against a fake engine and counting fake CEF tables,
 * checking answers, error codes, debug output and reference counts. Tests on the V8Test fixture
 * hold the fake's creators while they run, so values can be made; the one test that tries creators
 * without the fixture expects them to fail. A value goes from a creator into a wrapper and from
 * there into another as property, element or script result, and each step must hand its reference
 * on or give it back. The fixture settles that account when it ends, so a leaked reference fails a
 * test even if its own checks passed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/core/v8_context.h"
#include "platform/win32/debug_output.h"
#include "tests/support/fake_v8.h"
#include "tests/support/cef_test_util.h"

namespace {

using fake_v8::Type;

// Every test ends with every script value given back.
class V8Test : public ::testing::Test {
 protected:
  // Runs after the test body has left its scope, so the wrappers declared there have already been
  // destroyed and a count above 0 means a reference was lost. It still runs before creators_ is
  // destroyed.
  void TearDown() override { EXPECT_EQ(fake_v8::Value::Live(), 0); }
  // Must exist before the first Create call: in V8ValueWithoutEngine, which has no such member,
  // the same kind of call ends with -101.
  fake_v8::Creators creators_;
};

// One kind of script value: how to make it, what the debug output must show, how the eleven type
// tests answer, and an optional look at the content.
struct KindRow {
  const char* name;
  // Works on the wrapper the loop passes in and returns the creator's own result, so a failed
  // creation stops the test before the type tests run.
  std::function<std::uint8_t(CEF_V8ValueClass&)> create;
  std::string trace;  // "" when the creator writes none
  // is_undefined, is_null, is_bool, is_int, is_uint, is_double, is_date, is_string, is_object,
  // is_array, is_function
  std::vector<int> tests;
  // May be null, as for undefined, null and plain objects; the loop then skips it.
  std::function<void(CEF_V8ValueClass&)> check;
};

// The order here must stay that of the columns in KindRow::tests, since the two lists are compared
// position by position. For CreateInt(-5) the ones stand at positions 3 and 5: an int also answers
// is_double.
std::vector<int> TestsOf(CEF_V8ValueClass& v) {
  return {v.is_undefined(), v.is_null(),   v.is_bool(),    v.is_int(),
          v.is_uint(),      v.is_double(), v.is_date(),    v.is_string(),
          v.is_object(),    v.is_array(),  v.is_function()};
}

std::unique_ptr<Corvex> Utf16(std::u16string text) {
  auto c = std::make_unique<Corvex>();
  c->SetValueByAddress(text.data(), static_cast<int>(text.size() * 2));
  c->Encoding = Corvex::kUtf16;
  return c;
}

// Each row gets a fresh wrapper, so an error code or a held value from one kind can't leak into
// the checks of the next.
TEST_F(V8Test, EveryKindThroughTheWrappers) {
  // The date row captures this by reference, so it has to outlive the loop over the rows.
  CEF_TimeClass date;
  const KindRow rows[] = {
      {"undefined",
       [](auto& v) { return v.CreateUndefined(); },
       "!!Create v8value undefined",
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       nullptr},
      {"null",
       [](auto& v) { return v.CreateNull(); },
       "!!Create v8value null",
       {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       nullptr},
      {"bool",
       [](auto& v) { return v.CreateBool(1); },
       "!!Create v8value bool",
       {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
       [](auto& v) { EXPECT_EQ(v.get_bool_value(), 1); }},
      {"int",
       [](auto& v) { return v.CreateInt(-5); },
       "!!Create v8value int",
       {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0},
       [](auto& v) { EXPECT_EQ(v.get_int_value(), -5); }},
      {"uint",
       [](auto& v) { return v.CreateUInt(4294967295u); },
       "!!Create v8value uint",
       {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0},
       [](auto& v) { EXPECT_EQ(v.get_uint_value(), 4294967295u); }},
      {"double",
       [](auto& v) { return v.CreateDouble(2.5); },
       "!!Create v8value double",
       {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
       [](auto& v) { EXPECT_EQ(v.get_double_value(), 2.5); }},
      {"date",
       [&](auto& v) { return v.CreateDate(date); },
       "!!Create v8value date",
       {0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0},
       [](auto& v) {
         // The year is set beforehand to show that the call leaves the target alone: even on a
         // real date value the answer is 0 and 1999 stays.
         CEF_TimeClass t;
         t.Time_T.year = 1999;
         EXPECT_EQ(v.get_date_value(t), 0);
         EXPECT_EQ(t.Time_T.year, 1999);
       }},
      {"padded text",
       [](auto& v) { return v.CreateString("abc   "); },
       "!!Create v8value string",
       {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       [](auto& v) {
         // The three trailing blanks of "abc   " are gone when the text is read back.
         Corvex text;
         EXPECT_EQ(v.get_string_value(text), 1);
         EXPECT_EQ(text.GetValue(), "abc");
       }},
      {"UTF-16 text",
       [](auto& v) { return v.CreateString(*Utf16(u"\u00e9t\u00e9")); },
       "!!Create v8value string",
       {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       [](auto& v) {
         // Looks at the fake's stored text directly rather than through get_string_value, so the
         // accented letters are compared as UTF-16 with no conversion back in between.
         EXPECT_EQ(fake_v8::Of(static_cast<cef_v8value_t*>(v.ObjectAddress))->text,
                   u"\u00e9t\u00e9");
       }},
      {"object",
       [](auto& v) { return v.CreateObject(); },
       "!!Create v8value object",
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
       nullptr},
      {"function",
       [](auto& v) { return v.CreateFunction("shout  ", {}); },
       "!!Create v8value function",
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1},
       [](auto& v) {
         // The name was given as "shout  "; its trailing blanks must be gone before it reaches the
         // engine.
         EXPECT_EQ(fake_v8::Of(static_cast<cef_v8value_t*>(v.ObjectAddress))->text, u"shout");
       }},
      // Read as ANSI, the name's UTF-16 bytes would give "f\0n\0".
      {"function named in UTF-16",
       [](auto& v) { return v.CreateFunction(*Utf16(u"fn"), {}); },
       "!!Create v8value function",
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1},
       [](auto& v) {
         EXPECT_EQ(fake_v8::Of(static_cast<cef_v8value_t*>(v.ObjectAddress))->text, u"fn");
       }},
      {"array",
       [](auto& v) { return v.CreateArray(3); },
       "",
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0},
       [](auto& v) { EXPECT_EQ(v.get_array_length(), 3); }},
  };
  for (const KindRow& row : rows) {
    SCOPED_TRACE(row.name);
    CEF_V8ValueClass value;
    // Has to come before the creator runs, because the creation trace checked below is written
    // during that call.
    value.SetDebug(1);
    DebugOutputCapture capture;
    ASSERT_EQ(row.create(value), 1);
    // A row without a trace searches for the prefix common to all creation traces and expects not
    // to find it. The array row takes this path; searching for its empty text would match
    // anything.
    EXPECT_EQ(capture.Contains(row.trace.empty() ? "!!Create v8value" : row.trace),
              !row.trace.empty());
    EXPECT_EQ(TestsOf(value), row.tests);
    EXPECT_EQ(value.is_valid(), 1);
    if (row.check) row.check(value);
    // Checked last, so it also covers the type tests, is_valid and the row's own check: none of
    // them may have left an error.
    EXPECT_EQ(value.ErrorCode(), 0);
  }
}

// Reads on an empty wrapper answer zero or null, record -1 with the name of the method called, and
// leave the caller's output objects as they were.
TEST_F(V8Test, EmptyWrapperTrapsAndTouchesNothing) {
  CEF_V8ValueClass value;
  DebugOutputCapture capture;
  EXPECT_EQ(value.is_string(), 0);
  EXPECT_EQ(value.Error(),
            "CEF:ERROR: [CEF_V8ValueClass.is_string] -1: CEF Object Not Initialized. []");
  EXPECT_EQ(value.get_double_value(), 0.0);
  Corvex text("kept");
  EXPECT_EQ(value.get_string_value(text), 0);
  EXPECT_EQ(value.Error(),
            "CEF:ERROR: [CEF_V8ValueClass.get_string_value] -1: CEF Object Not Initialized. []");
  EXPECT_EQ(text.GetValue(), "kept");
  CEF_StringListClass keys;
  EXPECT_EQ(value.get_keys(keys), 0);
  EXPECT_FALSE(value.get_value_bykey("a"));

  // Dates are never read back, and asking reports nothing.
  size_t before = capture.Lines().size();
  CEF_TimeClass t;
  EXPECT_EQ(value.get_date_value(t), 0);
  EXPECT_EQ(capture.Lines().size(), before);

  // Storing into an empty wrapper hands no reference out that nobody gives back.
  CEF_V8ValueClass held;
  held.CreateInt(1);
  EXPECT_EQ(value.set_value_bykey("a", held, 0), 0);
  EXPECT_EQ(value.set_value_byindex(0, held), 0);
  EXPECT_EQ(value.is_same(held), 0);
  // Each of the three calls above takes held as an argument. A reference added for the engine and
  // then forgotten on the early return would make this count larger than one.
  EXPECT_EQ(held.Has_One_Ref(), 1);
}

TEST_F(V8Test, CreatingOnAHeldWrapperReportsAndReplaces) {
  CEF_V8ValueClass value;
  DebugOutputCapture capture;
  ASSERT_EQ(value.CreateInt(1), 1);
  // Takes a second reference, so the int outlives its replacement in the wrapper and its count can
  // still be read. The count goes from 2 back to 1 when the wrapper lets go.
  fake_v8::ValueRef first =
      fake_v8::ValueRef::Share(static_cast<cef_v8value_t*>(value.ObjectAddress));
  value.SetDebug(1);
  size_t before = capture.Lines().size();
  ASSERT_EQ(value.CreateArray(2), 1);  // writes no creation trace, but still reports −100
  int traps = 0;
  std::vector<std::string> lines = capture.Lines();
  for (size_t i = before; i < lines.size(); ++i) {
    // The comparison yields 0 or 1, so the sum is the number of lines carrying this trap; lines
    // from before the second creation are skipped by starting at the saved count.
    traps += lines[i].find("[CEF_V8ValueClass.CreateArray] -100:") != std::string::npos;
    EXPECT_EQ(lines[i].find("!!Create v8value"), std::string::npos) << lines[i];
  }
  EXPECT_EQ(traps, 1);
  // The call reported -100 as well, but the code that remains afterwards is -65, from the
  // replacement of the held object.
  EXPECT_EQ(value.ErrorCode(), -65);
  EXPECT_EQ(value.is_array(), 1);
  EXPECT_EQ(cef_test::HasOneRef(first.get()), 1);  // the wrapper gave its reference back
}

// Uses plain TEST on purpose: with the fixture the creators would succeed and the -101 path would
// not be reached.
TEST(V8ValueWithoutEngine, CreatorsFailWithTheirCode) {
  CEF_V8ValueClass value;
  DebugOutputCapture capture;
  EXPECT_EQ(value.CreateObject(), 0);
  EXPECT_EQ(value.ErrorCode(), -101);
  EXPECT_TRUE(capture.Contains("[CEF_V8ValueClass.CreateObject] -101:"));
  EXPECT_EQ(value.IsInitialized(), 0);

  // The handler's reference goes to the creator, which gives it back when it makes nothing.
  cef_test::CountingFake<cef_v8handler_t> handler;
  // One reference is adopted by the CefRef below and travels into the creator, the other stands
  // for a further holder. Exactly one release is right: 0 would be a leak, 2 would take the other
  // holder's.
  handler.refs = 2;
  EXPECT_EQ(value.CreateFunction("f", CefRef<cef_v8handler_t>::Adopt(&handler.table)), 0);
  EXPECT_EQ(handler.releases, 1);
}

// Stores values under keys and indexes, reads them back into new wrappers, and leaves it to the
// fixture to prove that storing and reading balance their references.
TEST_F(V8Test, PropertiesAndElementsCarryTheirReferences) {
  CEF_V8ValueClass object, number, text, array;
  object.CreateObject();
  number.CreateInt(7);
  text.CreateString("seven");
  ASSERT_EQ(object.set_value_bykey("n", number, 1), 1);
  ASSERT_EQ(object.set_value_bykey("t", text, 0), 1);
  EXPECT_EQ(fake_v8::Of(static_cast<cef_v8value_t*>(object.ObjectAddress))->properties[0].attribute,
            1);
  CEF_StringListClass keys;
  keys.Append("mine");
  EXPECT_EQ(object.get_keys(keys), 1);
  ASSERT_EQ(keys.GetCount(), 3);  // appended behind what the list held
  // Position 0 still holds "mine", so the object's own keys "n" and "t" follow at 1 and 2.
  EXPECT_EQ(keys.GetValue(1), "n");

  CEF_V8ValueClass read;
  // The getter returns a reference that belongs to the caller; Adopt moves it into the wrapper,
  // whose destructor gives it back.
  ASSERT_TRUE(read.Adopt(object.get_value_bykey("n")));
  EXPECT_EQ(read.get_int_value(), 7);
  // The value read back is the very object that was stored, not an equal copy.
  EXPECT_EQ(read.is_same(number), 1);
  EXPECT_EQ(read.is_same(text), 0);
  EXPECT_FALSE(object.get_value_bykey("missing"));

  array.CreateArray(0);
  // Writing at index 2 of an array of length 0 extends it, so the length becomes 3.
  ASSERT_EQ(array.set_value_byindex(2, text), 1);
  EXPECT_EQ(array.get_array_length(), 3);
  CEF_V8ValueClass element;
  ASSERT_TRUE(element.Adopt(array.get_value_byindex(2)));
  Corvex got;
  element.get_string_value(got);
  EXPECT_EQ(got.GetValue(), "seven");
}

// A return of 1 doesn't promise that the target was written. An empty value leaves "before" in
// place, so a caller that reuses one text would see its old content.
TEST_F(V8Test, EmptyStringReadsAsTrueAndKeepsTheText) {
  CEF_V8ValueClass empty;
  empty.CreateString("");
  Corvex text("before");
  EXPECT_EQ(empty.get_string_value(text), 1);
  EXPECT_EQ(text.GetValue(), "before");
}

using cef_test::CountingFake;

TEST(CefV8ContextClass, InitChecksTheSizeAndTraces) {
  CEF_V8ContextClass context;
  context.SetDebug(1);
  DebugOutputCapture capture;
  // Its size word is that of a value structure, which is what makes Init refuse it as a context.
  CountingFake<cef_v8value_t> notAContext;
  EXPECT_EQ(context.Init(&notAContext.table), 0);
  EXPECT_TRUE(capture.Contains("!!INIT V8CONTEXT"));
  EXPECT_TRUE(capture.Contains("size: " + std::to_string(sizeof(cef_v8context_t)) + " " +
                               std::to_string(sizeof(cef_base_ref_counted_t))));
  EXPECT_TRUE(capture.Contains("their size: " + std::to_string(sizeof(cef_v8value_t))));
  EXPECT_TRUE(capture.Contains("!! probably wrong, size does not match: " +
                               std::to_string(sizeof(cef_v8value_t))));
  // A refused pointer stays the caller's, so Init must not release it.
  EXPECT_EQ(notAContext.releases, 0);

  CountingFake<cef_v8context_t> real;
  ASSERT_EQ(context.Init(&real.table), 1);
  EXPECT_TRUE(capture.Contains("v8 inited"));
  CountingFake<cef_v8context_t> second;
  ASSERT_EQ(context.Init(&second.table), 1);
  // The second Init took the wrapper over, and the first context got back the one reference it had
  // handed in.
  EXPECT_EQ(real.releases, 1);
  EXPECT_TRUE(capture.Contains("[CEF_V8ContextClass.Init] -96:"));
}

// A context whose eval answers what the test put into it.
struct FakeContext : CountingFake<cef_v8context_t> {
  // Given out without adding a reference, so the test must put one in that it no longer owns, as
  // with Number(42).Release().
  cef_v8value_t* result = nullptr;
  // When set, eval hands it out and answers 0; when null, eval answers 1.
  cef_v8exception_t* thrown = nullptr;
  std::u16string code;
  FakeContext() {
    // A table entry is a plain function pointer, so the lambda captures nothing and finds its data
    // through self. The downcast holds because this function is installed only by FakeContext's
    // constructor.
    table.eval = [](cef_v8context_t* self, const cef_string_t* code, const cef_string_t* url,
                    int line, cef_v8value_t** retval, cef_v8exception_t** exception) {
      FakeContext* f = static_cast<FakeContext*>(Of(self));
      f->calls++;
      // Copied by length, because the string passed in belongs to the caller and may be gone once
      // eval returns.
      f->code.assign(code->str, code->length);
      EXPECT_EQ(url->length, 0u);
      EXPECT_EQ(line, 0);
      // Both output slots must arrive as null, so that a slot eval leaves unset can't be mistaken
      // for an object.
      EXPECT_EQ(*retval, nullptr);
      EXPECT_EQ(*exception, nullptr);
      *retval = f->result;
      *exception = f->thrown;
      return f->thrown == nullptr ? 1 : 0;
    };
  }
};

TEST_F(V8Test, ExecuteJSHandsResultAndExceptionToTheCallersWrappers) {
  FakeContext fake;
  CEF_V8ContextClass context;
  ASSERT_EQ(context.Init(&fake.table), 1);
  // Release gives the reference up to the fake; from there it passes through eval into the result
  // wrapper, which frees it at the end.
  fake.result = fake_v8::Number(42).Release();
  CEF_V8ValueClass result;
  CEF_V8ExceptionClass exception;
  EXPECT_EQ(context.ExecuteJS(*Utf16(u"6*7"), result, exception), 1);
  EXPECT_EQ(fake.code, u"6*7");
  EXPECT_EQ(result.get_int_value(), 42);
  EXPECT_EQ(exception.IsInitialized(), 0);

  CountingFake<cef_v8exception_t> thrown;
  thrown.table.get_line_number = [](cef_v8exception_t*) { return 3; };
  fake.result = nullptr;
  fake.thrown = &thrown.table;
  EXPECT_EQ(context.ExecuteJS(Corvex("oops()"), result, exception), 0);
  EXPECT_EQ(exception.get_line_number(), 3);
  // Killed here so the release can be counted while the fake still exists: adopting and killing
  // add up to exactly one.
  exception.Kill();
  EXPECT_EQ(thrown.releases, 1);

  // A result the wrapper refuses is given back.
  CountingFake<cef_v8context_t> wrongKind;
  fake.thrown = nullptr;
  // A context table posing as a value: its size word doesn't fit, so the result wrapper refuses
  // it. ExecuteJS then still owns the reference and has to release it itself.
  fake.result = reinterpret_cast<cef_v8value_t*>(&wrongKind.table);
  result.SetDebug(1);
  context.SetDebug(1);
  DebugOutputCapture capture;
  context.ExecuteJS(Corvex("x"), result, exception);
  EXPECT_TRUE(capture.Contains("Failed to initialize returnvalue"));
  EXPECT_EQ(wrongKind.releases, 1);
}

TEST(CefV8ContextClass, ExecuteJSOnAnEmptyContextTouchesNothing) {
  CEF_V8ContextClass context;
  CEF_V8ValueClass result;
  CEF_V8ExceptionClass exception;
  DebugOutputCapture capture;
  EXPECT_EQ(context.ExecuteJS(Corvex("1"), result, exception), 0);
  // The trap names eval, the member behind ExecuteJS, so a search of the log for ExecuteJS would
  // miss it.
  EXPECT_EQ(context.Error(),
            "CEF:ERROR: [CEF_V8ContextClass.eval] -1: CEF Object Not Initialized. []");
  EXPECT_EQ(result.IsInitialized(), 0);
  EXPECT_EQ(exception.IsInitialized(), 0);
}

}  // namespace
