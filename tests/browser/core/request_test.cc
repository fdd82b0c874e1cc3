/*
 * Checks the request, post data and request context wrappers, partly on real objects made by their
 * Create calls and partly on fake tables that log their arguments and return fixed answers. Real
 * objects show that values survive a round trip through CEF; fakes show what is actually passed
 * on, such as a clamped count or a null factory. Output variables are filled with old text first,
 * so a test can tell a cleared value from one left alone. Several tests end on an uninitialised
 * wrapper, which must report an error instead of calling through a null table.
 */
#include "browser/core/request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "browser/core/request_context.h"
#include "platform/win32/debug_output.h"
#include "tests/support/fake_table.h"

namespace {

using core_test::FakeTable;

// A request with a body of the given byte runs, built through the wrappers.
void AddBody(CEF_RequestClass& request, std::initializer_list<std::string> runs) {
  CEF_PostDataClass body;
  // A failed ASSERT leaves only this helper, not the test that called it; the caller then fails on
  // its own comparison of the body.
  ASSERT_EQ(body.CreatePostData(), 1);
  for (const std::string& run : runs) {
    CEF_PostDataElementClass element;
    ASSERT_EQ(element.CreatePostDataElement(), 1);
    Corvex bytes(run);
    // The count travels apart from the bytes, so a run may hold zero bytes.
    element.set_to_bytes(static_cast<std::uint32_t>(run.size()), bytes);
    EXPECT_EQ(body.add_element(element), 1);
  }
  request.Set_Post_Data(body);
}

TEST(CefRequestClass, HeadersAsText) {
  CEF_RequestClass request;
  ASSERT_EQ(request.CreateRequest(), 1);
  Corvex text("old");
  request.Get_Headers(text);
  // A request without headers empties the target rather than leaving "old" in it.
  EXPECT_EQ(text.GetValue(), "");
  CEF_StringMultiMapClass map;
  map.Append("Accept", "a");
  map.Append("X-Test", "b");
  request.Set_Header_Map(map);
  request.Get_Headers(text);
  // Every header line ends in CR LF, including the last one.
  EXPECT_EQ(text.GetValue(), "Accept: a\r\nX-Test: b\r\n");

  CEF_RequestClass empty;
  DebugOutputCapture capture;
  text.SetValue("old");
  empty.Get_Headers(text);
  EXPECT_EQ(text.GetValue(), "");
  // The error names Get_Header_Map because Get_Headers collects its text through that method.
  EXPECT_EQ(empty.Error(),
            "CEF:ERROR: [CEF_RequestClass.Get_Header_Map] -1: CEF Object Not Initialized. []");
}

TEST(CefRequestClass, MethodUrlAndBodyAsText) {
  CEF_RequestClass request;
  ASSERT_EQ(request.CreateRequest(), 1);
  // The trailing blanks here and in the method must be gone when the values are read back.
  request.Set_Url("http://127.0.0.1/post  ");
  request.Set_Method("POST ");
  Corvex url, method;
  request.Get_Url(url);
  request.Get_Method(method);
  EXPECT_EQ(url.GetValue(), "http://127.0.0.1/post");
  EXPECT_EQ(method.GetValue(), "POST");
  Corvex body("stale");
  request.Get_Post_Data(body);
  EXPECT_EQ(body.GetValue(), "");  // no body
  // The elements are joined in the order they were added, with nothing between them, and the
  // percent escapes stay as they are.
  AddBody(request, {"fromdate=", "2020%2F03%2F01", "&productname=Glintra"});
  request.Get_Post_Data(body);
  EXPECT_EQ(body.GetValue(), "fromdate=2020%2F03%2F01&productname=Glintra");
  // Starts at 99 so that the 0 is known to have been written by the call.
  std::uint64_t id = 99;
  request.Get_Identifier(id);
  EXPECT_EQ(id, 0u);  // not sent yet

  CEF_RequestClass empty;
  DebugOutputCapture capture;
  url.SetValue("kept");
  method.SetValue("gone");
  empty.Get_Url(url);
  empty.Get_Method(method);
  // The two getters differ on an uninitialised request: Get_Url leaves its target untouched,
  // Get_Method empties it.
  EXPECT_EQ(url.GetValue(), "kept");
  EXPECT_EQ(method.GetValue(), "");
  CEF_PostDataClass none;
  empty.Set_Post_Data(none);  // hands CEF nothing; the empty body traps in Add_Ref
  EXPECT_EQ(none.Error(),
            "CEF:ERROR: [CEF_WrappedObjectClass.Add_Ref] -1: CEF Object Not Initialized. []");
}

TEST(CefRequestClass, IdentifiersAbove32Bits) {
  FakeTable<cef_request_t> fake;
  // This value needs 33 bits. Cut to 32 it would come back as 0x23456789.
  fake.Answer("get_identifier", static_cast<long long>(0x123456789ULL));
  CEF_RequestClass request;
  request.Init(&fake.table);
  std::uint64_t id = 0;
  request.Get_Identifier(id);
  EXPECT_EQ(id, 0x123456789ULL);
}

TEST(CefPostDataElementClass, BytesInAndOut) {
  CEF_PostDataElementClass element;
  ASSERT_EQ(element.CreatePostDataElement(), 1);
  Corvex out("x");
  EXPECT_FALSE(element.GetValue(out));  // empty
  std::string all;
  // All 256 byte values, zero included, so any handling as zero-terminated text would show.
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  Corvex bytes(all);
  element.set_to_bytes(256, bytes);
  EXPECT_TRUE(element.GetValue(out));
  EXPECT_EQ(out.GetValue(), all);
  // Asking for fewer bytes than are stored returns just the first ten and shortens the target to
  // match.
  EXPECT_EQ(element.get_bytes(10, out), 10u);
  EXPECT_EQ(out.GetValue(), all.substr(0, 10));
}

// set_to_bytes passed the count as given, so CEF read past the value; get_bytes left the value
// as long as asked for, with bytes CEF never wrote.
TEST(CefPostDataElementClass, CountsStayWithinTheBytes) {
  FakeTable<cef_post_data_element_t> fake;
  fake.table.get_bytes = [](cef_post_data_element_t*, size_t size, void* bytes) -> size_t {
    // The fake never supplies more than three bytes, however many are asked for.
    size_t n = std::min<size_t>(size, 3);
    std::memcpy(bytes, "abc", n);
    return n;
  };
  CEF_PostDataElementClass element;
  element.Init(&fake.table);
  // The value has four bytes, so the count of 100 must be lowered to 4 before it reaches CEF.
  element.set_to_bytes(100, Corvex("four"));
  ASSERT_EQ(fake.Log().size(), 1u);
  EXPECT_EQ(fake.Log()[0].args[0], "4");
  Corvex out;
  // Ten are requested and three delivered; the target must shrink to those three.
  EXPECT_EQ(element.get_bytes(10, out), 3u);
  EXPECT_EQ(out.GetValue(), "abc");
}

TEST(CefRequestContextClass, UnregisteringASchemeRegistersNoFactory) {
  FakeTable<cef_request_context_t> fake;
  fake.Answer("register_scheme_handler_factory", 1LL);
  CEF_RequestContextClass context;
  context.Init(&fake.table);
  // A domain of blanks only is passed as null, while the scheme name keeps its trailing blank. The
  // third argument, the factory, is null in both calls.
  EXPECT_EQ(context.unregister_scheme_handler_factory("gxlocal ", "   "), 1);
  EXPECT_EQ(context.unregister_scheme_handler_factory("mem", "example.org"), 1);
  std::vector<core_test::FakeCall> log = fake.Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].args, (std::vector<std::string>{"'gxlocal '", "null", "null"}));
  EXPECT_EQ(log[1].args, (std::vector<std::string>{"'mem'", "'example.org'", "null"}));

  CEF_CompletedCallbackClass callback;
  context.clear_http_auth_credentials(callback);
  // One reference belongs to this wrapper and one was added for CEF. The fake never completes the
  // callback, so the test drops CEF's share itself below.
  EXPECT_EQ(callback.RefCount, 2);  // CEF's, released after it completed
  EXPECT_EQ(fake.Log()[2].args,
            (std::vector<std::string>{core_test::Address(callback.GetReference(0))}));
  callback.release();

  // Kill gives back the context's single reference. The call after it must answer 0 and report an
  // error rather than use the old table.
  context.Kill();
  EXPECT_EQ(fake.releases, 1);
  DebugOutputCapture capture;
  EXPECT_EQ(context.unregister_scheme_handler_factory("mem", ""), 0);
  EXPECT_EQ(context.Error(),
            "CEF:ERROR: [CEF_RequestContextClass.unregister_scheme_handler_factory]"
            " -1: CEF Object Not Initialized. []");
}

}  // namespace
