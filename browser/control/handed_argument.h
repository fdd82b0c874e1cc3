// How the arguments of one CEF callback reach the handlers of an adapter. Each argument is made
// into what the handler's parameter asks for, chosen by the pair of types (CEF's P, handler's H):
// - H is a wrapper W&: a wrapper made for the call adopts the object with the reference that
//   came with it; destroying the wrapper when the call ends releases it. A refused object's
//   reference is released at once and the handlers get the empty wrapper, unless the fan-out
//   needs that wrapper (kFanOutNeeds): then no handler is asked. For an out-parameter (P = T**)
//   the reference at *P stays the caller's: the wrapper takes one of its own for the call.
// - H is Corvex& and P a CEF string: the text, ANSI in the runtime's code page.
// - H is cef_key_event_t&: a copy of CEF's record, so a handler cannot change CEF's event.
// - H is P: passed as CEF gave it. A counted object passed this way is held for the call by its
//   RawHolder (declared below for each such type) and released when the call ends.
// - otherwise a number or code converted to the handler's type.
#pragma once

#include <concepts>
#include <cstddef>
#include <tuple>
#include <type_traits>

#include "browser/control/context_menu_params.h"
#include "browser/core/cef_string.h"
#include "browser/core/method_text.h"
#include "browser/core/wrapped_object.h"
#include "browser/core/wrapped_object_stub.h"
#include "platform/cef/include/cef_client.h"
#include "platform/cef/include/cef_resource_request_handler.h"
#include "text/corvex.h"

namespace adapter_detail {

template <typename... T>
struct TypeList {};

// The result and parameter types of a handler interface's method.
template <typename Method>
struct MethodOf;
template <typename Handler, typename R, typename... Params>
struct MethodOf<R (Handler::*)(Params...)> {
  using Result = R;
  using Parameters = TypeList<Params...>;
};

// Plain records CEF passes by address: copied, never counted.
template <typename T>
inline constexpr bool kPlainRecord = false;
template <>
inline constexpr bool kPlainRecord<cef_window_info_t> = true;
template <>
inline constexpr bool kPlainRecord<cef_browser_settings_t> = true;

template <typename P>
inline constexpr bool kCountedRaw =
    wrapped_call::kCounted<P> && !kPlainRecord<std::remove_pointer_t<P>>;

// Holds a counted object that handlers receive raw, under a type name.
template <FixedString TypeName>
struct StubHolder {
  void Adopt(void* object) {
    if (object != nullptr && holder.Init(object, TypeName.view()) == 0) {
      auto* base = static_cast<cef_base_ref_counted_t*>(object);
      base->release(base);
    }
  }
  CEF_WrappedObjectStubClass holder;
};

template <typename Wrapper>
struct WrapperHolder {
  void Adopt(void* object) { holder.Adopt(static_cast<typename Wrapper::TableType*>(object)); }
  Wrapper holder;
};

// How a counted object passed raw to the handlers is held; a type without a holder does not
// compile, so no reference that comes with a callback is left unreleased.
template <typename T>
struct RawHolder;
template <>
struct RawHolder<cef_context_menu_params_t> : WrapperHolder<CEF_ContextMenuParamsClass> {};
template <>
struct RawHolder<cef_run_context_menu_callback_t> : StubHolder<"ContextMenuCallback"> {};
template <>
struct RawHolder<cef_sslinfo_t> : StubHolder<"SSLInfo"> {};
template <>
struct RawHolder<cef_select_client_certificate_callback_t>
    : StubHolder<"SelectClientCertificateCallback"> {};

}  // namespace adapter_detail

// Whether a callback reaches the handlers only when this wrapper adopted its object.
template <typename Wrapper>
inline constexpr bool kFanOutNeeds = false;

// One argument as CEF gave it (P) and as the handler takes it (H).
template <typename P, typename H>
struct Handed {
  static_assert(std::is_arithmetic_v<P> || std::is_enum_v<P>,
                "no conversion from this CEF parameter to the handler's");
  explicit Handed(P value) : value(value) {}
  bool Init() { return true; }
  H Pass() { return static_cast<H>(value); }
  P value;
};

template <typename P>
struct Handed<P, P> {
  explicit Handed(P value) : value(value) {}
  bool Init() {
    if constexpr (adapter_detail::kCountedRaw<P>) holder.Adopt(value);
    return true;
  }
  P Pass() { return value; }
  P value;
  struct None {};
  std::conditional_t<adapter_detail::kCountedRaw<P>,
                     adapter_detail::RawHolder<std::remove_pointer_t<P>>, None>
      holder;
};

template <typename P, typename Wrapper>
  requires std::derived_from<Wrapper, CEF_WrappedObjectClass>
struct Handed<P, Wrapper&> {
  explicit Handed(P value) : value(value) {}
  bool Init() {
    using Table = typename Wrapper::TableType;
    Table* object;
    if constexpr (std::is_pointer_v<std::remove_pointer_t<P>>) {
      // The reference at *value stays the caller's: the wrapper takes one of its own.
      object = value != nullptr ? CefRef<Table>::Share(*value).Release() : nullptr;
    } else {
      object = value;
    }
    return wrapper.Adopt(object) || !kFanOutNeeds<Wrapper>;
  }
  Wrapper& Pass() { return wrapper; }
  P value;
  Wrapper wrapper;
};

template <>
struct Handed<const cef_string_t*, Corvex&> {
  explicit Handed(const cef_string_t* value) : value(value) {}
  bool Init() {
    CEF_StringClass borrowed;
    borrowed.SetValue(value, Borrowed);
    borrowed.GetValue(text, Corvex::kAnsi, -1);
    return true;
  }
  Corvex& Pass() { return text; }
  const cef_string_t* value;
  Corvex text;
};

template <>
struct Handed<const cef_key_event_t*, cef_key_event_t&> {
  explicit Handed(const cef_key_event_t* value) : value(value) {}
  bool Init() {
    if (value != nullptr) copy = *value;
    return true;
  }
  cef_key_event_t& Pass() { return copy; }
  const cef_key_event_t* value;
  cef_key_event_t copy{};
};

// The arguments of one call, each made for the handlers, in CEF's order.
template <typename... Arguments>
class HandedArguments {
 public:
  template <typename... Params>
  explicit HandedArguments(Params... params) : arguments_(params...) {}
  HandedArguments(const HandedArguments&) = delete;
  HandedArguments& operator=(const HandedArguments&) = delete;

  // Adopts every object, in order; false when one the fan-out needs was refused.
  bool Init() {
    bool all = true;
    std::apply([&](auto&... argument) { ((all = argument.Init() && all), ...); }, arguments_);
    return all;
  }
  // `call` with the arguments as the handler takes them.
  template <typename Call>
  decltype(auto) Apply(Call&& call) {
    return std::apply([&](auto&... argument) -> decltype(auto) { return call(argument.Pass()...); },
                      arguments_);
  }
  template <std::size_t I>
  decltype(auto) Get() {
    return std::get<I>(arguments_).Pass();
  }

 private:
  std::tuple<Arguments...> arguments_;
};

template <typename HandlerParameters, typename... Params>
struct HandedArgumentsOf;
template <typename... H, typename... P>
struct HandedArgumentsOf<adapter_detail::TypeList<H...>, P...> {
  using Type = HandedArguments<Handed<P, H>...>;
};

// The arguments of a call of CEF's with parameters P… for the handler method `Method`.
template <auto Method, typename... P>
using HandedArgumentsFor = typename HandedArgumentsOf<
    typename adapter_detail::MethodOf<decltype(Method)>::Parameters, P...>::Type;
