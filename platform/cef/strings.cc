// CEF string records, string lists and multimaps.
#include "platform/cef/strings.h"

#include "platform/win32/utf_transcode.h"

#include <cstring>
#include <utility>
#include <vector>

struct _cef_string_list_t {
  std::vector<std::u16string> items;
};

struct _cef_string_multimap_t {
  std::vector<std::pair<std::u16string, std::u16string>> entries;
};

namespace {

void FreeCopy(char16_t* str) { delete[] str; }

}  // namespace

extern "C" {

int cef_string_utf16_set(const char16_t* src, size_t src_len, cef_string_utf16_t* output,
                         int copy) {
  if (output == nullptr) return 0;
  cef_string_utf16_clear(output);
  if (src == nullptr || src_len == 0) return 1;
  if (copy == 0) {
    output->str = const_cast<char16_t*>(src);
    output->length = src_len;
    return 1;
  }
  char16_t* buffer = new char16_t[src_len + 1];
  std::memcpy(buffer, src, src_len * sizeof(char16_t));
  buffer[src_len] = u'\0';
  output->str = buffer;
  output->length = src_len;
  output->dtor = &FreeCopy;
  return 1;
}

void cef_string_utf16_clear(cef_string_utf16_t* str) {
  if (str == nullptr) return;
  if (str->dtor != nullptr && str->str != nullptr) str->dtor(str->str);
  *str = cef_string_utf16_t{};
}

cef_string_userfree_utf16_t cef_string_userfree_utf16_alloc(void) {
  return new cef_string_utf16_t{};
}

void cef_string_userfree_utf16_free(cef_string_userfree_utf16_t str) {
  if (str == nullptr) return;
  cef_string_utf16_clear(str);
  delete str;
}

cef_string_list_t cef_string_list_alloc(void) { return new _cef_string_list_t; }

size_t cef_string_list_size(cef_string_list_t list) {
  return list != nullptr ? list->items.size() : 0;
}

int cef_string_list_value(cef_string_list_t list, size_t index, cef_string_t* value) {
  if (list == nullptr || value == nullptr || index >= list->items.size()) return 0;
  cef_impl::SetOwned(list->items[index], value);
  return 1;
}

void cef_string_list_append(cef_string_list_t list, const cef_string_t* value) {
  if (list != nullptr) list->items.emplace_back(cef_impl::View(value));
}

void cef_string_list_clear(cef_string_list_t list) {
  if (list != nullptr) list->items.clear();
}

void cef_string_list_free(cef_string_list_t list) { delete list; }

cef_string_list_t cef_string_list_copy(cef_string_list_t list) {
  return list != nullptr ? new _cef_string_list_t(*list) : nullptr;
}

cef_string_multimap_t cef_string_multimap_alloc(void) { return new _cef_string_multimap_t; }

size_t cef_string_multimap_size(cef_string_multimap_t map) {
  return map != nullptr ? map->entries.size() : 0;
}

size_t cef_string_multimap_find_count(cef_string_multimap_t map, const cef_string_t* key) {
  if (map == nullptr) return 0;
  size_t count = 0;
  for (const auto& [k, v] : map->entries) count += k == cef_impl::View(key) ? 1 : 0;
  return count;
}

int cef_string_multimap_enumerate(cef_string_multimap_t map, const cef_string_t* key,
                                  size_t value_index, cef_string_t* value) {
  if (map == nullptr || value == nullptr) return 0;
  for (const auto& [k, v] : map->entries) {
    if (k != cef_impl::View(key)) continue;
    if (value_index-- == 0) {
      cef_impl::SetOwned(v, value);
      return 1;
    }
  }
  return 0;
}

int cef_string_multimap_key(cef_string_multimap_t map, size_t index, cef_string_t* key) {
  if (map == nullptr || key == nullptr || index >= map->entries.size()) return 0;
  cef_impl::SetOwned(map->entries[index].first, key);
  return 1;
}

int cef_string_multimap_value(cef_string_multimap_t map, size_t index, cef_string_t* value) {
  if (map == nullptr || value == nullptr || index >= map->entries.size()) return 0;
  cef_impl::SetOwned(map->entries[index].second, value);
  return 1;
}

int cef_string_multimap_append(cef_string_multimap_t map, const cef_string_t* key,
                               const cef_string_t* value) {
  if (map == nullptr) return 0;
  map->entries.emplace_back(cef_impl::View(key), cef_impl::View(value));
  return 1;
}

void cef_string_multimap_clear(cef_string_multimap_t map) {
  if (map != nullptr) map->entries.clear();
}

void cef_string_multimap_free(cef_string_multimap_t map) { delete map; }

}  // extern "C"

namespace cef_impl {

cef_string_userfree_t NewUserFree(std::u16string_view text) {
  if (text.empty()) return nullptr;
  cef_string_userfree_t out = cef_string_userfree_utf16_alloc();
  cef_string_utf16_set(text.data(), text.size(), out, 1);
  return out;
}

void SetOwned(std::u16string_view text, cef_string_t* output) {
  cef_string_utf16_set(text.data(), text.size(), output, 1);
}

std::u16string FromUtf8(std::string_view text) {
  win32::TranscodeResult size = win32::Utf8ToUtf16(text.data(), text.size(), nullptr, false);
  std::u16string out(size.units, u'\0');
  win32::Utf8ToUtf16(text.data(), text.size(), out.data(), false);
  return out;
}

}  // namespace cef_impl
