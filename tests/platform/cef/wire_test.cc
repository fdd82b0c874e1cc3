/*
 * Sends CEF process messages and single values through the cef_wire serialiser and back, checking
 * that types, contents and key order survive. It also checks the state of messages afterwards:
 * received ones refuse changes, and sent ones become invalid together with values taken from them
 * earlier. Bad bytes and overly deep nesting must give null. The tests work on the C API, so they
 * balance each reference by hand.
 */
#include <gtest/gtest.h>

#include "platform/cef/wire.h"
#include "tests/support/cef_test_util.h"

namespace {

using cef_test::Release;
using cef_test::S;
using cef_test::Shared;
using cef_test::Take;

const std::u16string kName = u"CEF_IPCMessage";

// A message holding every kind of value, nested one level in a dictionary and a list.
cef_process_message_t* SampleMessage() {
  cef_string_t name = S(kName);
  cef_process_message_t* message = cef_process_message_create(&name);
  cef_list_value_t* args = message->get_argument_list(message);
  std::u16string text = u"caf\u00e9 \xD800 lone";  // a lone surrogate must survive too
  cef_string_t t = S(text);
  args->set_int(args, 0, 1);
  args->set_double(args, 1, 1.0);
  args->set_bool(args, 2, 1);
  args->set_string(args, 3, &t);
  const unsigned char bytes[] = {0, 1, 0xFF};
  // A setter takes over the reference it is given, so the values created inline are not released
  // here; the argument list is, because get_argument_list returned a reference.
  args->set_binary(args, 4, cef_binary_value_create(bytes, sizeof bytes));
  args->set_null(args, 5);
  cef_dictionary_value_t* d = cef_dictionary_value_create();
  // The keys are deliberately out of alphabetical order, so the receiving side can tell insertion
  // order from sorting.
  const std::u16string keys[] = {u"z", u"a", u"m"};
  cef_string_t k0 = S(keys[0]), k1 = S(keys[1]), k2 = S(keys[2]);
  d->set_int(d, &k0, -1);
  d->set_list(d, &k1, cef_list_value_create());
  d->set_dictionary(d, &k2, cef_dictionary_value_create());
  args->set_dictionary(args, 6, d);
  cef_list_value_t* inner = cef_list_value_create();
  inner->set_double(inner, 0, -0.5);
  inner->set_string(inner, 1, &t);
  args->set_list(args, 7, inner);
  Release(args);
  return message;
}

TEST(CefWire, ProcessMessageRoundTripKeepsEveryKindApart) {
  cef_process_message_t* sent = SampleMessage();
  std::string bytes = cef_wire::SerializeProcessMessage(sent);
  ASSERT_FALSE(bytes.empty());
  cef_process_message_t* got = cef_wire::DeserializeProcessMessage(bytes);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(Take(got->get_name(got)), kName);

  cef_list_value_t* a = got->get_argument_list(got);
  cef_list_value_t* b = sent->get_argument_list(sent);
  ASSERT_EQ(a->get_size(a), 8u);
  // Slots 0 and 1 both hold the number one, as an int and as a double; a format that wrote a whole
  // double as an integer would fail here.
  const cef_value_type_t types[] = {VTYPE_INT,    VTYPE_DOUBLE, VTYPE_BOOL,       VTYPE_STRING,
                                    VTYPE_BINARY, VTYPE_NULL,   VTYPE_DICTIONARY, VTYPE_LIST};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(a->get_type(a, i), types[i]) << "slot " << i;
  // The call uses up a reference to its argument. Shared supplies an extra one, so `b` is still
  // valid below.
  EXPECT_EQ(a->is_equal(a, Shared(b)), 1);
  EXPECT_EQ(Take(a->get_string(a, 3)), Take(b->get_string(b, 3)));

  cef_dictionary_value_t* d = a->get_dictionary(a, 6);
  cef_string_list_t keys = cef_string_list_alloc();
  d->get_keys(d, keys);
  std::u16string order;
  for (size_t i = 0; i < cef_string_list_size(keys); ++i) {
    // `out` receives its own copy of the key, so it is cleared in every turn.
    cef_string_t out{};
    cef_string_list_value(keys, i, &out);
    order.append(out.str, out.length);
    cef_string_utf16_clear(&out);
  }
  EXPECT_EQ(order, u"zam");
  cef_string_list_free(keys);

  // A received message is read-only all the way down.
  EXPECT_EQ(got->is_read_only(got), 1);
  EXPECT_EQ(a->set_int(a, 0, 5), 0);
  std::u16string k = u"new";
  cef_string_t key = S(k);
  EXPECT_EQ(d->set_int(d, &key, 1), 0);
  cef_dictionary_value_t* extra = cef_dictionary_value_create();
  // Of the two references, one goes into the refused call and one stays here. Release answers 1
  // when the last reference goes, so a leaked one would give 0.
  cef_test::AddRef(extra);
  EXPECT_EQ(d->set_dictionary(d, &key, extra), 0);
  EXPECT_EQ(Release(extra), 1);  // the refused reference was released

  Release(d);
  Release(a);
  Release(b);
  Release(got);
  Release(sent);
}

TEST(CefWire, SentMessageBecomesInvalid) {
  cef_process_message_t* message = SampleMessage();
  // The list and dictionary are fetched before the message is marked as sent, to show that
  // references already held lose their access too.
  cef_list_value_t* args = message->get_argument_list(message);
  cef_dictionary_value_t* params = args->get_dictionary(args, 6);
  cef_wire::MarkSent(message);
  EXPECT_EQ(message->is_valid(message), 0);
  EXPECT_EQ(message->get_argument_list(message), nullptr);
  // An empty string is how the serialiser reports failure.
  EXPECT_EQ(cef_wire::SerializeProcessMessage(message), "");
  std::u16string k = u"late";
  cef_string_t key = S(k);
  EXPECT_EQ(params->set_int(params, &key, 1), 0);
  // The dictionary held three entries before; once invalid it reports none.
  EXPECT_EQ(params->get_size(params), 0u);
  Release(params);
  Release(args);
  Release(message);
}

TEST(CefWire, ValuesRoundTrip) {
  // Equal numbers of different type and the empty containers are the easy ones to confuse: an
  // empty string, list, dictionary or binary must not come back as null.
  struct Row {
    const char* name;
    void (*fill)(cef_value_t*);
    cef_value_type_t type;
  };
  const Row rows[] = {
      {"null", [](cef_value_t* v) { v->set_null(v); }, VTYPE_NULL},
      {"int 1", [](cef_value_t* v) { v->set_int(v, 1); }, VTYPE_INT},
      {"double 1", [](cef_value_t* v) { v->set_double(v, 1.0); }, VTYPE_DOUBLE},
      {"bool", [](cef_value_t* v) { v->set_bool(v, 1); }, VTYPE_BOOL},
      {"empty string", [](cef_value_t* v) { cef_string_t e{}; v->set_string(v, &e); }, VTYPE_STRING},
      {"empty list", [](cef_value_t* v) { v->set_list(v, cef_list_value_create()); }, VTYPE_LIST},
      {"empty dictionary",
       [](cef_value_t* v) { v->set_dictionary(v, cef_dictionary_value_create()); },
       VTYPE_DICTIONARY},
      {"empty binary", [](cef_value_t* v) { v->set_binary(v, cef_binary_value_create(nullptr, 0)); },
       VTYPE_BINARY},
  };
  for (const Row& row : rows) {
    cef_value_t* v = cef_value_create();
    row.fill(v);
    cef_value_t* back = cef_wire::DeserializeValue(cef_wire::SerializeValue(v));
    ASSERT_NE(back, nullptr) << row.name;
    EXPECT_EQ(back->get_type(back), row.type) << row.name;
    EXPECT_EQ(back->is_equal(back, Shared(v)), 1) << row.name;
    Release(back);
    Release(v);
  }
}

TEST(CefWire, MalformedOrTooDeepInputIsRefused) {
  EXPECT_EQ(cef_wire::DeserializeProcessMessage(""), nullptr);
  EXPECT_EQ(cef_wire::DeserializeProcessMessage("\x01\x02garbage"), nullptr);

  // `depth` counts the lists below the top one, so 20 means 21 lists in all. The accepted limit
  // lies somewhere from 20 up to, but not including, 100.
  struct Row {
    int depth;
    bool accepted;
  };
  for (Row row : {Row{20, true}, Row{100, false}}) {
    cef_list_value_t* top = cef_list_value_create();
    cef_list_value_t* at = top;
    cef_test::AddRef(at);
    for (int i = 0; i < row.depth; ++i) {
      cef_list_value_t* next = cef_list_value_create();
      // One reference goes into the parent and the other keeps `next` usable as the parent of the
      // next turn. The innermost one is released after the loop.
      cef_test::AddRef(next);
      at->set_list(at, 0, next);
      Release(at);
      at = next;
    }
    Release(at);
    cef_value_t* v = cef_value_create();
    // The value takes over the first reference to `top`, so releasing `v` later frees the whole
    // chain.
    v->set_list(v, top);
    std::string bytes = cef_wire::SerializeValue(v);
    // Writing succeeds at both depths; the refusal happens when reading.
    ASSERT_FALSE(bytes.empty());
    cef_value_t* back = cef_wire::DeserializeValue(bytes);
    EXPECT_EQ(back != nullptr, row.accepted) << row.depth;
    if (back != nullptr) {
      EXPECT_EQ(back->is_equal(back, Shared(v)), 1);
      Release(back);
    }
    Release(v);
  }
}

}  // namespace
