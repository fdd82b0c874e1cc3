// The runtime's layouts behind FormatPicture, one per picture kind (private to the runtime).
#pragma once

#include <string>
#include <string_view>

namespace runtime::picture_layouts {

// Reads a picture's options left to right; positions past the end read as spaces.
class PictureCursor {
 public:
  PictureCursor(std::string_view picture, size_t start) : text_(picture), pos_(start) {}
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : ' '; }
  // The next character when it is one of `set`, else 0 (nothing taken).
  char Take(std::string_view set);
  // The run of digits here (at most 9 are read as the number); -1 when there is none.
  int Digits();
  // "$", or the text between two "~" (an unclosed "~" takes the rest and gives ""); a view
  // into the picture.
  std::string_view Currency();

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
