/*
 * Checks header names and values, and converts header lists between UTF-8 pairs and the C API's
 * UTF-16 multimaps. A name that occurs several times stays as several entries in both directions.
 * The conversions do not call the checks, so a caller that needs valid headers has to apply them
 * itself.
 */
#include "platform/cef/webkit/header_maps.h"

#include <glib.h>

#include <algorithm>

#include "platform/cef/webkit/cef_text.h"
#include "platform/cef/webkit/text.h"

namespace cef_webkit {

bool IsHeaderName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return g_ascii_isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
  });
}

bool IsHeaderValue(std::string_view text) {
  // The length 3 is given explicitly, because a plain literal would end at its NUL and leave that
  // character unchecked.
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

cef_string_multimap_t NewHeaderMap(const HeaderPairs& headers) {
  cef_string_multimap_t map = cef_string_multimap_alloc();
  for (const auto& [name, value] : headers) {
    const std::u16string key = Utf16(name.c_str());
    const std::u16string text = Utf16(value.c_str());
    // Borrowed refers to the text of `key` without copying it, so the two strings must live until
    // the append.
    cef_string_t key_arg = Borrowed(key);
    cef_string_t text_arg = Borrowed(text);
    cef_string_multimap_append(map, &key_arg, &text_arg);
  }
  return map;
}

HeaderPairs PairsOf(cef_string_multimap_t map) {
  HeaderPairs pairs;
  for (size_t i = 0, count = cef_string_multimap_size(map); i < count; ++i) {
    cef_string_t key{}, value{};
    cef_string_multimap_key(map, i, &key);
    cef_string_multimap_value(map, i, &value);
    pairs.emplace_back(Utf8Of(&key), Utf8Of(&value));
    // The map filled these with strings of our own, which have to be freed on each round.
    cef_string_utf16_clear(&key);
    cef_string_utf16_clear(&value);
  }
  return pairs;
}

}  // namespace cef_webkit
