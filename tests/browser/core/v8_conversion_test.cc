/*
 * Checks the conversions between CEF dictionaries, lists and message parameters on one side and V8
 * values on the other, using fake V8 values that can be inspected directly. One direction fills a
 * V8 object or array from a CEF container, the other walks a V8 value and stores each property or
 * element by kind. The tests pin the rules where the directions and containers differ: nesting,
 * empty text, whole numbers beyond 32 bits, undefined and unsupported kinds. They also cover
 * cycles and depth, where the walk must end by itself. After each test no fake value may be left
 * alive, so a lost reference in a conversion fails it too.
 */
#include <gtest/gtest.h>

#include <string>

#include "browser/core/dictionary_value.h"
#include "browser/core/ipc_message.h"
#include "browser/core/list_value.h"
#include "browser/core/v8_value.h"
#include "platform/win32/debug_output.h"
#include "tests/support/fake_v8.h"

namespace {

using fake_v8::Make;
using fake_v8::Number;
using fake_v8::Set;
using fake_v8::String;
using fake_v8::Type;
using fake_v8::ValueRef;

// Shared setup for the conversion tests. Values are held through counted references, so each
// helper has to be clear about who owns the reference it passes on.
class V8ConversionTest : public ::testing::Test {
 protected:
  // Runs after the locals of the test body are gone, so wrappers and ValueRefs have already
  // released what they held. A value still alive here has a reference that nobody gave back.
  void TearDown() override { EXPECT_EQ(fake_v8::Value::Live(), 0); }

  // A wrapper holding its own reference to `value`.
  static void Hold(CEF_V8ValueClass& wrapper, const ValueRef& value) {
    // Adopt takes over the reference it is given, hence a new one: the caller's ValueRef keeps its
    // own and both release independently.
    ASSERT_TRUE(wrapper.Adopt(value.NewReference()));
  }
  static fake_v8::Value* Held(CEF_V8ValueClass& wrapper) {
    // Adds no reference, so the pointer is good only while the wrapper holds the value.
    return fake_v8::Of(static_cast<cef_v8value_t*>(wrapper.ObjectAddress));
  }
  // The conversion of `root` into a new dictionary, with its traces on.
  static std::uint8_t FromObject(const ValueRef& root, CEF_DictionaryValueClass& d) {
    // This wrapper releases its reference on return. The dictionary must therefore stand on its
    // own copies of the data, which the tests read afterwards.
    CEF_V8ValueClass object;
    EXPECT_TRUE(object.Adopt(root.NewReference()));
    d.CreateDictionaryValue();
    d.SetDebug(1);
    return d.FromV8Object(object);
  }
  static std::string Text(CEF_DictionaryValueClass& d, std::string_view key) {
    Corvex text("<none>");
    d.get_string(key, text, Corvex::kAnsi, -1);
    return text.GetValue();
  }

  fake_v8::Creators creators_;
  DebugOutputCapture capture_;
};

TEST_F(V8ConversionTest, DictionaryToAFlatReadOnlyObject) {
  CEF_DictionaryValueClass d;
  d.CreateDictionaryValue();
  d.set_null("nothing");
  d.set_bool("yes", 1);
  d.set_int("n", -7);
  d.set_double("x", 2.5);
  d.set_string("s", "text");
  d.set_string("empty", "");
  CEF_DictionaryValueClass inner;
  inner.CreateDictionaryValue();
  // The new reference goes to the outer dictionary; inner keeps its own and releases it at the end
  // of the test.
  d.set_dictionary("inner", inner.NewReference());
  CEF_ListValueClass list;
  list.CreateListValue();
  d.set_list("list", list.NewReference());

  CEF_V8ValueClass object;
  d.SetDebug(1);
  // Answers 1 although the nested dictionary and list are left out: containers are skipped with a
  // trace and do not fail the conversion.
  ASSERT_EQ(d.ToV8Object(object), 1);
  // The empty target reports −1 for is_valid: that is how the conversion knows to create it.
  EXPECT_TRUE(capture_.Contains("[CEF_V8ValueClass.is_valid] -1:"));
  EXPECT_TRUE(capture_.Contains("nested objects are not supported"));
  fake_v8::Value* made = Held(object);
  ASSERT_EQ(made->type, Type::Object);
  std::vector<std::u16string> keys;
  // Properties are listed in the order they were set, which lets the checks below address them by
  // index. Neither "inner" nor "list" may appear.
  for (const auto& p : made->properties) {
    keys.push_back(p.key);
    EXPECT_EQ(p.attribute, V8_PROPERTY_ATTRIBUTE_READONLY);
  }
  // Without keeping "", every empty text would be dropped (our API answers it as no string).
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"nothing", u"yes", u"n", u"x", u"s", u"empty"}));
  EXPECT_EQ(fake_v8::Of(made->properties[1].value)->boolean, true);
  EXPECT_EQ(fake_v8::Of(made->properties[2].value)->number, -7);
  EXPECT_EQ(fake_v8::Of(made->properties[3].value)->number, 2.5);
  EXPECT_EQ(fake_v8::Of(made->properties[4].value)->text, u"text");
  EXPECT_EQ(fake_v8::Of(made->properties[5].value)->type, Type::String);
  EXPECT_EQ(fake_v8::Of(made->properties[5].value)->text, u"");

  CEF_V8ValueClass notAnObject;
  // This target is already initialised, so nothing is created for it. It holds a string and not an
  // object, and the conversion must refuse it.
  Hold(notAnObject, String(u"s"));
  EXPECT_EQ(d.ToV8Object(notAnObject), 0);
  EXPECT_TRUE(capture_.Contains("failed to create the object or parameter is not an object."));
}

TEST_F(V8ConversionTest, ListToAnArrayWithNestedContainers) {
  CEF_ListValueClass list;
  list.CreateListValue();
  list.set_bool(0, 1);
  list.set_int(1, 7);
  list.set_double(2, 2.5);
  list.set_string(3, "x");
  list.set_string(4, "");
  CEF_ListValueClass pair;
  pair.CreateListValue();
  pair.set_int(0, 1);
  pair.set_int(1, 2);
  // Unlike ToV8Object, building an array follows nested containers, so this list and the
  // dictionary after it must arrive as real V8 values.
  list.set_list(5, pair.NewReference());
  CEF_DictionaryValueClass d;
  d.CreateDictionaryValue();
  d.set_int("a", 1);
  list.set_dictionary(6, d.NewReference());

  CEF_V8ValueClass array;
  ASSERT_EQ(array.CreateArray(list), 1);
  fake_v8::Value* made = Held(array);
  // All seven entries keep their index; a dropped one would shift those behind it.
  ASSERT_EQ(made->elements.size(), 7u);
  EXPECT_TRUE(fake_v8::Of(made->elements[0])->boolean);
  EXPECT_EQ(fake_v8::Of(made->elements[1])->number, 7);
  EXPECT_EQ(fake_v8::Of(made->elements[2])->number, 2.5);
  EXPECT_EQ(fake_v8::Of(made->elements[3])->text, u"x");
  EXPECT_EQ(fake_v8::Of(made->elements[4])->type, Type::String);  // "" kept
  fake_v8::Value* nested = fake_v8::Of(made->elements[5]);
  ASSERT_EQ(nested->type, Type::Array);
  ASSERT_EQ(nested->elements.size(), 2u);
  EXPECT_EQ(fake_v8::Of(nested->elements[1])->number, 2);
  fake_v8::Value* object = fake_v8::Of(made->elements[6]);
  ASSERT_EQ(object->properties.size(), 1u);
  EXPECT_EQ(object->properties[0].key, u"a");
}

// {s:"t", i:-3, d:0.5, b:true, big:3000000000, nul:null, und:undefined, o:{k:"v"},
//  list:[{a:1},{b:2}], empty:""}
ValueRef Sample() {
  ValueRef root = Make(Type::Object);
  Set(root, u"s", String(u"t"));
  Set(root, u"i", Number(-3));
  Set(root, u"d", Number(0.5));
  Set(root, u"b", fake_v8::Bool(true));
  // Whole, but above 2147483647, the largest signed 32-bit value.
  Set(root, u"big", Number(3000000000.0));
  Set(root, u"nul", Make(Type::Null));
  Set(root, u"und", Make(Type::Undefined));
  ValueRef o = Make(Type::Object);
  Set(o, u"k", String(u"v"));
  // The property keeps o alive after this function returns, since only root is handed back.
  Set(root, u"o", o);
  ValueRef a = Make(Type::Object);
  Set(a, u"a", Number(1));
  ValueRef b = Make(Type::Object);
  Set(b, u"b", Number(2));
  Set(root, u"list", fake_v8::Array({a, b}));
  Set(root, u"empty", String(u""));
  return root;
}

TEST_F(V8ConversionTest, ObjectIntoADictionaryWithEveryKind) {
  ValueRef root = Sample();
  CEF_DictionaryValueClass d;
  ASSERT_EQ(FromObject(root, d), 1);
  // All ten properties are stored. Null and undefined count as well, both as VTYPE_NULL.
  EXPECT_EQ(d.get_size(), 10);
  EXPECT_EQ(Text(d, "s"), "t");
  EXPECT_EQ(d.get_type("i"), VTYPE_INT);  // a whole number is an int, though also a double
  EXPECT_EQ(d.get_int("i"), -3);
  EXPECT_EQ(d.get_type("d"), VTYPE_DOUBLE);
  EXPECT_EQ(d.get_type("b"), VTYPE_BOOL);
  // As an int, 3000000000 would arrive as −1294967296.
  EXPECT_EQ(d.get_type("big"), VTYPE_DOUBLE);
  EXPECT_EQ(d.get_double("big"), 3000000000.0);
  EXPECT_EQ(d.get_type("nul"), VTYPE_NULL);
  EXPECT_EQ(d.get_type("und"), VTYPE_NULL);
  EXPECT_EQ(d.get_type("empty"), VTYPE_STRING);
  CEF_DictionaryValueClass o;
  // get_dictionary returns a reference that Adopt takes over, so the wrapper releases it when it
  // goes out of scope.
  ASSERT_TRUE(o.Adopt(d.get_dictionary("o")));
  EXPECT_EQ(Text(o, "k"), "v");
  // Tested as an object first, the array became an empty list: its objects were lost.
  ASSERT_EQ(d.get_type("list"), VTYPE_LIST);
  CEF_ListValueClass list;
  ASSERT_TRUE(list.Adopt(d.get_list("list")));
  ASSERT_EQ(list.get_size(), 2);
  CEF_DictionaryValueClass second;
  ASSERT_TRUE(second.Adopt(list.get_dictionary(1)));
  EXPECT_EQ(second.get_int("b"), 2);
}

TEST_F(V8ConversionTest, EmptyTextAfterATextStaysEmpty) {
  ValueRef root = Make(Type::Object);
  // The full text comes first on purpose: if the conversion carried text over from one property to
  // the next, "second" would end up as "full".
  Set(root, u"first", String(u"full"));
  Set(root, u"second", String(u""));
  CEF_DictionaryValueClass d;
  ASSERT_EQ(FromObject(root, d), 1);
  // The type is what tells an empty string from a missing key, because reading the text gives the
  // marker in both cases.
  EXPECT_EQ(d.get_type("second"), VTYPE_STRING);
  EXPECT_EQ(Text(d, "second"), "<none>");  // stored as "", which CEF answers as no string
}

TEST_F(V8ConversionTest, UnsupportedKindsStopAndKeepWhatWasStored) {
  struct Row {
    Type type;
    const char* trace;
  } rows[] = {{Type::Function, "functions in objects are not supported"},
              {Type::Date, "dates are not supported"},
              {Type::ArrayBuffer, "array buffers are not supported"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.trace);
    ValueRef root = Make(Type::Object);
    // The unsupported value sits between two good ones. The walk stops there, so "before" stays
    // stored and "after" is never reached, which leaves a size of 1.
    Set(root, u"before", Number(1));
    Set(root, u"bad", Make(row.type));
    Set(root, u"after", Number(2));
    CEF_DictionaryValueClass d;
    EXPECT_EQ(FromObject(root, d), 0);
    EXPECT_TRUE(capture_.Contains(row.trace));
    EXPECT_EQ(d.get_size(), 1);
    EXPECT_EQ(d.get_int("before"), 1);
  }
}

TEST_F(V8ConversionTest, AnObjectInsideItselfIsNotFollowed) {
  ValueRef root = Make(Type::Object);
  Set(root, u"name", String(u"loop"));
  // Three ways back to root: directly, through a child object and through an array. Each must be
  // recognised, whatever lies between.
  Set(root, u"self", root);
  ValueRef child = Make(Type::Object);
  Set(child, u"parent", root);
  Set(root, u"child", child);
  Set(root, u"ring", fake_v8::Array({root}));
  CEF_DictionaryValueClass d;
  // Without the check the conversion recursed until the stack ran out.
  EXPECT_EQ(FromObject(root, d), 1);
  EXPECT_TRUE(capture_.Contains("object contains itself; not followed"));
  EXPECT_EQ(Text(d, "name"), "loop");
  EXPECT_EQ(d.get_type("self"), VTYPE_INVALID);
  CEF_DictionaryValueClass c;
  ASSERT_TRUE(c.Adopt(d.get_dictionary("child")));
  // The child itself is kept, but its only property pointed back to root, so its dictionary is
  // empty. The same goes for the array below.
  EXPECT_EQ(c.get_size(), 0);
  CEF_ListValueClass ring;
  ASSERT_TRUE(ring.Adopt(d.get_list("ring")));
  EXPECT_EQ(ring.get_size(), 0);
  // Values that refer to each other in a ring never reach a count of zero. Without breaking it
  // here, TearDown would find them still alive.
  fake_v8::Of(root)->Clear();
  fake_v8::Of(child)->Clear();
}

TEST_F(V8ConversionTest, NestingStopsAtThirtyTwoLevels) {
  ValueRef root = Make(Type::Object);
  ValueRef level = root;
  // Adds 39 objects below root, 40 levels in all, to go well past the limit.
  for (int depth = 1; depth < 40; ++depth) {
    ValueRef next = Make(Type::Object);
    Set(level, u"next", next);
    level = next;
  }
  CEF_DictionaryValueClass d;
  // Depth is treated like a cycle: what lies too deep is dropped with a trace and the result is
  // still 1.
  EXPECT_EQ(FromObject(root, d), 1);
  EXPECT_TRUE(capture_.Contains("nested too deep: more than 32 levels"));
  // Starts at 1 because d is the first level. The loop then finds 31 nested dictionaries, and the
  // innermost has no "next".
  int levels = 1;
  CefRef<cef_dictionary_value_t> at = d.get_dictionary("next");
  while (at) {
    CEF_DictionaryValueClass inner;
    ASSERT_TRUE(inner.Adopt(std::move(at)));
    ++levels;
    // Fetched before inner is destroyed, so the next level has its own reference by the time its
    // parent is released.
    at = inner.get_dictionary("next");
  }
  EXPECT_EQ(levels, 32);
}

TEST_F(V8ConversionTest, ArrayIntoAList) {
  CEF_ListValueClass list;
  list.CreateListValue();
  CEF_V8ValueClass empty;
  Hold(empty, fake_v8::Array({}));
  // An empty array is a success that stores nothing, not an error.
  EXPECT_EQ(list.FromV8Array(empty), 1);
  EXPECT_EQ(list.get_size(), 0);

  ValueRef inner = Make(Type::Object);
  Set(inner, u"k", Number(1));
  CEF_V8ValueClass array;
  // 4294967295 does not fit a signed int, where it would turn into -1, so it must be stored as a
  // double.
  Hold(array, fake_v8::Array({String(u"a"), Number(4294967295.0), Make(Type::Null), inner,
                              fake_v8::Array({Number(9)})}));
  ASSERT_EQ(list.FromV8Array(array), 1);
  ASSERT_EQ(list.get_size(), 5);
  EXPECT_EQ(list.get_type(1), VTYPE_DOUBLE);
  EXPECT_EQ(list.get_double(1), 4294967295.0);
  EXPECT_EQ(list.get_type(2), VTYPE_NULL);
  EXPECT_EQ(list.get_type(3), VTYPE_DICTIONARY);
  EXPECT_EQ(list.get_type(4), VTYPE_LIST);

  CEF_V8ValueClass withFunction;
  Hold(withFunction, fake_v8::Array({Number(1), Make(Type::Function)}));
  CEF_ListValueClass partial;
  partial.CreateListValue();
  EXPECT_EQ(partial.FromV8Array(withFunction), 0);
  // As with objects, the elements before the unsupported one stay in the list although the
  // conversion answers 0.
  EXPECT_EQ(partial.get_size(), 1);

  CEF_V8ValueClass notAnArray;
  Hold(notAnArray, Make(Type::Object));
  EXPECT_EQ(partial.FromV8Array(notAnArray), 0);
}

TEST_F(V8ConversionTest, MessageParameterOfEveryKind) {
  CEF_IPCMessageClass message;
  ASSERT_TRUE(message.Init(kIpcGxQuery, 1, 0, -1));
  struct Row {
    const char* name;
    ValueRef value;
    bool stored;
    // The type expected when the parameter is read back; a refused value leaves its name unset,
    // which reads as VTYPE_INVALID.
    int type;
  } rows[] = {
      {"s", String(u"text"), true, VTYPE_STRING},
      {"i", Number(12), true, VTYPE_INT},
      {"big", Number(3000000000.0), true, VTYPE_DOUBLE},
      {"d", Number(0.25), true, VTYPE_DOUBLE},
      {"b", fake_v8::Bool(false), true, VTYPE_BOOL},
      {"n", Make(Type::Null), true, VTYPE_NULL},
      {"a", fake_v8::Array({Number(5)}), true, VTYPE_DICTIONARY},
      {"f", Make(Type::Function), false, VTYPE_INVALID},
      {"t", Make(Type::Date), false, VTYPE_INVALID},
      {"u", Make(Type::Undefined), false, VTYPE_INVALID},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CEF_V8ValueClass value;
    Hold(value, row.value);
    EXPECT_EQ(message.AddParameter(row.name, value), row.stored);
    EXPECT_EQ(message.GetParameterType(row.name), row.type);
  }
  std::uint32_t big = 0;
  // The parameter is held as a double, yet reading it as an unsigned 32-bit number gives the exact
  // value, since 3000000000 is below 4294967296.
  ASSERT_TRUE(message.GetParameter("big", big));
  EXPECT_EQ(big, 3000000000u);
  CEF_DictionaryValueClass array;
  ASSERT_TRUE(message.GetParameter("a", array));
  EXPECT_EQ(array.get_int("0"), 5);  // an array arrives keyed by index
  // A wrapper that holds no value at all is refused, unlike one that holds a V8 null.
  CEF_V8ValueClass none;
  EXPECT_FALSE(message.AddParameter("none", none));
}

}  // namespace
