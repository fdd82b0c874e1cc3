// A record's place in a key's order as text, as a browse keeps it in each row of its queue (the
// row's view position): the row number, then each key value with its length in front, so that no
// value can be mistaken for a separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/appkit/data_file.h"

namespace appkit {

// Written in two steps, so that a page's rows can reuse one text: the row number, then each key
// value in order.
void StartViewPosition(std::string& text, std::int64_t row);
void AddViewPositionValue(std::string& text, std::string_view value);
// std::nullopt when `text` is not a view position with `components` values.
std::optional<KeyPosition> ParseViewPosition(std::string_view text, std::size_t components);

}  // namespace appkit
