/*
 * Checks requests, their bodies and body elements through the C function tables, with an eye to
 * who holds each reference. Objects passed into a call give up one reference and objects handed
 * out carry a new one. The tests take an extra reference beforehand and use HasOneRef afterwards
 * to see that the other holders have let go.
 */
#include "platform/cef/request.h"

#include <gtest/gtest.h>

#include "tests/support/cef_test_util.h"

namespace {

using cef_test::AddRef;
using cef_test::HasOneRef;
using cef_test::Release;
using cef_test::S;
using cef_test::Take;

// "accept" finds the header stored as "Accept". Without the overwrite flag the value stays "a",
// with it the value becomes "b", and the map still has one entry, so the second spelling did not
// add a header.
TEST(CefRequests, HeadersByNameIgnoreCaseAndOverwriteOnlyWhenAsked) {
  cef_request_t* r = cef_request_create();
  EXPECT_EQ(Take(r->get_method(r)), u"GET");
  const std::u16string accept = u"Accept", lower = u"accept", a = u"a", b = u"b";
  cef_string_t name = S(accept), other = S(lower), va = S(a), vb = S(b);
  r->set_header_by_name(r, &name, &va, 0);
  r->set_header_by_name(r, &other, &vb, 0);  // present: kept
  EXPECT_EQ(Take(r->get_header_by_name(r, &other)), u"a");
  r->set_header_by_name(r, &other, &vb, 1);
  EXPECT_EQ(Take(r->get_header_by_name(r, &name)), u"b");
  cef_string_multimap_t map = cef_string_multimap_alloc();
  r->get_header_map(r, map);
  EXPECT_EQ(cef_string_multimap_size(map), 1u);
  cef_string_multimap_free(map);
  Release(r);
}

TEST(CefRequests, BodiesHoldTheirElementsAndHandThemOutCounted) {
  cef_post_data_t* body = cef_post_data_create();
  cef_post_data_element_t* element = cef_post_data_element_create();
  element->set_to_bytes(element, 3, "abc");
  AddRef(element);  // ours, besides the one handed to the body
  ASSERT_EQ(body->add_element(body, element), 1);
  EXPECT_EQ(body->get_element_count(body), 1u);
  cef_post_data_element_t* out[2] = {nullptr, nullptr};
  // Goes in as the room in the array and comes back as the number of elements written, here 1 of
  // 2.
  size_t count = 2;
  body->get_elements(body, &count, out);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(out[0], element);
  // The element was handed out with a reference of its own. Keeping it would make the count at the
  // end of the test too high.
  Release(out[0]);
  char bytes[8];
  EXPECT_EQ(element->get_bytes(element, sizeof bytes, bytes), 3u);
  EXPECT_EQ(std::string(bytes, 3), "abc");

  cef_request_t* r = cef_request_create();
  r->set_post_data(r, body);  // the request takes the body's reference
  cef_post_data_t* got = r->get_post_data(r);
  EXPECT_EQ(got, body);
  Release(got);
  Release(r);
  // Releasing the request frees the body, which in turn releases the element. That leaves the
  // reference taken at the start.
  EXPECT_EQ(HasOneRef(element), 1);  // the request and its body are gone
  Release(element);
}

TEST(CefRequests, ReadOnlyRequestsRefuseChangesAndReleaseWhatTheyAreGiven) {
  auto* impl = new cef_impl::Request();
  // Set on the C++ object before Leak turns it into the plain table that the test uses from then
  // on.
  impl->MarkReadOnly();
  cef_request_t* r = impl->Leak();
  EXPECT_EQ(r->is_read_only(r), 1);
  const std::u16string url = u"http://127.0.0.1/";
  cef_string_t s = S(url);
  r->set_url(r, &s);
  // The address was never set, so it reads as null and not as the one just refused.
  EXPECT_EQ(Take(r->get_url(r)), u"<null>");
  cef_post_data_t* body = cef_post_data_create();
  // One reference is for the call and one for the test. If exactly one is left afterwards, the
  // request released the body even though it refused to store it.
  AddRef(body);
  r->set_post_data(r, body);
  EXPECT_EQ(HasOneRef(body), 1);
  Release(body);
  Release(r);
}

}  // namespace
