/*
 * Checks native functions, accessors, interceptors and user data attached to script objects
 * through the CEF C interface. Handlers are tables of C functions inside counting fakes, so the
 * tests can see both what scripts get back and whether each reference is given up. Values are
 * published as globals and used from script code. Most tests end with ForgetObjects, which makes
 * the engine let go of its objects before the counts are checked and the local handlers go out of
 * scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cef/strings.h"
#include "tests/support/script_context.h"

namespace {

using cef_test::CountingFake;
using cef_test::S;
using cef_test::Take;
using page_test::ValueRef;

class ScriptFunctions : public page_test::ScriptContextTest {
 protected:
  // Puts `value` into the global object under `name`.
  void Publish(const std::u16string& name, const ValueRef& value) {
    // The global object comes with a reference that has to be released, while the published value
    // is passed on with a new reference of its own.
    cef_v8value_t* global = context()->get_global(context());
    cef_string_t key = S(name);
    global->set_value_bykey(global, &key, value.NewReference(), 0);
    cef_test::Release(global);
  }
};

// A handler that records its calls and answers the sum of its arguments, or throws when the
// first argument is a string.
struct Adder {
  CountingFake<cef_v8handler_t> fake;
  std::vector<std::u16string> names;
  std::vector<int> counts;
  std::u16string this_kind;

  Adder() {
    // The table holds plain function pointers, so the lambda captures nothing and has to find its
    // Adder through self.
    fake.table.execute = [](cef_v8handler_t* self, const cef_string_t* name,
                            cef_v8value_t* object, size_t count, cef_v8value_t* const* args,
                            cef_v8value_t** retval, cef_string_t* exception) -> int {
      // Steps back from the table to the Adder around it. This needs the table to stand at the
      // start of the fake.
      auto* adder = reinterpret_cast<Adder*>(reinterpret_cast<char*>(self) -
                                             offsetof(Adder, fake));
      // The length is passed along, so the text does not have to end in a zero.
      adder->names.emplace_back(name->str, name->length);
      adder->counts.push_back(static_cast<int>(count));
      adder->this_kind = object->is_object(object) ? u"object" : u"other";
      // Throwing also counts as handled: the callback fills the exception and returns 1.
      if (count > 0 && args[0]->is_string(args[0])) {
        std::u16string text = u"no strings here";
        // The last argument asks for a copy, which is needed because text is gone when the
        // callback returns.
        cef_string_utf16_set(text.data(), text.size(), exception, 1);
        return 1;
      }
      double sum = 0;
      for (size_t i = 0; i < count; ++i) sum += args[i]->get_double_value(args[i]);
      *retval = cef_v8value_create_double(sum);
      return 1;
    };
  }
};

TEST_F(ScriptFunctions, ScriptCallsReachTheHandler) {
  Adder adder;
  std::u16string name = u"add";
  cef_string_t n = S(name);
  // The function takes over the fake's first reference, so the test does not release it later.
  ValueRef f = ValueRef::Adopt(cef_v8value_create_function(&n, &adder.fake.table));
  ASSERT_TRUE(f);
  EXPECT_EQ(Take(f.get()->get_function_name(f.get())), u"add");
  EXPECT_EQ(f.get()->get_function_handler(f.get()), &adder.fake.table);
  // Gives back the reference that get_function_handler added.
  cef_test::Release(&adder.fake.table);
  Publish(u"add", f);

  // Both evaluations call the handler with three arguments, and 1 + 2 + 3.5 is 6.5.
  EXPECT_EQ(Eval(u"add(1, 2, 3.5)").get()->get_double_value(Eval(u"add(1, 2, 3.5)").get()), 6.5);
  EXPECT_EQ(Text(Eval(u"add.name").get()), u"add");
  EXPECT_EQ(Text(Eval(u"try { add('x'); 'no' } catch (e) { e.message }").get()),
            u"no strings here");
  // Called as a method, so the object becomes the receiver; the empty string turns the number into
  // text.
  EXPECT_EQ(Text(Eval(u"({ m: add }).m(1) + ''").get()), u"1");
  EXPECT_EQ(adder.this_kind, u"object");
  ASSERT_FALSE(adder.names.empty());
  // The first recorded call is one of the add(1, 2, 3.5) evaluations.
  EXPECT_EQ(adder.names.front(), u"add");
  EXPECT_EQ(adder.counts.front(), 3);

  // Called from the native side, with a receiver and arguments.
  cef_v8value_t* args[] = {cef_v8value_create_int(40), cef_v8value_create_int(2)};
  ValueRef sum = ValueRef::Adopt(f.get()->execute_function(f.get(), nullptr, 2, args));
  ASSERT_TRUE(sum);
  EXPECT_EQ(sum.get()->get_int_value(sum.get()), 42);
  ForgetObjects();
  // The handler's last reference is gone although f still exists, since ForgetObjects gives up the
  // handler and not just the value.
  EXPECT_EQ(adder.fake.refs.load(), 0);
}

TEST_F(ScriptFunctions, ExceptionsOfCallsStayOnTheFunction) {
  ValueRef thrower = Eval(u"(function () {\n  throw new RangeError('too far');\n})");
  cef_v8value_t* f = thrower.get();
  // A call that throws returns null, and the exception waits on the function until it is cleared.
  EXPECT_EQ(f->execute_function(f, nullptr, 0, nullptr), nullptr);
  ASSERT_EQ(f->has_exception(f), 1);
  cef_v8exception_t* e = f->get_exception(f);
  EXPECT_EQ(Take(e->get_message(e)), u"RangeError: too far");
  // The throw stands on the second line of the script text.
  EXPECT_EQ(e->get_line_number(e), 2);
  cef_test::Release(e);
  EXPECT_EQ(f->clear_exception(f), 1);
  EXPECT_EQ(f->has_exception(f), 0);

  // Rethrown, the exception reaches the calling script instead.
  struct Caller {
    CountingFake<cef_v8handler_t> fake;
    // Borrowed: thrower holds the reference for as long as the calls go on.
    cef_v8value_t* target = nullptr;
  } caller;
  caller.target = f;
  caller.fake.table.execute = [](cef_v8handler_t* self, const cef_string_t*, cef_v8value_t*,
                                 size_t, cef_v8value_t* const*, cef_v8value_t** retval,
                                 cef_string_t*) -> int {
    // The fake is the first member here, so self also points to the Caller.
    cef_v8value_t* target = reinterpret_cast<Caller*>(self)->target;
    // With this set, the failed call returns null and the exception travels on to the script that
    // called relay.
    target->set_rethrow_exceptions(target, 1);
    *retval = target->execute_function(target, nullptr, 0, nullptr);
    return 1;
  };
  std::u16string name = u"relay";
  cef_string_t n = S(name);
  Publish(u"relay", ValueRef::Adopt(cef_v8value_create_function(&n, &caller.fake.table)));
  EXPECT_EQ(Text(Eval(u"try { relay(); 'none' } catch (e) { e.name }").get()), u"RangeError");
  // An exception that was passed on does not stay on the function as well.
  EXPECT_EQ(f->has_exception(f), 0);
  // The engine has to drop the relay function while caller, which holds its handler, still exists.
  ForgetObjects();
}

TEST_F(ScriptFunctions, AccessorsAndInterceptorsAnswerForTheObject) {
  struct Store {
    CountingFake<cef_v8accessor_t> accessor;
    CountingFake<cef_v8interceptor_t> interceptor;
    double written = 0;
  } store;
  store.accessor.table.get = [](cef_v8accessor_t*, const cef_string_t* name, cef_v8value_t*,
                                cef_v8value_t** retval, cef_string_t*) -> int {
    // The answer comes from the property's name alone, so reading back gives "shout!" and not the
    // 2.5 that was assigned.
    std::u16string text = std::u16string(name->str, name->length) + u"!";
    cef_string_t t{text.data(), text.size(), nullptr};
    *retval = cef_v8value_create_string(&t);
    return 1;
  };
  store.accessor.table.set = [](cef_v8accessor_t* self, const cef_string_t*, cef_v8value_t*,
                                cef_v8value_t* value, cef_string_t*) -> int {
    // The accessor is the first member of Store, so this cast holds for it; it would not hold for
    // the interceptor.
    reinterpret_cast<Store*>(self)->written = value->get_double_value(value);
    return 1;
  };
  // Three outcomes: an exception with 1 makes the script throw, a value with 1 answers the read,
  // and 0 leaves the read to the object's own properties.
  store.interceptor.table.get_byname = [](cef_v8interceptor_t*, const cef_string_t* name,
                                          cef_v8value_t*, cef_v8value_t** retval,
                                          cef_string_t* exception) -> int {
    std::u16string key(name->str, name->length);
    if (key == u"secret") {
      std::u16string text = u"not for you";
      cef_string_utf16_set(text.data(), text.size(), exception, 1);
      return 1;
    }
    if (key != u"magic") return 0;
    *retval = cef_v8value_create_int(7);
    return 1;
  };
  // Answers for any index, so element 3 reads as 30.
  store.interceptor.table.get_byindex = [](cef_v8interceptor_t*, int index, cef_v8value_t*,
                                           cef_v8value_t** retval, cef_string_t*) -> int {
    *retval = cef_v8value_create_int(index * 10);
    return 1;
  };
  store.interceptor.table.set_byname = [](cef_v8interceptor_t*, const cef_string_t*,
                                          cef_v8value_t*, cef_v8value_t*, cef_string_t*) -> int {
    // Declining lets the object store the property itself, which is why "other" can be read back
    // as "kept".
    return 0;
  };
  store.interceptor.table.set_byindex = [](cef_v8interceptor_t*, int, cef_v8value_t*,
                                           cef_v8value_t*, cef_string_t*) -> int { return 1; };

  ValueRef accessed = ValueRef::Adopt(cef_v8value_create_object(&store.accessor.table, nullptr));
  std::u16string key = u"shout";
  cef_string_t k = S(key);
  // Registers the name as a property that the object's accessor answers for.
  EXPECT_EQ(accessed.get()->set_value_byaccessor(accessed.get(), &k, 0), 1);
  Publish(u"accessed", accessed);
  EXPECT_EQ(Text(Eval(u"accessed.shout = 2.5; accessed.shout").get()), u"shout!");
  EXPECT_EQ(store.written, 2.5);
  // Only objects with an accessor take accessor properties.
  ValueRef plain = Eval(u"({})");
  // An object made by a script has no accessor, so the property is refused.
  EXPECT_EQ(plain.get()->set_value_byaccessor(plain.get(), &k, 0), 0);

  ValueRef intercepted =
      ValueRef::Adopt(cef_v8value_create_object(nullptr, &store.interceptor.table));
  Publish(u"intercepted", intercepted);
  EXPECT_EQ(Text(Eval(u"intercepted.other = 'kept'; [intercepted.magic, intercepted[3], "
                      u"intercepted.other].join()").get()),
            u"7,30,kept");
  EXPECT_EQ(Text(Eval(u"try { intercepted.secret } catch (e) { e.message }").get()),
            u"not for you");
  ForgetObjects();
  // Each object took over its fake's first reference, so both counts fall to 0.
  EXPECT_EQ(store.accessor.refs.load(), 0);
  EXPECT_EQ(store.interceptor.refs.load(), 0);
}

TEST_F(ScriptFunctions, UserDataOnlyOnObjectsMadeHere) {
  CountingFake<cef_v8handler_t> data;  // any counted object will do
  auto* base = &data.table.base;
  ValueRef made = ValueRef::Adopt(cef_v8value_create_object(nullptr, nullptr));
  // set_user_data takes a reference, so one is added for it and the count goes from 1 to 2.
  cef_test::AddRef(base);
  EXPECT_EQ(made.get()->set_user_data(made.get(), base), 1);
  // The call returns the new total, and this is the first amount added.
  EXPECT_EQ(made.get()->adjust_externally_allocated_memory(made.get(), 100), 100);
  Publish(u"made", made);
  // Read back through another value of the same object.
  ValueRef again = Eval(u"made");
  EXPECT_EQ(again.get()->is_user_created(again.get()), 1);
  cef_base_ref_counted_t* got = again.get()->get_user_data(again.get());
  EXPECT_EQ(got, base);
  // get_user_data returned a reference of its own.
  cef_test::Release(got);
  EXPECT_EQ(again.get()->get_externally_allocated_memory(again.get()), 100);

  ValueRef page = Eval(u"({})");
  cef_test::AddRef(base);
  // The reference is used up even when the object is refused: the count goes from 2 to 3 and back
  // to 2, as checked below.
  EXPECT_EQ(page.get()->set_user_data(page.get(), base), 0);
  EXPECT_EQ(page.get()->get_user_data(page.get()), nullptr);
  EXPECT_EQ(data.refs.load(), 2);  // ours and the object's
  ForgetObjects();
  // Dropping the objects releases the user data, leaving only the test's own reference.
  EXPECT_EQ(data.refs.load(), 1);
}

TEST_F(ScriptFunctions, ReleasedContextGivesUpHandlersAndValues) {
  // A context of its own, so that it can be released in the middle of the test without touching
  // the fixture's.
  auto* released = new cef_page::V8Context(glib::Ref<JSCContext>::Adopt(jsc_context_new()));
  Adder adder;
  ValueRef f;
  {
    // The function is made in whichever context is current, so the scope has to be open at that
    // moment. The function itself outlives it.
    cef_page::ContextScope scope(*released);
    std::u16string name = u"add";
    cef_string_t n = S(name);
    // One reference goes to the function and one stays with the test, which gives the 2 below.
    cef_test::AddRef(&adder.fake.table);
    f = ValueRef::Adopt(cef_v8value_create_function(&n, &adder.fake.table));
  }
  ASSERT_TRUE(f);
  EXPECT_EQ(adder.fake.refs.load(), 2);
  // The context lets go of the handler at once, even though f is still held. After that the value
  // reports itself invalid, and a call returns null without reaching the handler.
  released->Release();
  EXPECT_EQ(adder.fake.refs.load(), 1);
  EXPECT_EQ(f.get()->is_valid(f.get()), 0);
  EXPECT_EQ(f.get()->execute_function(f.get(), nullptr, 0, nullptr), nullptr);
  EXPECT_TRUE(adder.names.empty());
  // Releasing the context's contents did not end the object itself; this gives up the reference
  // that came with new.
  cef_test::Release(released->table());
}

}  // namespace
