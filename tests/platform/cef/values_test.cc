/*
 * Checks list, dictionary, binary and generic values through their C function tables while
 * watching the reference counts. The rule behind the tests is that a setter takes over the
 * reference it is handed, whether it stores the value or refuses it, while a getter for a
 * container hands out a new one. A test that goes on using an object therefore adds a reference
 * before passing it on, and releases what a getter returned. A last release that answers 1 shows
 * that no reference was left behind.
 */
#include <gtest/gtest.h>

#include "tests/support/cef_test_util.h"

namespace {

using cef_test::AddRef;
using cef_test::HasOneRef;
using cef_test::Release;
using cef_test::Shared;
using cef_test::S;
using cef_test::Take;

const std::u16string kChild = u"child";

// Creation gives one reference and AddRef makes two, so the first release answers 0 and the object
// lives on. The second answers 1 and frees it, after which `d` must not be touched.
TEST(CefValues, ReleaseAnswersOneExactlyWhenItFrees) {
  cef_dictionary_value_t* d = cef_dictionary_value_create();
  EXPECT_EQ(HasOneRef(d), 1);
  AddRef(d);
  EXPECT_EQ(HasOneRef(d), 0);
  EXPECT_EQ(Release(d), 0);
  EXPECT_EQ(HasOneRef(d), 1);
  EXPECT_EQ(Release(d), 1);
}

TEST(CefValues, ChildrenAreAliasedAndSetAdoptsTheReferencePassed) {
  cef_dictionary_value_t* parent = cef_dictionary_value_create();
  cef_dictionary_value_t* child = cef_dictionary_value_create();
  AddRef(child);  // ours, besides the one handed to the parent
  cef_string_t key = S(kChild);
  ASSERT_EQ(parent->set_dictionary(parent, &key, child), 1);
  EXPECT_EQ(HasOneRef(child), 0);
  EXPECT_EQ(child->is_owned(child), 1);

  cef_dictionary_value_t* got = parent->get_dictionary(parent, &key);
  // The getter returns the stored object itself, not a copy, so the 42 written through `got` can
  // be read through `child`.
  EXPECT_EQ(got, child);
  std::u16string n = u"n";
  cef_string_t nk = S(n);
  got->set_int(got, &nk, 42);
  EXPECT_EQ(child->get_int(child, &nk), 42);
  EXPECT_EQ(Release(got), 0);

  // Replacing the key drops the parent's reference: ours is the last one.
  ASSERT_EQ(parent->set_null(parent, &key), 1);
  EXPECT_EQ(child->is_owned(child), 0);
  EXPECT_EQ(HasOneRef(child), 1);
  EXPECT_EQ(Release(child), 1);
  EXPECT_EQ(Release(parent), 1);
}

TEST(CefValues, RefusedChildrenAreStillReleasedOnce) {
  cef_list_value_t* list = cef_list_value_create();
  // A table of another layer cannot be stored: released once, not kept.
  cef_test::CountingFake<cef_dictionary_value_t> foreign;
  EXPECT_EQ(list->set_dictionary(list, 0, &foreign.table), 0);
  // A refused set still consumes the reference, so the caller must not release it again after a 0.
  EXPECT_EQ(foreign.releases, 1);
  EXPECT_EQ(foreign.refs, 0);

  // A list cannot hold itself, directly or through a child.
  AddRef(list);
  // A list that held a reference to itself would never drop to zero and never be freed. The
  // reference added for the call is gone afterwards, which leaves ours alone.
  EXPECT_EQ(list->set_list(list, 0, list), 0);
  EXPECT_EQ(HasOneRef(list), 1);
  cef_list_value_t* inner = cef_list_value_create();
  AddRef(inner);
  ASSERT_EQ(list->set_list(list, 0, inner), 1);
  AddRef(list);
  // `list` already holds `inner`, so storing it there would close the same circle one level down.
  EXPECT_EQ(inner->set_list(inner, 0, list), 0);
  EXPECT_EQ(HasOneRef(list), 1);
  // Answers 0 because the list still holds `inner`; the release of the list below then lets go of
  // both.
  EXPECT_EQ(Release(inner), 0);
  EXPECT_EQ(Release(list), 1);
}

TEST(CefValues, ListSizesPadWithNullsAndRefuseWrappingIndexes) {
  cef_list_value_t* list = cef_list_value_create();
  ASSERT_EQ(list->set_size(list, 8), 1);
  EXPECT_EQ(list->get_size(list), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(list->get_type(list, i), VTYPE_NULL) << i;
  EXPECT_EQ(list->get_type(list, 8), VTYPE_INVALID);
  // Setting index 10 on 8 elements gives a size of 11, with indexes 8 and 9 filled with nulls.
  ASSERT_EQ(list->set_int(list, 10, 3), 1);  // past the end: lengthened
  EXPECT_EQ(list->get_size(list), 11u);
  EXPECT_EQ(list->get_type(list, 9), VTYPE_NULL);
  // Without the bound the index would wrap the resize to 0 and write past the buffer.
  EXPECT_EQ(list->set_int(list, SIZE_MAX, 1), 0);
  EXPECT_EQ(list->set_size(list, SIZE_MAX), 0);
  EXPECT_EQ(list->get_size(list), 11u);
  Release(list);
}

TEST(CefValues, ReadersKeepTypesApartAndAnswerEmptyStringsAsNull) {
  cef_list_value_t* list = cef_list_value_create();
  std::u16string empty, text = u"7";
  cef_string_t e = S(empty), t = S(text);
  list->set_string(list, 0, &e);
  list->set_string(list, 1, &t);
  list->set_int(list, 2, 7);
  list->set_double(list, 3, 7.5);
  list->set_bool(list, 4, 1);
  EXPECT_EQ(list->get_type(list, 0), VTYPE_STRING);
  // Take shows a null string as <null>. An empty string keeps its type but reads back as null,
  // just as the int at index 2 does, so only get_type tells the two apart.
  EXPECT_EQ(Take(list->get_string(list, 0)), u"<null>");
  EXPECT_EQ(Take(list->get_string(list, 1)), u"7");
  EXPECT_EQ(Take(list->get_string(list, 2)), u"<null>");
  // Nothing is parsed or cut down to an int: the text "7" and the double 7.5 both read as 0.
  EXPECT_EQ(list->get_int(list, 1), 0);
  EXPECT_EQ(list->get_int(list, 3), 0);
  EXPECT_EQ(list->get_double(list, 2), 7.0);  // an int reads as a double
  EXPECT_EQ(list->get_bool(list, 2), 0);
  EXPECT_EQ(list->get_bool(list, 4), 1);
  EXPECT_EQ(list->get_dictionary(list, 4), nullptr);
  Release(list);
}

TEST(CefValues, DictionaryKeepsInsertionOrder) {
  cef_dictionary_value_t* d = cef_dictionary_value_create();
  const std::u16string keys[] = {u"zeta", u"alpha", u"mid"};
  for (const auto& k : keys) {
    cef_string_t key = S(k);
    d->set_int(d, &key, 1);
  }
  cef_string_t alpha = S(keys[1]);
  d->set_double(d, &alpha, 2.0);  // replacing keeps the place
  cef_string_list_t list = cef_string_list_alloc();
  ASSERT_EQ(d->get_keys(d, list), 1);
  ASSERT_EQ(cef_string_list_size(list), 3u);
  for (size_t i = 0; i < 3; ++i) {
    cef_string_t out{};
    cef_string_list_value(list, i, &out);
    EXPECT_EQ(std::u16string(out.str, out.length), keys[i]) << i;
    // `out` is new in each turn, so its copy has to be cleared before the turn ends.
    cef_string_utf16_clear(&out);
  }
  EXPECT_EQ(d->get_type(d, &alpha), VTYPE_DOUBLE);
  ASSERT_EQ(d->remove(d, &alpha), 1);
  EXPECT_EQ(d->has_key(d, &alpha), 0);
  EXPECT_EQ(d->get_size(d), 2u);
  cef_string_list_free(list);
  Release(d);
}

TEST(CefValues, CopiesAreDeepAndEqualityIgnoresKeyOrder) {
  cef_dictionary_value_t* a = cef_dictionary_value_create();
  cef_dictionary_value_t* b = cef_dictionary_value_create();
  std::u16string x = u"x", y = u"y";
  cef_string_t kx = S(x), ky = S(y);
  cef_list_value_t* inner = cef_list_value_create();
  inner->set_int(inner, 0, 1);
  a->set_list(a, &kx, inner);
  a->set_bool(a, &ky, 1);
  b->set_bool(b, &ky, 1);
  cef_list_value_t* other = cef_list_value_create();
  other->set_int(other, 0, 1);
  b->set_list(b, &kx, other);
  // `a` received x before y and `b` the other way round, yet they are equal. The call consumes a
  // reference to its argument, so `b` goes in through Shared and our own reference stays for the
  // release at the end.
  EXPECT_EQ(a->is_equal(a, Shared(b)), 1);

  cef_dictionary_value_t* copy = a->copy(a, 0);
  cef_list_value_t* copied = copy->get_list(copy, &kx);
  copied->set_int(copied, 0, 2);
  // With a shallow copy both dictionaries would hold the same list, the 2 would show in both, and
  // they would still be equal.
  EXPECT_EQ(a->is_equal(a, Shared(copy)), 0);
  cef_list_value_t* original = a->get_list(a, &kx);
  EXPECT_EQ(original->get_int(original, 0), 1);
  Release(original);
  Release(copied);
  Release(copy);
  Release(a);
  EXPECT_EQ(Release(b), 1) << "is_equal kept a reference to its argument";
}

TEST(CefValues, GenericValueSharesContainersAndBinaryCopiesOut) {
  cef_value_t* v = cef_value_create();
  EXPECT_EQ(v->get_type(v), VTYPE_NULL);
  cef_dictionary_value_t* d = cef_dictionary_value_create();
  AddRef(d);
  ASSERT_EQ(v->set_dictionary(v, d), 1);
  cef_dictionary_value_t* got = v->get_dictionary(v);
  EXPECT_EQ(got, d);
  Release(got);

  cef_dictionary_value_t* holder = cef_dictionary_value_create();
  cef_string_t key = S(kChild);
  AddRef(v);
  ASSERT_EQ(holder->set_value(holder, &key, v), 1);
  // A generic value stored under a key answers with the type of what it holds, and the dictionary
  // getter reaches the same `d` through it.
  EXPECT_EQ(holder->get_type(holder, &key), VTYPE_DICTIONARY);
  got = holder->get_dictionary(holder, &key);
  EXPECT_EQ(got, d);
  Release(got);

  const unsigned char bytes[] = {0, 1, 2, 255};
  cef_binary_value_t* bin = cef_binary_value_create(bytes, sizeof bytes);
  unsigned char out[8] = {};
  EXPECT_EQ(bin->get_size(bin), 4u);
  // Reading from offset 2 leaves two of the four bytes, so 2 is returned although the buffer has
  // room for 8, and `out` starts with 2, 255. Offset 4 is the end and gives 0.
  EXPECT_EQ(bin->get_data(bin, out, sizeof out, 2), 2u);
  EXPECT_EQ(out[1], 255);
  EXPECT_EQ(bin->get_data(bin, out, sizeof out, 4), 0u);
  Release(bin);
  Release(holder);
  Release(v);
  Release(d);
}

}  // namespace
