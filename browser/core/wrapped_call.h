// How a wrapper passes a caller's arguments to a CEF member and hands CEF's answer back, so that
// every reference crossing the seam travels in a type:
// - a counted object handed to CEF comes as a CefRef, whose reference CEF takes over when the
//   call is made and which releases it when the call is not made (a raw counted pointer does not
//   compile);
// - a counted object CEF answers goes back as a CefRef owning the reference that came with it;
// - a string CEF answers goes back in a CEF_StringClass holder that frees it.
// CEF_WRAPPED_CALL declares one operation from the table member's own type.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "browser/core/cef_string.h"
#include "platform/cef/include/cef_api_base.h"
#include "platform/cef/ref_counted.h"

template <typename Table>
using CefRef = cef_impl::Ref<Table>;

namespace wrapped_call {

template <typename T>
struct RefTraits : std::false_type {};
template <typename T>
struct RefTraits<cef_impl::Ref<T>> : std::true_type {
  using Table = T;
};

// A pointer to a counted table: a class that is not a string record or a list or map handle,
// and not const (plain records are passed as const pointers).
template <typename P>
inline constexpr bool kCounted = [] {
  if constexpr (!std::is_pointer_v<P>) {
    return false;
  } else {
    using T = std::remove_pointer_t<P>;
    return std::is_class_v<T> && !std::is_const_v<T> && !std::is_same_v<T, cef_string_t> &&
           !std::is_same_v<P, cef_string_list_t> && !std::is_same_v<P, cef_string_multimap_t>;
  }
}();

template <typename Param, typename Arg>
decltype(auto) Pass(Arg&& arg) {
  using A = std::remove_cvref_t<Arg>;
  if constexpr (RefTraits<A>::value) {
    static_assert(std::is_same_v<Param, typename RefTraits<A>::Table*>,
                  "a CefRef of another table");
    return arg.Release();
  } else if constexpr (std::is_enum_v<Param> && std::is_integral_v<A>) {
    return static_cast<Param>(arg);
  } else {
    static_assert(!kCounted<Param> || std::is_same_v<A, std::nullptr_t>,
                  "hand a counted object to CEF as a CefRef");
    return std::forward<Arg>(arg);
  }
}

template <typename R>
auto Answer(R answer) {
  if constexpr (kCounted<R>) {
    return CefRef<std::remove_pointer_t<R>>::Adopt(answer);
  } else if constexpr (std::is_same_v<R, cef_string_userfree_t>) {
    auto holder = std::make_unique<CEF_StringClass>();
    if (answer != nullptr) holder->SetValue(answer, UserFree);
    return holder;
  } else {
    return answer;
  }
}

}  // namespace wrapped_call

// The method text's operation: the method's name, or the label given after the member.
#define CEF_WRAPPED_LABEL(...) CEF_WRAPPED_LABEL_PICK(__VA_ARGS__, __VA_ARGS__)
#define CEF_WRAPPED_LABEL_PICK(method, label, ...) #label

// A wrapped operation `Method` that calls the table's `member` with the caller's arguments under
// the wrapper call pattern and answers CEF's answer: CEF_WRAPPED_CALL(Go_Back, go_back), or with
// a method text of its own, CEF_WRAPPED_CALL(Continue, cont, cont). Arguments and result are the
// member's own, with the seam types above.
#define CEF_WRAPPED_CALL(Method, member, ...)                                                  \
  template <typename... Args>                                                                  \
  auto Method(Args&&... args) {                                                                \
    return this->Operation(this->template Label<CEF_WRAPPED_LABEL(Method __VA_OPT__(, ) __VA_ARGS__)>(), \
                           &TableType::member, std::forward<Args>(args)...);                   \
  }
