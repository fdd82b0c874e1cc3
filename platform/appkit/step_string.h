// The step of a sort order on a text key: where a key value stands in the whole order, as a
// thumb position from 0 to 100, and back, judged from its first characters alone, so that no
// record is counted. Characters are compared without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace appkit {

// The characters a step tells apart; the others fall between them.
inline constexpr unsigned kStepLetters = 0x01;
inline constexpr unsigned kStepDigits = 0x02;

class StepStringClass {
 public:
  // `characters`: kStep... bits (none: letters); `significant`: how many leading characters count.
  void Init(unsigned characters, int significant);

  // The thumb position of a value.
  int Percent(std::string_view value) const;
  // The shortest text at or after which the values of thumb position `percent` begin.
  std::string TextAt(int percent) const;

 private:
  // Each character's place: the symbol at or below it; a character below every symbol counts as
  // the first, one above them all as the last.
  int Digit(char c) const;
  double Places() const;

  std::string symbols_ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  int significant_ = 3;
};

}  // namespace appkit
