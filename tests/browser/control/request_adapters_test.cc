// The request adapter's resource-request handler and the references of the handler tables that
// resource-request handlers hand CEF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_cef.h"
#include "tests/support/recorder.h"

namespace {

using control_test::Adapters;
using control_test::CallLog;
using control_test::FakeCef;

TEST(RequestAdapter, AnswersItsResourceRequestAdapterWithoutAskingAndNoneOnceCleared) {
  CallLog log;
  FakeCef cef;
  Adapters x(log);
  x.request.SetResourceRequestHandler(x.resourceRequest);
  EXPECT_EQ(x.resourceRequest.RefCount, 2);
  auto* t = x.request.GetReference(0);
  auto ask = [&] {
    int disable = 0;
    return t->get_resource_request_handler(t, cef.Browser(1), cef.Make<cef_frame_t>(),
                                           cef.Make<cef_request_t>(), 1, 0, nullptr, &disable);
  };
  cef_resource_request_handler_t* handed = ask();
  EXPECT_EQ(handed, x.resourceRequest.GetReference(0));
  EXPECT_EQ(x.resourceRequest.RefCount, 3);
  cef_test::Release(handed);
  EXPECT_TRUE(log.Take().empty());

  x.request.ClearResourceRequestHandler();
  EXPECT_EQ(x.resourceRequest.RefCount, 1);
  EXPECT_EQ(ask(), nullptr);
  EXPECT_EQ(x.request.RefCount, 1);
  cef.ExpectEachReleasedOnce();
}

TEST(RequestAdapter, AHeldResourceRequestAdapterGoesWithTheRequestAdapter) {
  CEF_ResourceRequestHandlerClass resources;
  {
    CEF_RequestHandlerClass requests;
    requests.SetResourceRequestHandler(resources);
    EXPECT_EQ(resources.RefCount, 2);
  }
  EXPECT_EQ(resources.RefCount, 1);
}

// Of several handlers that each handed CEF a resource handler with a reference, the earlier
// ones' references were lost; only the last one's goes to CEF now, the others are released.
TEST(ResourceRequestAdapter, TheLastHandlersTableGoesToCefAndTheOthersAreReleased) {
  CallLog log;
  FakeCef cef;
  Adapters x(log);
  cef_resource_handler_t* first = cef.Make<cef_resource_handler_t>();
  cef_resource_handler_t* last = cef.Make<cef_resource_handler_t>();
  x.a.Hand("get_resource_handler", first);
  x.b.Hand("get_resource_handler", last);
  auto* t = x.resourceRequest.GetReference(0);
  cef_resource_handler_t* handed =
      t->get_resource_handler(t, cef.Browser(1), cef.Make<cef_frame_t>(), cef.Make<cef_request_t>());
  EXPECT_EQ(handed, last);
  EXPECT_EQ(log.Take(),
            (std::vector<std::string>{"A get_resource_handler", "B get_resource_handler"}));
  EXPECT_EQ(cef.Held(), (std::vector<int>{1, 2, 0, 0, 0}));  // CEF holds one more of `last`
  cef_test::Release(handed);
  cef_test::Release(first);
  cef_test::Release(last);
  cef.ExpectEachReleasedOnce();
}

}  // namespace
