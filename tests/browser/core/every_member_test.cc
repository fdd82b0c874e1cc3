// Every wrapped operation named after its table member, found from the table's declaration: on
// an empty wrapper each compiles with the member's own argument types, traps −1 under
// "Class.member" and reaches nothing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "browser/core/browser.h"
#include "browser/core/continue_callbacks.h"
#include "browser/core/http_response.h"
#include "browser/core/request.h"
#include "platform/win32/debug_output.h"
#include "tests/support/fake_table.h"

namespace {

// A neutral argument of the member's parameter type, in the seam type for counted objects.
template <typename Param>
auto Neutral() {
  if constexpr (wrapped_call::kCounted<Param>) {
    return CefRef<std::remove_pointer_t<Param>>();
  } else {
    return Param{};
  }
}

template <typename Member>
struct Arguments;
template <typename Table, typename R, typename... Params>
struct Arguments<R (CEF_CALLBACK* Table::*)(Table*, Params...)> {
  static auto Make() { return std::make_tuple(Neutral<Params>()...); }
};

// The method text's operation where it is not the member's name.
std::string Labelled(std::string_view member) {
  return member == "get_element_count" ? "has_excluded_elements" : std::string(member);
}

// Calls `call(wrapper, arguments...)` when the wrapper has such an operation; answers whether
// it did, and checks the trap.
template <typename Member, typename Wrapper, typename Call>
int CallIfWrapped(Wrapper& wrapper, const char* name, Call call) {
  auto arguments = Arguments<Member>::Make();
  using Tuple = decltype(arguments);
  constexpr bool wrapped = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::is_invocable_v<Call, Wrapper&, std::tuple_element_t<I, Tuple>...>;
  }
  (std::make_index_sequence<std::tuple_size_v<Tuple>>());
  if constexpr (wrapped) {
    wrapper.Start();
    std::apply([&](auto&... a) { call(wrapper, std::move(a)...); }, arguments);
    EXPECT_EQ(wrapper.ErrorCode(), -1) << name;
    std::string label = std::string(Wrapper::template Label<"">()) + Labelled(name);
    EXPECT_EQ(wrapper.Error(), "CEF:ERROR: [" + label + "] -1: CEF Object Not Initialized. []");
    return 1;
  } else {
    return 0;
  }
}

#define CEF_CALL_IF_WRAPPED(Tag, Result, name, ...)                                   \
  calls += CallIfWrapped<decltype(&Tag::name)>(                                       \
      wrapper, #name, [](auto& w, auto&&... a) -> decltype(w.name(std::move(a)...)) { \
        return w.name(std::move(a)...);                                               \
      });

#define CEF_EVERY_MEMBER(Wrapper, Tag, MEMBERS) \
  [] {                                          \
    Wrapper wrapper;                            \
    int calls = 0;                              \
    MEMBERS(CEF_CALL_IF_WRAPPED, Tag)           \
    return calls;                               \
  }()

TEST(CefEveryMember, OperationsNamedAfterTheirMembersTrapOnAnEmptyWrapper) {
  DebugOutputCapture capture;
  // The counts are the members whose operation bears their name; the others have rows of their
  // own in the wrapper call tests.
  const struct {
    const char* wrapper;
    int counted, expected;
  } rows[] = {
      {"browser", CEF_EVERY_MEMBER(CEF_BrowserClass, _cef_browser_t, CEF_BROWSER_MEMBERS), 4},
      {"host",
       CEF_EVERY_MEMBER(CEF_BrowserHostClass, _cef_browser_host_t, CEF_BROWSER_HOST_MEMBERS), 58},
      {"frame", CEF_EVERY_MEMBER(CEF_FrameClass, _cef_frame_t, CEF_FRAME_MEMBERS), 11},
      {"request", CEF_EVERY_MEMBER(CEF_RequestClass, _cef_request_t, CEF_REQUEST_MEMBERS), 12},
      {"post data", CEF_EVERY_MEMBER(CEF_PostDataClass, _cef_post_data_t, CEF_POST_DATA_MEMBERS),
       5},
      {"element",
       CEF_EVERY_MEMBER(CEF_PostDataElementClass, _cef_post_data_element_t,
                        CEF_POST_DATA_ELEMENT_MEMBERS),
       6},
      {"response", CEF_EVERY_MEMBER(CEF_ResponseClass, _cef_response_t, CEF_RESPONSE_MEMBERS), 16},
      {"request context",
       CEF_EVERY_MEMBER(CEF_RequestContextClass, _cef_request_context_t,
                        CEF_REQUEST_CONTEXT_MEMBERS),
       25},
      {"auth callback",
       CEF_EVERY_MEMBER(CEF_AuthCallbackClass, _cef_auth_callback_t, CEF_AUTH_CALLBACK_MEMBERS), 1},
  };
  for (const auto& row : rows) EXPECT_EQ(row.counted, row.expected) << row.wrapper;
}

}  // namespace
