// Table tests of wrapped operations against FakeTable: each row calls one operation on a wrapper
// of a fake and says which member it must reach with which arguments, what that member answers
// and what the caller must see; the same call on an empty wrapper must trap −1 under the
// operation's method text, answer the neutral value and reach nothing.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "browser/core/cef_string.h"
#include "browser/core/wrapped_call.h"
#include "platform/win32/debug_output.h"
#include "tests/support/fake_table.h"

namespace core_test {

// A CEF string record of ASCII text that lives as long as the test program.
inline const cef_string_t* Str(const char* text) {
  static std::deque<std::u16string> texts;
  static std::deque<cef_string_t> records;
  std::u16string& kept = texts.emplace_back(text, text + std::char_traits<char>::length(text));
  return &records.emplace_back(cef_string_t{kept.data(), kept.size(), nullptr});
}

// An answer as the caller sees it, in the fake log's notation.
template <typename T>
std::string Show(const T& value) {
  if constexpr (wrapped_call::RefTraits<T>::value) {
    return Address(value.get());
  } else if constexpr (std::is_same_v<T, std::unique_ptr<CEF_StringClass>>) {
    return value->GetReference()->str == nullptr ? "null" : "'" + value->GetValue() + "'";
  } else {
    return ArgText(value);
  }
}

template <typename F>
std::string Shown(F&& call) {
  if constexpr (std::is_void_v<decltype(call())>) {
    call();
    return "";
  } else {
    return Show(call());
  }
}

// ROW_CALL(Go_Back()) calls the operation on the row's wrapper.
#define ROW_CALL(expression) \
  [](auto& w) { return ::core_test::Shown([&] { return w.expression; }); }

template <typename Wrapper>
struct Row {
  std::string operation;  // as the method text names it
  std::function<std::string(Wrapper&)> call;
  std::string member;
  std::vector<std::string> args;
  FakeAnswer answer = {};
  std::string shown = "";    // the answer the caller sees
  std::string neutral = "";  // the answer of an empty wrapper
};

template <typename Wrapper>
void CheckRows(const std::vector<Row<Wrapper>>& rows) {
  using Table = typename Wrapper::TableType;
  for (const Row<Wrapper>& row : rows) {
    std::string label(Wrapper::template Label<"">());
    label += row.operation;
    SCOPED_TRACE(label);
    FakeTable<Table> fake;
    if (!std::holds_alternative<std::monostate>(row.answer)) fake.Answer(row.member, row.answer);
    {
      Wrapper held;
      ASSERT_EQ(held.Init(&fake.table), 1);
      EXPECT_EQ(row.call(held), row.shown);
      std::vector<FakeCall> log = fake.Log();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].member, row.member);
      EXPECT_EQ(log[0].args, row.args);
    }
    EXPECT_EQ(fake.releases, 1);

    Wrapper empty;
    DebugOutputCapture capture;
    EXPECT_EQ(row.call(empty), row.neutral);
    EXPECT_EQ(empty.ErrorCode(), -1);
    EXPECT_EQ(empty.Error(), "CEF:ERROR: [" + label + "] -1: CEF Object Not Initialized. []");
  }
}

}  // namespace core_test
