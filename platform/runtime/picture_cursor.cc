/*
 * Reads a picture's options from left to right, moving on only past what matches, so a caller can
 * try each optional part in turn.
 */
#include "platform/runtime/picture_layouts.h"

namespace runtime::picture_layouts {

char PictureCursor::Take(std::string_view set) {
  const char c = Peek();
  if (c == ' ') return 0;
  for (char s : set)
    if (s == c) {
      ++pos_;
      return c;
    }
  return 0;
}

int PictureCursor::Digits() {
  int value = -1;
  int read = 0;
  while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
    // Digits after the ninth are passed over but not counted, so the int cannot overflow:
    // "1234567890" gives 123456789.
    if (read++ < 9) value = (value < 0 ? 0 : value * 10) + (text_[pos_] - '0');
    ++pos_;
  }
  return value;
}

std::string_view PictureCursor::Currency() {
  if (Take("$") != 0) return "$";
  if (Take("~") == 0) return "";
  size_t close = text_.find('~', pos_);
  if (close == std::string_view::npos) {
    pos_ = text_.size();
    return "";
  }
  const std::string_view text = text_.substr(pos_, close - pos_);
  pos_ = close + 1;
  return text;
}

}  // namespace runtime::picture_layouts
