/*
 * Searches and edits an ordered list of header pairs and converts it to and from the C multimap.
 * Lookups and replacements share one name comparison, so they agree on which headers have the same
 * name. Text going out to a multimap is lent through records that own nothing, while text coming
 * in arrives in owned records that are copied and then cleared. Duplicate names are kept by both
 * conversions; only an overwriting set removes them.
 */
#include "platform/cef/header_list.h"

#include <algorithm>

#include "platform/cef/strings.h"

namespace cef_impl {
namespace {

// Folds A to Z only, so "Content-Type" matches "content-type" while accented letters must match
// exactly. The sizes are compared first because std::equal reads as many characters from b as a
// has and would run past a shorter b.
bool SameName(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// A record that points at `text` (not owned).
cef_string_t Record(const std::u16string& text) {
  return cef_string_t{const_cast<char16_t*>(text.data()), text.size(), nullptr};
}

// The text of an owned record, which is cleared.
std::u16string Text(cef_string_t* s) {
  // The copy must come before the clear, because the view refers to the record's own buffer.
  std::u16string text(View(s));
  cef_string_utf16_clear(s);
  return text;
}

}  // namespace

cef_string_userfree_t FindHeader(const HeaderList& headers, const cef_string_t* name) {
  for (const auto& [key, value] : headers) {
    if (SameName(key, View(name))) return NewUserFree(value);
  }
  return nullptr;
}

void SetHeader(HeaderList& headers, const cef_string_t* name, const cef_string_t* value,
               bool overwrite) {
  if (View(name).empty()) return;
  auto named = [&](const HeaderList::value_type& header) { return SameName(header.first, View(name)); };
  if (!overwrite && std::any_of(headers.begin(), headers.end(), named)) return;
  // Removes every match, not just the first, and the new header then goes to the end: setting A
  // again in A, B, A leaves B, A. Without overwrite, this point is reached only when no header
  // matched.
  std::erase_if(headers, named);
  headers.emplace_back(std::u16string(View(name)), std::u16string(View(value)));
}

void AppendHeaders(const HeaderList& headers, cef_string_multimap_t map) {
  if (map == nullptr) return;
  for (const auto& [key, value] : headers) {
    cef_string_t key_arg = Record(key);
    cef_string_t value_arg = Record(value);
    cef_string_multimap_append(map, &key_arg, &value_arg);
  }
}

HeaderList HeadersFrom(cef_string_multimap_t map) {
  HeaderList headers;
  size_t count = map != nullptr ? cef_string_multimap_size(map) : 0;
  for (size_t i = 0; i < count; ++i) {
    // Fresh empty records on each pass; Text clears them again, so no buffer is carried over or
    // leaked between entries.
    cef_string_t key{}, value{};
    cef_string_multimap_key(map, i, &key);
    cef_string_multimap_value(map, i, &value);
    headers.emplace_back(Text(&key), Text(&value));
  }
  return headers;
}

}  // namespace cef_impl
