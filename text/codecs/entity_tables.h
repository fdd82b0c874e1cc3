// Tables of character references shared by the XML and HTML codecs.
#pragma once

#include <string_view>

namespace corvex_detail {

// "&#" + the byte's decimal value + ";".
std::string_view DecimalReference(unsigned char c);

// The numeric reference ("&#160;") of an HTML named entity given with its "&" and ";"
// ("&nbsp;"), exact case; empty for a name the table does not hold.
std::string_view NamedEntityReference(std::string_view entity);

// The longest entity in that table, "&" and ";" included.
inline constexpr std::size_t kLongestNamedEntity = 9;

}  // namespace corvex_detail
