// A text field of fixed width: its text left-aligned and padded with spaces. A longer text is
// cut to the width; "blank" means all spaces.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace picture_detail {

inline std::string_view Clipped(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

template <size_t N>
class FixedText {
 public:
  FixedText() { text_.fill(' '); }
  FixedText& operator=(std::string_view text) {
    const size_t n = text.size() < N ? text.size() : N;
    text.copy(text_.data(), n);
    for (size_t i = n; i < N; ++i) text_[i] = ' ';
    return *this;
  }
  // The text without its trailing spaces.
  std::string_view Text() const { return Clipped(std::string_view(text_.data(), N)); }
  bool Blank() const { return Text().empty(); }
  // The first character: a space when blank.
  char First() const { return text_[0]; }
  bool operator==(std::string_view text) const { return Text() == Clipped(text); }

 private:
  std::array<char, N> text_;
};

}  // namespace picture_detail
