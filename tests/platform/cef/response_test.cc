/*
 * Checks a response object through its C function table: status, MIME type and headers read back
 * as they were set, and a response marked read-only ignores later changes while its getters keep
 * answering.
 */
#include "platform/cef/response.h"

#include <gtest/gtest.h>

#include "tests/support/cef_test_util.h"

namespace {

using cef_test::Release;
using cef_test::S;
using cef_test::Take;

TEST(CefResponses, HoldWhatTheyAreGivenAndHeadersByNameIgnoreCase) {
  cef_response_t* r = cef_response_create();
  EXPECT_EQ(r->get_status(r), 0);
  r->set_status(r, 203);
  const std::u16string mime = u"text/plain", type = u"Content-Type", lower = u"content-type",
                       a = u"a", b = u"b";
  cef_string_t mime_arg = S(mime), name = S(type), other = S(lower), va = S(a), vb = S(b);
  r->set_mime_type(r, &mime_arg);
  r->set_header_by_name(r, &name, &va, 0);
  r->set_header_by_name(r, &other, &vb, 0);  // present: kept
  EXPECT_EQ(Take(r->get_header_by_name(r, &other)), u"a");
  // With the last argument 1 the lower-case name replaces the value under the existing entry, so
  // the map below has size 1, not 2.
  r->set_header_by_name(r, &other, &vb, 1);
  EXPECT_EQ(Take(r->get_header_by_name(r, &name)), u"b");
  cef_string_multimap_t map = cef_string_multimap_alloc();
  r->get_header_map(r, map);
  EXPECT_EQ(cef_string_multimap_size(map), 1u);
  EXPECT_EQ(r->get_status(r), 203);
  EXPECT_EQ(Take(r->get_mime_type(r)), u"text/plain");
  cef_string_multimap_free(map);
  Release(r);
}

TEST(CefResponses, ReadOnlyResponsesRefuseChanges) {
  auto* impl = new cef_impl::Response();
  cef_response_t* r = impl->Leak();
  // Set before the lock, so 404 is the value that has to survive the later 200.
  r->set_status(r, 404);
  impl->MarkReadOnly();
  EXPECT_EQ(r->is_read_only(r), 1);
  r->set_status(r, 200);
  r->set_error(r, ERR_FAILED);
  EXPECT_EQ(r->get_status(r), 404);
  EXPECT_EQ(r->get_error(r), ERR_NONE);
  Release(r);
}

}  // namespace
