// Word bounds shared by the word operations and Squeeze: the separator set of a text type and
// where a word starts and ends. Positions are 1-based; 0 means none.
#pragma once

#include <array>
#include <string_view>

namespace corvex_detail {

class Separators {
 public:
  // A non-empty caller list replaces the type's set, except for type 2 (spaces only).
  Separators(int textType, std::string_view charList);

  bool Is(char c) const { return table_[static_cast<unsigned char>(c)]; }
  int TextType() const { return type_; }
  // The caller's own list holds the apostrophe: it may then belong to a word.
  bool ApostropheRule() const { return apostropheRule_; }

 private:
  std::array<bool, 256> table_{};
  int type_;
  bool apostropheRule_ = false;
};

int WordStartIn(std::string_view text, int start, int direction, const Separators& separators);
int WordEndIn(std::string_view text, int start, const Separators& separators, bool smartWords);

}  // namespace corvex_detail
