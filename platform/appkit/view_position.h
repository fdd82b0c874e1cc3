// A record's place in a key's order as text, as a browse keeps it in each row of its queue (the
// row's view position): the row number, then each key value with its length in front, so that no
// value can be mistaken for a separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/appkit/data_file.h"

namespace appkit {

std::string ViewPositionText(const KeyPosition& position);
// std::nullopt when `text` is not a view position with `components` values.
std::optional<KeyPosition> ParseViewPosition(std::string_view text, std::size_t components);

}  // namespace appkit
