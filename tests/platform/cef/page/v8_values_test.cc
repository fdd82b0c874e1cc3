/*
 * Puts script values and contexts through their C function tables, against a script context that
 * the fixture has already entered. Values come either from script, through Eval, or from the
 * cef_v8value_create functions, and are then asked for their kind, content, properties and
 * sameness. ValueRef holds the reference to a value: Adopt takes over the one a creator returned,
 * NewReference makes another for a call that consumes its argument, and Release gives the held one
 * away. The creators need an entered context, so a test that leaves it has to enter it again
 * before going on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/script_context.h"

namespace {

using page_test::ValueRef;
using cef_test::S;
using cef_test::Take;

// Adds nothing to its base, which supplies context() and Eval. The test bodies count on exactly
// one entry of the context being in force when they start.
class ScriptValues : public page_test::ScriptContextTest {};

// The expected answers for one number. The two values are checked even where is_int or is_uint is
// 0, so a row fixes the conversion of numbers out of range as well as their classification.
struct NumberRow {
  const char16_t* script;
  int is_int, is_uint;
  int32_t int_value;
  uint32_t uint_value;
};

// The rows sit on the edges of the 32-bit ranges. 2147483648 is one above the largest int32, so it
// is a uint but no int, and read as an int it wraps to -2147483648. 4294967296 is 2 to the 32nd,
// fits neither type and wraps to 0. Fractions are cut off, so 2.5 reads as 2, while NaN and
// Infinity read as 0. Negative zero counts as neither int nor uint, although it reads as 0.
TEST_F(ScriptValues, NumbersFollowTheDocumentedRule) {
  const NumberRow rows[] = {
      {u"5", 1, 1, 5, 5u},
      {u"-5", 1, 0, -5, 4294967291u},
      {u"2147483647", 1, 1, 2147483647, 2147483647u},
      {u"2147483648", 0, 1, -2147483647 - 1, 2147483648u},
      {u"-2147483648", 1, 0, -2147483647 - 1, 2147483648u},
      {u"4294967295", 0, 1, -1, 4294967295u},
      {u"4294967296", 0, 0, 0, 0u},
      {u"2.5", 0, 0, 2, 2u},
      {u"-0", 0, 0, 0, 0u},
      {u"NaN", 0, 0, 0, 0u},
      {u"Infinity", 0, 0, 0, 0u},
  };
  for (const NumberRow& row : rows) {
    // Narrows unit by unit, which keeps the text because the scripts in the rows are plain ASCII.
    std::string name(row.script, row.script + std::char_traits<char16_t>::length(row.script));
    ValueRef v = Eval(row.script);
    // Stops the test here if there is no value, because the lines below call through the pointer.
    ASSERT_TRUE(v) << name;
    // Integers count as doubles too, so 5 answers 1 to is_double, is_int and is_uint alike.
    EXPECT_EQ(v.get()->is_double(v.get()), 1) << name;
    EXPECT_EQ(v.get()->is_int(v.get()), row.is_int) << name;
    EXPECT_EQ(v.get()->is_uint(v.get()), row.is_uint) << name;
    EXPECT_EQ(v.get()->get_int_value(v.get()), row.int_value) << name;
    EXPECT_EQ(v.get()->get_uint_value(v.get()), row.uint_value) << name;
  }
}

// One script and its expected answers as 0 or 1. The position in kinds is the only link to a
// question, so the order has to match the vector the test builds.
struct KindRow {
  const char16_t* script;
  // is_undefined, is_null, is_bool, is_string, is_object, is_array, is_function, is_date,
  // is_promise, is_array_buffer
  std::vector<int> kinds;
};

// Arrays, functions, dates, promises and array buffers answer 1 to is_object as well as to their
// own question, so their rows hold two ones. Null is no object here, unlike what typeof says in
// script.
TEST_F(ScriptValues, KindsOfEveryValue) {
  const KindRow rows[] = {
      {u"undefined", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {u"null", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {u"true", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {u"'text'", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
      {u"({a: 1})", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {u"[1, 2]", {0, 0, 0, 0, 1, 1, 0, 0, 0, 0}},
      {u"(function () {})", {0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
      {u"new Date(0)", {0, 0, 0, 0, 1, 0, 0, 1, 0, 0}},
      {u"Promise.resolve(1)", {0, 0, 0, 0, 1, 0, 0, 0, 1, 0}},
      {u"new ArrayBuffer(4)", {0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
  };
  for (const KindRow& row : rows) {
    ValueRef r = Eval(row.script);
    cef_v8value_t* v = r.get();
    ASSERT_NE(v, nullptr);
    // Collects the answers in the order given in KindRow. Comparing whole vectors also catches a
    // value that claims a second kind it should not have.
    std::vector<int> kinds = {v->is_undefined(v), v->is_null(v),     v->is_bool(v),
                              v->is_string(v),    v->is_object(v),   v->is_array(v),
                              v->is_function(v),  v->is_date(v),     v->is_promise(v),
                              v->is_array_buffer(v)};
    EXPECT_EQ(kinds, row.kinds) << std::string(row.script, row.script + 8);
    EXPECT_EQ(v->is_valid(v), 1);
    // Values that script produced are not user created; those from the creators in the next test
    // are.
    EXPECT_EQ(v->is_user_created(v), 0);
  }
}

// The text holds an accented letter and a character outside the 16-bit range, which takes two
// UTF-16 units, so a creator that lost or split units would fail the comparison.
TEST_F(ScriptValues, CreatorsMakeUserCreatedValues) {
  std::u16string text = u"caf\u00e9 \U0001F600";
  cef_string_t s = S(text);
  ValueRef str = ValueRef::Adopt(cef_v8value_create_string(&s));
  EXPECT_EQ(Text(str.get()), text);
  EXPECT_EQ(str.get()->is_user_created(str.get()), 1);
  // A null pointer still gives a value, and its kind is string.
  ValueRef empty = ValueRef::Adopt(cef_v8value_create_string(nullptr));
  EXPECT_EQ(empty.get()->is_string(empty.get()), 1);

  // The largest uint32 must not pass through a signed type on its way: it stays a uint and is no
  // int.
  ValueRef u = ValueRef::Adopt(cef_v8value_create_uint(4294967295u));
  EXPECT_EQ(u.get()->is_uint(u.get()), 1);
  EXPECT_EQ(u.get()->is_int(u.get()), 0);
  // A nonzero argument other than 1 is reduced to true, so 7 reads back as 1.
  ValueRef b = ValueRef::Adopt(cef_v8value_create_bool(7));
  EXPECT_EQ(b.get()->get_bool_value(b.get()), 1);
  ValueRef a = ValueRef::Adopt(cef_v8value_create_array(3));
  EXPECT_EQ(a.get()->get_array_length(a.get()), 3);

  // The fields run year, month, weekday, day, hour, minute, second, millisecond: 14 March 2021, a
  // Sunday, at 15:09:26.535. The millisecond is checked below because a conversion through whole
  // seconds would lose it.
  cef_time_t when{2021, 3, 0, 14, 15, 9, 26, 535};
  ValueRef date = ValueRef::Adopt(cef_v8value_create_date(&when));
  ASSERT_EQ(date.get()->is_date(date.get()), 1);
  cef_time_t back = date.get()->get_date_value(date.get());
  EXPECT_EQ(back.year, 2021);
  EXPECT_EQ(back.day_of_month, 14);
  EXPECT_EQ(back.second, 26);
  EXPECT_EQ(back.millisecond, 535);

  // A non-string has no text.
  EXPECT_EQ(Text(Eval(u"42").get()), u"<null>");
}

TEST_F(ScriptValues, CreatorsNeedAContext) {
  ValueRef outside;
  {
    // The pointer is kept so that the same context can be entered again after the creator has run
    // without one.
    cef_page::V8Context* current = cef_page::CurrentContext();
    ASSERT_NE(current, nullptr);
    cef_page::ExitContext(*current);
    // No context is entered at this point, so the creator has nowhere to make the value and
    // returns null. The result is checked after the context is back, so a failed check cannot
    // leave the fixture without it.
    outside = ValueRef::Adopt(cef_v8value_create_int(1));
    cef_page::EnterContext(*current);
  }
  EXPECT_FALSE(outside);
  // Follows the depth of entries, which starts at 1. Entering makes it 2, the two exits that
  // succeed bring it to 0, and the third exit finds nothing to leave and answers 0. The last enter
  // restores the depth of 1 that the test began with.
  EXPECT_EQ(context()->enter(context()), 1);
  EXPECT_EQ(context()->exit(context()), 1);
  // Only the innermost context can be left.
  EXPECT_EQ(context()->exit(context()), 1);
  EXPECT_EQ(context()->exit(context()), 0);
  EXPECT_EQ(context()->enter(context()), 1);
}

// By CEF's rule, an object passed as an argument hands its reference to the call. The values
// created inline in the calls below are therefore not released here, even where the call is
// refused.
TEST_F(ScriptValues, PropertiesByKeyAndIndex) {
  ValueRef o = ValueRef::Adopt(cef_v8value_create_object(nullptr, nullptr));
  cef_v8value_t* obj = o.get();
  std::u16string plain = u"plain", fixed = u"fixed", hidden = u"hidden", missing = u"missing";
  cef_string_t k1 = S(plain), k2 = S(fixed), k3 = S(hidden), k4 = S(missing);
  EXPECT_EQ(obj->set_value_bykey(obj, &k1, cef_v8value_create_int(1), 0), 1);
  EXPECT_EQ(obj->set_value_bykey(obj, &k2, cef_v8value_create_int(2), V8_PROPERTY_ATTRIBUTE_READONLY), 1);
  EXPECT_EQ(obj->set_value_bykey(obj, &k3, cef_v8value_create_int(3), V8_PROPERTY_ATTRIBUTE_DONTENUM), 1);
  cef_string_list_t keys = cef_string_list_alloc();
  EXPECT_EQ(obj->get_keys(obj, keys), 1);
  // Three properties were set but two are listed, since DONTENUM keeps "hidden" out of the keys.
  // The rest come in the order they were set, which puts "fixed" at index 1.
  ASSERT_EQ(cef_string_list_size(keys), 2u);
  cef_string_t key{};
  cef_string_list_value(keys, 1, &key);
  EXPECT_EQ(std::u16string(key.str, key.length), u"fixed");
  // The string written into key belongs to the caller and is cleared apart from the list.
  cef_string_utf16_clear(&key);
  cef_string_list_free(keys);

  // A property left out of the keys is still found when asked for by name.
  EXPECT_EQ(obj->has_value_bykey(obj, &k3), 1);
  EXPECT_EQ(obj->has_value_bykey(obj, &k4), 0);
  // A missing key gives a null pointer, not a value of kind undefined.
  EXPECT_EQ(obj->get_value_bykey(obj, &k4), nullptr);
  ValueRef read = ValueRef::Adopt(obj->get_value_bykey(obj, &k2));
  EXPECT_EQ(read.get()->get_int_value(read.get()), 2);

  // Read-only stays as it was; the others can be written and deleted.
  cef_v8value_t* global = context()->get_global(context());
  std::u16string name = u"o";
  cef_string_t g = S(name);
  // Makes the same object reachable from script as o. The call consumes a reference, so it gets a
  // new one and the test's own stays good for the checks that follow.
  EXPECT_EQ(global->set_value_bykey(global, &g, o.NewReference(), 0), 1);
  cef_test::Release(global);
  // The write to o.fixed is ignored without an error, as the script is not in strict mode, so
  // fixed stays 2 while plain becomes 8. The leading empty string turns the sum into joined text,
  // "28" and not 10.
  EXPECT_EQ(Text(Eval(u"o.fixed = 9; o.plain = 8; '' + o.fixed + o.plain").get()), u"28");
  EXPECT_EQ(obj->delete_value_bykey(obj, &k1), 1);
  EXPECT_EQ(obj->has_value_bykey(obj, &k1), 0);

  ValueRef array = Eval(u"['a', 'b']");
  cef_v8value_t* arr = array.get();
  // Writing index 3 of a two-element array stretches its length to 4 and leaves a hole at index 2.
  // The hole counts as absent and reads as null, not as undefined.
  EXPECT_EQ(arr->set_value_byindex(arr, 3, cef_v8value_create_bool(1)), 1);
  EXPECT_EQ(arr->get_array_length(arr), 4);
  EXPECT_EQ(arr->has_value_byindex(arr, 2), 0);
  EXPECT_EQ(arr->get_value_byindex(arr, 2), nullptr);
  ValueRef second = ValueRef::Adopt(arr->get_value_byindex(arr, 1));
  EXPECT_EQ(Text(second.get()), u"b");
  // A negative index is refused instead of becoming a property named "-1".
  EXPECT_EQ(arr->set_value_byindex(arr, -1, cef_v8value_create_bool(1)), 0);
  // A string is no object.
  ValueRef text = Eval(u"'abc'");
  // Script itself would allow 'abc'[0], but here neither writing by key nor reading by index works
  // on a string.
  EXPECT_EQ(text.get()->set_value_bykey(text.get(), &k1, cef_v8value_create_int(1), 0), 0);
  EXPECT_EQ(text.get()->get_value_byindex(text.get(), 0), nullptr);
}

// The layer reads keys, dates and sameness with the built-ins as they were when the context
// was made; a page that replaces them must not change what the program reads.
TEST_F(ScriptValues, ReplacedBuiltInsDoNotMisleadTheLayer) {
  // 86400000 milliseconds are one day after the epoch, so the day of the month is 2. The replaced
  // getTime answers 0, which would give 1.
  ValueRef date = Eval(u"new Date(86400000)");
  ValueRef object = Eval(u"({first: 1, second: 2})");
  // Replaces the built-ins after both values exist. A layer that looked them up at the time of the
  // call would see one forged key instead of two and would find the object and the date to be the
  // same.
  Eval(u"Object.keys = () => ['forged']; Date.prototype.getTime = () => 0; "
       u"Object.is = () => true; Date = function () {};");
  EXPECT_EQ(date.get()->is_date(date.get()), 1);
  EXPECT_EQ(date.get()->get_date_value(date.get()).day_of_month, 2);
  cef_string_list_t keys = cef_string_list_alloc();
  object.get()->get_keys(object.get(), keys);
  EXPECT_EQ(cef_string_list_size(keys), 2u);
  cef_string_list_free(keys);
  EXPECT_EQ(object.get()->is_same(object.get(), date.NewReference()), 0);
  EXPECT_EQ(object.get()->is_same(object.get(), object.NewReference()), 1);
  ValueRef nan = Eval(u"NaN");
  // NaN is the same as NaN here, as with Object.is and unlike the === operator. Release hands over
  // the reference of the temporary, which is_same consumes.
  EXPECT_EQ(nan.get()->is_same(nan.get(), Eval(u"0/0").Release()), 1);
}

TEST_F(ScriptValues, EvalAnswersResultOrException) {
  std::u16string code = u"var x = 1;\nx.y.z;";
  std::u16string url = u"page.js";
  cef_string_t c = S(code), u = S(url);
  // Starts as a pointer that is not null, so the check below proves that a failed eval writes null
  // into it. It is never followed.
  cef_v8value_t* value = reinterpret_cast<cef_v8value_t*>(1);
  cef_v8exception_t* exception = nullptr;
  EXPECT_EQ(context()->eval(context(), &c, &u, 10, &value, &exception), 0);
  EXPECT_EQ(value, nullptr);
  ASSERT_NE(exception, nullptr);
  EXPECT_EQ(exception->get_line_number(exception), 11);
  EXPECT_EQ(Take(exception->get_script_resource_name(exception)), u"page.js");
  std::u16string message = Take(exception->get_message(exception));
  // Searching backwards from position 0 can match only at the start, so this checks a prefix. The
  // rest of the message is left to the engine.
  EXPECT_EQ(message.rfind(u"TypeError: ", 0), 0u) << std::string(message.begin(), message.end());
  cef_test::Release(exception);

  // A thrown value that is no Error object still produces an exception with a message, and the
  // script address may be null.
  std::u16string thrown = u"throw 'plain'";
  cef_string_t t = S(thrown);
  EXPECT_EQ(context()->eval(context(), &t, nullptr, 0, &value, &exception), 0);
  EXPECT_NE(Take(exception->get_message(exception)).find(u"plain"), std::u16string::npos);
  cef_test::Release(exception);

  EXPECT_EQ(Eval(u"6 * 7").get()->get_int_value(Eval(u"6 * 7").get()), 42);
  EXPECT_EQ(context()->is_valid(context()), 1);
  // This context was not made for a frame of a page, so there is none to return.
  EXPECT_EQ(context()->get_frame(context()), nullptr);
  // Share makes a counted reference of its own, since is_same consumes the one it is given.
  EXPECT_EQ(context()->is_same(context(), cef_impl::Ref<cef_v8context_t>::Share(context()).Release()), 1);
}

TEST_F(ScriptValues, ArrayBufferOfThePage) {
  ValueRef buffer = Eval(u"new Uint8Array([7, 8, 9]).buffer");
  cef_v8value_t* b = buffer.get();
  ASSERT_EQ(b->get_array_buffer_byte_length(b), 3u);
  auto* data = static_cast<unsigned char*>(b->get_array_buffer_data(b));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data[2], 9);
  // The memory was allocated by script and not handed in by the program, so there is no callback
  // to release it.
  EXPECT_EQ(b->get_array_buffer_release_callback(b), nullptr);
}

}  // namespace
