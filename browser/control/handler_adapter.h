// CEF_HandlerAdapterClass<Owner, Table, Handler>: base of the callback tables the browser control
// hands CEF, one per kind of CEF handler. Each served member of the table turns a call into a
// call of the same-named method of every registered handler, in registration order, and answers
// CEF by the member's rule (FanOutAnswer). A member the adapter does not serve stays null.
//
// References (agreed with the layer that calls these tables): every counted object passed into
// a callback carries one reference, which the adapter releases exactly once before the call
// returns, whether or not a handler was asked. Handlers borrow the wrappers made for the call and
// add a reference of their own to keep an object, or to continue a request after the call.
//
// Threads: callbacks come on CEF's threads and call the handlers without a lock, so a handler may
// hand its call synchronously to a window thread. Any thread may add and remove handlers;
// RemoveHandler returns once no callback on another thread can still reach the handler, and runs
// the calling thread's sent messages while it waits (HandlerQueue).
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "browser/control/handed_argument.h"
#include "browser/core/built_table.h"
#include "browser/core/handler_queue.h"
#include "browser/core/method_text.h"

// How the handlers' answers become CEF's. With no handler registered the answer is 0.
enum class FanOutAnswer {
  kNone,          // nothing to answer
  kLast,          // every handler is asked; the last one's answer
  kFirstNonZero,  // handlers are asked until one answers non-zero
  kFound,         // 1 whenever the table was the adapter's
};

template <typename Owner, typename Table, typename Handler>
class CEF_HandlerAdapterClass : public CEF_BuiltTableClass<Owner, Table> {
  using Base = CEF_BuiltTableClass<Owner, Table>;

 public:
  using HandlerType = Handler;
  using TableType = Table;

  // No test for duplicates: a handler added twice is called twice.
  void AddHandler(Handler* handler) { Handlers.Add(handler); }
  // Removes every record of the handler.
  void RemoveHandler(Handler* handler) { Handlers.Remove(handler); }
  // The adapter of a table CEF passed back; nullptr when the table is not one of this kind.
  static Owner* ToClassRef(const void* table) { return Base::OwnerOf(table); }

  HandlerQueue<Handler> Handlers;

 protected:
  explicit CEF_HandlerAdapterClass(std::string_view name) : Base(name) {}

  // Serves `Member` by fanning it out to `Method` of the handlers; `Trace` is logged per call.
  template <auto Member, auto Method, FanOutAnswer Rule, FixedString Trace>
  void Serve() {
    this->Table_T.table.*Member = &Served<decltype(Member)>::template Entry<Method, Rule, Trace>;
  }

  // Calls `call(handler)` for each handler and combines the answers by `Rule`.
  template <FanOutAnswer Rule, typename Call>
  auto FanOut(Call&& call) {
    using Result = std::invoke_result_t<Call&, Handler&>;
    if constexpr (std::is_void_v<Result>) {
      static_assert(Rule == FanOutAnswer::kNone || Rule == FanOutAnswer::kFound);
      Handlers.ForEach(call);
    } else {
      static_assert(Rule == FanOutAnswer::kLast || Rule == FanOutAnswer::kFirstNonZero);
      Result kept{};
      bool stopped = false;
      Handlers.ForEach([&](Handler& handler) {
        if (stopped) return;
        kept = call(handler);
        stopped = Rule == FanOutAnswer::kFirstNonZero && static_cast<bool>(kept);
      });
      return kept;
    }
  }

  // The handlers' answer as CEF takes it: a reference handed over, or a number.
  template <typename R, typename Kept>
  static R ToCef(Kept&& kept) {
    if constexpr (wrapped_call::RefTraits<std::remove_cvref_t<Kept>>::value) {
      return kept.Release();
    } else {
      return static_cast<R>(kept);
    }
  }

  // The fan-out of one call: the arguments made for the handlers, the trace, the handlers, CEF's
  // answer; the arguments go (releasing CEF's references) before the answer is returned.
  template <auto Method, FanOutAnswer Rule, FixedString Trace, typename R, typename... Params>
  R Deliver(Params... params) {
    using HandlerResult = typename adapter_detail::MethodOf<decltype(Method)>::Result;
    HandedArgumentsFor<Method, Params...> arguments(params...);
    this->Log(Trace.view());
    bool ask = arguments.Init();
    auto call = [&](Handler& handler) {
      return arguments.Apply([&](auto&&... a) { return (handler.*Method)(a...); });
    };
    if constexpr (std::is_void_v<HandlerResult>) {
      if (ask) FanOut<Rule>(call);
      if constexpr (Rule == FanOutAnswer::kFound) {
        return R(1);
      } else {
        static_assert(std::is_void_v<R>, "a member with an answer needs a rule");
      }
    } else {
      HandlerResult kept{};
      if (ask) kept = FanOut<Rule>(call);
      return ToCef<R>(std::move(kept));
    }
  }

 private:
  template <typename MemberType>
  struct Served;
  template <typename R, typename... Params>
  struct Served<R (CEF_CALLBACK* Table::*)(Table*, Params...)> {
    template <auto Method, FanOutAnswer Rule, FixedString Trace>
    static R CEF_CALLBACK Entry(Table* self, Params... params) {
      Owner* owner = Base::OwnerOf(self);
      if (owner == nullptr) return R();
      return owner->template Deliver<Method, Rule, Trace, R>(params...);
    }
  };
};

// Serves the table member `member` by the handlers' method of the same name.
#define CEF_ADAPTER_SERVES(member, rule) \
  Serve<&TableType::member, &HandlerType::member, FanOutAnswer::rule, "!!" #member>()
