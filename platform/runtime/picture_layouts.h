// The runtime's layouts behind FormatPicture, one per picture kind (private to the runtime).
#pragma once

#include <string>
#include <string_view>

namespace runtime::picture_layouts {

// Reads a picture's options left to right; positions past the end read as spaces. Inline:
// every value formatted by picture reads its picture with it.
class PictureCursor {
 public:
  PictureCursor(std::string_view picture, size_t start) : text_(picture), pos_(start) {}
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : ' '; }
  // The next character when it is one of `set`, else 0 (nothing taken).
  char Take(std::string_view set) {
    const char c = Peek();
    if (c == ' ') return 0;
    for (char s : set)
      if (s == c) {
        ++pos_;
        return c;
      }
    return 0;
  }
  // The run of digits here (at most 9 are read as the number); -1 when there is none.
  int Digits() {
    int value = -1;
    for (int read = 0; pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; ++pos_)
      if (read++ < 9) value = (value < 0 ? 0 : value * 10) + (text_[pos_] - '0');
    return value;
  }
  // "$", or the text between two "~" (an unclosed "~" takes the rest and gives ""); a view
  // into the picture.
  std::string_view Currency() {
    if (Take("$") != 0) return "$";
    if (Take("~") == 0) return "";
    const size_t close = text_.find('~', pos_);
    if (close == std::string_view::npos) {
      pos_ = text_.size();
      return "";
    }
    const std::string_view text = text_.substr(pos_, close - pos_);
    pos_ = close + 1;
    return text;
  }

 private:
  std::string_view text_;
  size_t pos_;
};

std::string FormatNumber(double value, std::string_view picture);
std::string FormatScientific(double value, std::string_view picture);
std::string DeformatScientific(std::string_view text, std::string_view picture);
std::string FormatDate(double dayNumber, std::string_view picture);
std::string FormatTime(double timeNumber, std::string_view picture);

}  // namespace runtime::picture_layouts
