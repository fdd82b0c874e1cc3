// Method texts made at compile time: a class name, a point and an operation name, as the labels
// of a wrapper's traps ("CEF_BrowserClass.Go_Back").
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// A string literal usable as a template argument.
template <std::size_t N>
struct FixedString {
  char text[N]{};
  constexpr FixedString(const char (&literal)[N]) { std::copy_n(literal, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
  static constexpr std::size_t kLength = N - 1;
};

// "Class.Operation", stored once per pair.
template <FixedString Class, FixedString Operation>
struct MethodText {
  static constexpr std::array<char, Class.kLength + 1 + Operation.kLength> kText = [] {
    std::array<char, Class.kLength + 1 + Operation.kLength> text{};
    auto end = std::copy_n(Class.text, Class.kLength, text.begin());
    *end++ = '.';
    std::copy_n(Operation.text, Operation.kLength, end);
    return text;
  }();
  static constexpr std::string_view kView{kText.data(), kText.size()};
};
