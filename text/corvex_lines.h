// The lines queue of a Corvex object: the pieces of the value after a split.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/queue.h"

// One line. No text, or Empty 1 with a single space, is an empty line.
struct CorvexLine {
  std::optional<std::string> Line;
  std::uint8_t Empty = 0;
  std::uint8_t Quoted = 0;  // 1 a quote start was removed, 2 a quote end (they add up)
};

using CorvexLines = runtime::Queue<CorvexLine>;

// What the sort order functions see of a line: its text.
struct LinesGroupType {
  std::string_view Line;
};
