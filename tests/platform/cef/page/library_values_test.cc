// The library's script-value wrappers and conversions over the page side's real script engine.
#include <gtest/gtest.h>

#include <string>

#include "browser/core/dictionary_value.h"
#include "browser/core/ipc_message.h"
#include "browser/core/list_value.h"
#include "browser/core/v8_context.h"
#include "tests/support/script_context.h"

namespace {

class LibraryValues : public page_test::ScriptContextTest {
 protected:
  // The script's value in a wrapper.
  void Wrap(const std::u16string& code, CEF_V8ValueClass& value) {
    // Release hands the raw reference over and Adopt takes it, so the count stays balanced. The
    // function returns void because ASSERT_TRUE needs that.
    ASSERT_TRUE(value.Adopt(Eval(code).Release()));
  }
};

TEST_F(LibraryValues, ObjectsBecomeDictionariesWithEveryKindKept) {
  CEF_V8ValueClass object;
  Wrap(u"({s: 'x', n: 5, big: 3000000000, d: 2.5, b: true, z: null, u: undefined, "
       u"list: [1, 'a'], o: {inner: {deep: 1}}})",
       object);
  CEF_DictionaryValueClass dictionary;
  ASSERT_TRUE(dictionary.CreateDictionaryValue());
  // The conversion chooses a type for each value: 5 fits an int, while 3000000000 is above
  // 2147483647 and 2.5 is not whole, so both of these become doubles.
  ASSERT_TRUE(dictionary.FromV8Object(object));
  EXPECT_EQ(dictionary.get_type("s"), VTYPE_STRING);
  EXPECT_EQ(dictionary.get_type("n"), VTYPE_INT);
  EXPECT_EQ(dictionary.get_int("n"), 5);
  // Above the signed range a whole number keeps its value as a double.
  EXPECT_EQ(dictionary.get_type("big"), VTYPE_DOUBLE);
  EXPECT_EQ(dictionary.get_double("big"), 3000000000.0);
  EXPECT_EQ(dictionary.get_type("d"), VTYPE_DOUBLE);
  EXPECT_EQ(dictionary.get_type("b"), VTYPE_BOOL);
  EXPECT_EQ(dictionary.get_type("z"), VTYPE_NULL);
  // Script undefined has no counterpart of its own in a dictionary and is stored as null.
  EXPECT_EQ(dictionary.get_type("u"), VTYPE_NULL);
  EXPECT_EQ(dictionary.get_type("list"), VTYPE_LIST);
  EXPECT_EQ(dictionary.get_type("o"), VTYPE_DICTIONARY);
  CEF_DictionaryValueClass inner;
  // The reference that get_dictionary returns passes to the wrapper, which then looks one level
  // further down.
  ASSERT_TRUE(inner.Adopt(dictionary.get_dictionary("o")));
  EXPECT_EQ(inner.get_type("inner"), VTYPE_DICTIONARY);
}

// A page can hand over an object that contains itself, or one nested without end in sight;
// the conversion ends, leaving out what it did not follow.
TEST_F(LibraryValues, ObjectsInsideThemselvesOrTooDeepAreCut) {
  CEF_V8ValueClass object;
  Wrap(u"var o = {name: 'loop'}; o.self = o; o", object);
  CEF_DictionaryValueClass dictionary;
  ASSERT_TRUE(dictionary.CreateDictionaryValue());
  // The result is not checked here; what matters is that the call returns and what it has stored.
  dictionary.FromV8Object(object);
  EXPECT_EQ(dictionary.get_type("name"), VTYPE_STRING);
  // An invalid type means that the key is absent: the loop back to the object is left out and its
  // name is kept.
  EXPECT_EQ(dictionary.get_type("self"), VTYPE_INVALID);

  CEF_V8ValueClass deep;
  // Builds 101 objects, the outer one and 100 nested below it.
  Wrap(u"var d = {}; var at = d; for (var i = 0; i < 100; ++i) { at.next = {}; at = at.next; } d",
       deep);
  CEF_DictionaryValueClass nested;
  ASSERT_TRUE(nested.CreateDictionaryValue());
  nested.FromV8Object(deep);
  int levels = 0;
  // Walks down by the key until a level has no further dictionary. The first level counted is the
  // outer dictionary itself.
  CefRef<cef_dictionary_value_t> at = nested.NewReference();
  while (at) {
    ++levels;
    std::u16string key = u"next";
    cef_string_t k = cef_test::S(key);
    // The assignment releases the level above after the lookup on it is done, and a null result
    // ends the loop.
    at = CefRef<cef_dictionary_value_t>::Adopt(at.get()->get_dictionary(at.get(), &k));
  }
  // Only an upper bound is checked, well below the 101 levels of the script object, so the exact
  // limit can change without breaking the test.
  EXPECT_LT(levels, 40);
}

TEST_F(LibraryValues, DictionariesAndListsBecomeScriptValues) {
  CEF_ListValueClass list;
  ASSERT_TRUE(list.CreateListValue());
  list.set_int(0, 7);
  list.set_string(1, "text");
  CEF_DictionaryValueClass entry;
  ASSERT_TRUE(entry.CreateDictionaryValue());
  entry.set_int("AGE", 30);
  // The list gets a reference of its own, and the wrapper keeps the one it has.
  list.set_dictionary(2, entry.NewReference());
  CEF_V8ValueClass array;
  ASSERT_TRUE(array.CreateArray(list));
  EXPECT_EQ(array.get_array_length(), 3);
  cef_v8value_t* global = context()->get_global(context());
  std::u16string key = u"made";
  cef_string_t k = cef_test::S(key);
  // Publishing the array under a global name lets the script engine itself describe it, which
  // checks the values and the exact case of the key.
  global->set_value_bykey(global, &k, array.NewReference().Release(), 0);
  cef_test::Release(global);
  EXPECT_EQ(Text(Eval(u"JSON.stringify(made)").get()), u"[7,\"text\",{\"AGE\":30}]");
}

TEST_F(LibraryValues, ParametersFromScriptValues) {
  CEF_IPCMessageClass message;
  ASSERT_TRUE(message.Init(kIpcGxQuery, 1, 0, -1));
  CEF_V8ValueClass array, function, date;
  Wrap(u"['pen', 2]", array);
  Wrap(u"(function () {})", function);
  Wrap(u"new Date()", date);
  // An array is stored as a dictionary keyed by its indexes; functions and dates are not stored.
  EXPECT_TRUE(message.AddParameter("arg1", array));
  EXPECT_EQ(message.GetParameterType("arg1"), VTYPE_DICTIONARY);
  EXPECT_FALSE(message.AddParameter("arg2", function));
  EXPECT_FALSE(message.AddParameter("arg3", date));
  // A refused value leaves no entry behind under its name.
  EXPECT_EQ(message.GetParameterType("arg2"), VTYPE_INVALID);
}

TEST_F(LibraryValues, ContextRunsScriptsThroughTheWrapper) {
  CEF_V8ContextClass wrapper;
  // The wrapper takes a shared reference, because the fixture goes on using the context.
  ASSERT_TRUE(wrapper.Adopt(cef_impl::Ref<cef_v8context_t>::Share(context()).Release()));
  CEF_V8ValueClass result;
  CEF_V8ExceptionClass exception;
  EXPECT_EQ(wrapper.ExecuteJS(Corvex("6 * 7"), result, exception), 1);
  EXPECT_EQ(result.get_int_value(), 42);
  CEF_V8ValueClass failed;
  EXPECT_EQ(wrapper.ExecuteJS(Corvex("\n\nthrow new Error('no')"), failed, exception), 0);
  EXPECT_EQ(exception.get_line_number(), 3);
  Corvex text;
  exception.get_message(text);
  // The message carries the error's type in front of its text.
  EXPECT_EQ(text.UsedBytes(), "Error: no");
}

}  // namespace
