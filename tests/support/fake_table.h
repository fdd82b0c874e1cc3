// Fake CEF tables for tests, derived from the table declarations: FakeTable<T> fills every
// member of T with a recorder that logs the member's name and its arguments as text, counts
// references as CountingFake does, and answers what the test set for that member (0, 0.0 or
// null otherwise). A test may still replace a member with a function of its own.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "browser/core/method_text.h"
#include "platform/cef/include/cef_api.h"
#include "tests/support/cef_test_util.h"

namespace core_test {

// One call a fake received.
struct FakeCall {
  std::string member;
  std::vector<std::string> args;
};

// What a member answers: a number, a table or other pointer, or a text (as a user-free string).
using FakeAnswer = std::variant<std::monostate, long long, double, void*, std::u16string>;

inline std::string Utf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      out += escaped;
    }
  }
  return out;
}

// An argument as the log shows it: numbers in decimal, a CEF string as its text in quotes,
// other pointers as "@" and the address ("null" for none).
inline std::string Address(const void* p) {
  if (p == nullptr) return "null";
  return "@" + std::to_string(reinterpret_cast<std::uintptr_t>(p));
}
template <typename A>
std::string ArgText(A value) {
  if constexpr (std::is_same_v<A, const cef_string_t*> || std::is_same_v<A, cef_string_t*>) {
    return value == nullptr ? "null" : "'" + Utf8({value->str, value->length}) + "'";
  } else if constexpr (std::is_pointer_v<A>) {
    return Address(reinterpret_cast<const void*>(value));
  } else if constexpr (std::is_floating_point_v<A>) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
  } else if constexpr (std::is_enum_v<A> || std::is_integral_v<A>) {
    return std::to_string(static_cast<long long>(value));
  } else {
    return "?";
  }
}

template <typename Table>
struct FakeMembers;  // CEF_FAKE_TABLE below

template <typename Table>
struct FakeTable : cef_test::CountingFake<Table> {
  explicit FakeTable(std::size_t size = sizeof(Table)) : cef_test::CountingFake<Table>(size) {
    FakeMembers<Table>::Install(this->table);
  }
  static FakeTable* Of(void* table) { return reinterpret_cast<FakeTable*>(table); }

  void Answer(const std::string& member, FakeAnswer answer) {
    std::scoped_lock lock(mutex);
    answers[member] = std::move(answer);
  }
  void Note(std::string member, std::vector<std::string> args) {
    std::scoped_lock lock(mutex);
    log.push_back({std::move(member), std::move(args)});
  }
  std::vector<FakeCall> Log() {
    std::scoped_lock lock(mutex);
    return log;
  }

  template <typename R>
  R AnswerFor(const std::string& member) {
    std::scoped_lock lock(mutex);
    auto found = answers.find(member);
    if (found == answers.end()) return R{};
    const FakeAnswer& a = found->second;
    if constexpr (std::is_same_v<R, cef_string_userfree_t>) {
      if (!std::holds_alternative<std::u16string>(a)) return nullptr;
      const std::u16string& text = std::get<std::u16string>(a);
      cef_string_userfree_t s = cef_string_userfree_utf16_alloc();
      cef_string_utf16_set(text.data(), text.size(), s, 1);
      return s;
    } else if constexpr (std::is_pointer_v<R>) {
      return std::holds_alternative<void*>(a) ? static_cast<R>(std::get<void*>(a)) : nullptr;
    } else if constexpr (std::is_floating_point_v<R>) {
      if (std::holds_alternative<double>(a)) return std::get<double>(a);
      return std::holds_alternative<long long>(a) ? static_cast<R>(std::get<long long>(a)) : R{};
    } else if constexpr (std::is_enum_v<R> || std::is_integral_v<R>) {
      return std::holds_alternative<long long>(a) ? static_cast<R>(std::get<long long>(a)) : R{};
    } else {
      return R{};
    }
  }

  std::mutex mutex;
  std::vector<FakeCall> log;
  std::map<std::string, FakeAnswer> answers;
};

template <typename Member>
struct FakeMember;
template <typename Table, typename R, typename... Params>
struct FakeMember<R (CEF_CALLBACK* Table::*)(Table*, Params...)> {
  template <FixedString Name>
  static R CEF_CALLBACK Record(Table* self, Params... args) {
    FakeTable<Table>* fake = FakeTable<Table>::Of(self);
    fake->calls++;
    fake->Note(std::string(Name.view()), {ArgText(args)...});
    if constexpr (!std::is_void_v<R>) return fake->template AnswerFor<R>(std::string(Name.view()));
  }
};

#define CEF_FAKE_MEMBER(Tag, Result, name, ...) \
  table.name = &FakeMember<decltype(&Tag::name)>::template Record<#name>;

// Makes FakeTable<Type> from the table's member list.
#define CEF_FAKE_TABLE(Type, Tag, MEMBERS)                             \
  template <>                                                          \
  struct FakeMembers<Type> {                                           \
    static void Install(Type& table) { MEMBERS(CEF_FAKE_MEMBER, Tag) } \
  };

CEF_FAKE_TABLE(cef_browser_t, _cef_browser_t, CEF_BROWSER_MEMBERS)
CEF_FAKE_TABLE(cef_browser_host_t, _cef_browser_host_t, CEF_BROWSER_HOST_MEMBERS)
CEF_FAKE_TABLE(cef_frame_t, _cef_frame_t, CEF_FRAME_MEMBERS)
CEF_FAKE_TABLE(cef_domnode_t, _cef_domnode_t, CEF_DOMNODE_MEMBERS)
CEF_FAKE_TABLE(cef_menu_model_t, _cef_menu_model_t, CEF_MENU_MODEL_MEMBERS)
CEF_FAKE_TABLE(cef_request_t, _cef_request_t, CEF_REQUEST_MEMBERS)
CEF_FAKE_TABLE(cef_post_data_t, _cef_post_data_t, CEF_POST_DATA_MEMBERS)
CEF_FAKE_TABLE(cef_post_data_element_t, _cef_post_data_element_t, CEF_POST_DATA_ELEMENT_MEMBERS)
CEF_FAKE_TABLE(cef_response_t, _cef_response_t, CEF_RESPONSE_MEMBERS)
CEF_FAKE_TABLE(cef_request_context_t, _cef_request_context_t, CEF_REQUEST_CONTEXT_MEMBERS)
CEF_FAKE_TABLE(cef_callback_t, _cef_callback_t, CEF_CALLBACK_MEMBERS)
CEF_FAKE_TABLE(cef_auth_callback_t, _cef_auth_callback_t, CEF_AUTH_CALLBACK_MEMBERS)
CEF_FAKE_TABLE(cef_before_download_callback_t, _cef_before_download_callback_t,
               CEF_BEFORE_DOWNLOAD_CALLBACK_MEMBERS)

}  // namespace core_test
