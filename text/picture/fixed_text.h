// A text field of fixed width: its text left-aligned and padded with spaces. A longer text is
// cut to the width; "blank" means all spaces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace picture_detail {

inline std::string_view Clipped(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return end == 0 ? std::string_view() : text.substr(0, end);
}

// Stores the text before the padding and its length; the padding is implied. Bytes past the
// text are never read (copying them as unsigned char is well defined), so a copy is a plain
// copy of the bytes.
template <size_t N>
class FixedText {
 public:
  FixedText& operator=(std::string_view text) {
    const std::string_view kept = Clipped(text.substr(0, N));
    // Forward, byte by byte: `text` may be this field's own text, which starts no earlier.
    for (size_t i = 0; i < kept.size(); ++i) text_[i] = static_cast<unsigned char>(kept[i]);
    length_ = static_cast<std::uint8_t>(kept.size());
    return *this;
  }
  // The text without its trailing spaces.
  std::string_view Text() const {
    return std::string_view(reinterpret_cast<const char*>(text_.data()), length_);
  }
  bool Blank() const { return length_ == 0; }
  // The first character: a space when blank.
  char First() const { return length_ == 0 ? ' ' : static_cast<char>(text_[0]); }
  bool operator==(std::string_view text) const { return Text() == Clipped(text); }

 private:
  static_assert(N <= 255, "the length is kept in one byte");
  std::array<unsigned char, N> text_;
  std::uint8_t length_ = 0;
};

}  // namespace picture_detail
