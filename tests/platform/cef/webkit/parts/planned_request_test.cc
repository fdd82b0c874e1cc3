/*
 * Builds a request through CEF's C API, passes it to PlanRequest and checks the plain struct that
 * comes back. URL, method, flags, headers and body parts must arrive complete and in order, with
 * text turned from UTF-16 into UTF-8. A second request with nothing set must come out as a GET
 * without a body.
 */
#include "platform/cef/webkit/planned_request.h"

#include <gtest/gtest.h>

#include "tests/support/cef_test_util.h"

namespace {

using cef_test::S;

TEST(PlannedRequest, ARequestBuiltThroughTheApiIsReadWhole) {
  cef_request_t* request = cef_request_create();
  const std::u16string url = u"http://127.0.0.1/post?a=1", method = u"PUT";
  cef_string_t url_text = S(url), method_text = S(method);
  request->set_url(request, &url_text);
  request->set_method(request, &method_text);
  request->set_flags(request, UR_FLAG_ALLOW_STORED_CREDENTIALS);

  cef_string_multimap_t map = cef_string_multimap_alloc();
  const std::u16string accept = u"Accept", value = u"text/x", cookie = u"Cookie",
                       cookies = u"STATE=Locked;", caf = u"X-Caf\u00e9", e = u"\u00e9";
  cef_string_t k1 = S(accept), v1 = S(value), k2 = S(cookie), v2 = S(cookies), k3 = S(caf),
               v3 = S(e);
  cef_string_multimap_append(map, &k1, &v1);
  cef_string_multimap_append(map, &k2, &v2);
  cef_string_multimap_append(map, &k3, &v3);
  request->set_header_map(request, map);
  // The map is gone before the request is planned, so the headers checked below can only come from
  // what the request kept.
  cef_string_multimap_free(map);

  cef_post_data_t* body = cef_post_data_create();
  cef_post_data_element_t* bytes = cef_post_data_element_create();
  // The length of 6 counts the written zero byte after the five characters of "a%20b". The check
  // below shows that neither the zero ends the part early nor %20 is decoded.
  bytes->set_to_bytes(bytes, 6, "a%20b\0");
  body->add_element(body, bytes);
  cef_post_data_element_t* file = cef_post_data_element_create();
  const std::u16string path = u"/tmp/part";
  cef_string_t path_text = S(path);
  file->set_to_file(file, &path_text);
  body->add_element(body, file);
  request->set_post_data(request, body);

  cef_webkit::PlannedRequest planned = cef_webkit::PlanRequest(request);
  EXPECT_EQ(planned.url, "http://127.0.0.1/post?a=1");
  EXPECT_EQ(planned.method, "PUT");
  EXPECT_EQ(planned.flags, UR_FLAG_ALLOW_STORED_CREDENTIALS);
  ASSERT_EQ(planned.headers.size(), 3u);
  EXPECT_EQ(planned.headers[1], (std::pair<std::string, std::string>("Cookie", "STATE=Locked;")));
  // U+00E9 becomes the two bytes C3 A9 in UTF-8.
  EXPECT_EQ(planned.headers[2].first, "X-Caf\xC3\xA9");
  ASSERT_TRUE(planned.has_body);
  ASSERT_EQ(planned.body.size(), 2u);
  EXPECT_FALSE(planned.body[0].is_file);
  EXPECT_EQ(planned.body[0].bytes, std::string("a%20b\0", 6));
  EXPECT_TRUE(planned.body[1].is_file);
  // For a file part `bytes` holds the path, not the contents of the file.
  EXPECT_EQ(planned.body[1].bytes, "/tmp/part");
  EXPECT_EQ(cef_test::HasOneRef(request), 1);  // nothing kept
  cef_test::Release(request);

  cef_request_t* plain = cef_request_create();
  cef_webkit::PlannedRequest get = cef_webkit::PlanRequest(plain);
  EXPECT_EQ(get.method, "GET");
  EXPECT_FALSE(get.has_body);
  cef_test::Release(plain);
}

}  // namespace
