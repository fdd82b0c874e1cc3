/*
 * Writes and reads a position as text: row 12 with the values "abc" and "x;" becomes
 * "12;3:abc;2:x;". StartViewPosition must come first, as it overwrites the text, and the values
 * follow in key order.
 */
#include "platform/appkit/view_position.h"

#include <charconv>

namespace appkit {
namespace {

// Reads a decimal number ending at `end`; moves `text` past both.
template <typename Number>
bool TakeNumber(std::string_view& text, char end, Number& number) {
  auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // A number that runs to the end of the text is refused before next is read.
  if (error != std::errc() || next == text.data() + text.size() || *next != end) return false;
  text.remove_prefix(static_cast<std::size_t>(next - text.data()) + 1);
  return true;
}

}  // namespace

void StartViewPosition(std::string& text, std::int64_t row) { text.assign(std::to_string(row)); }

void AddViewPositionValue(std::string& text, std::string_view value) {
  text.append(";").append(std::to_string(value.size())).append(":").append(value);
}

std::optional<KeyPosition> ParseViewPosition(std::string_view text, std::size_t components) {
  KeyPosition position;
  std::string with_end(text);
  // "12;3:abc" becomes "12;3:abc;", so the last value ends like the others. After the row "3:abc;"
  // is left, and after the value nothing.
  with_end.push_back(';');  // the row number ends at the first value, or here
  std::string_view rest = with_end;
  if (!TakeNumber(rest, ';', position.row)) return std::nullopt;
  while (position.values.size() < components) {
    std::size_t size = 0;
    if (!TakeNumber(rest, ':', size) || size + 1 > rest.size()) return std::nullopt;
    position.values.emplace_back(rest.substr(0, size));
    rest.remove_prefix(size);
    if (rest.front() != ';') return std::nullopt;
    rest.remove_prefix(1);
  }
  // Text left over means more values than `components`, so the position belongs to another key.
  if (!rest.empty()) return std::nullopt;
  return position;
}

}  // namespace appkit
