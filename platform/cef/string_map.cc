// CEF string multimaps.
#include <string>
#include <utility>
#include <vector>

#include "platform/cef/include/cef_string_map.h"
#include "platform/cef/strings.h"

// Pairs stay in the order they were appended, and repeated keys are kept. Lookup by key is a
// linear scan that compares code units exactly, so case matters.
struct _cef_string_multimap_t {
  std::vector<std::pair<std::u16string, std::u16string>> entries;
};

extern "C" {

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
    // Counts down over matching entries only. With a=1, b=2, a=3 and index 1 for key a, the first
    // match compares 1 and leaves 0, b is skipped, and the second match yields 3. An index beyond
    // the last match falls out of the loop and returns 0.
    if (value_index-- == 0) {
      cef_impl::SetOwned(v, value);
      return 1;
    }
  }
  return 0;
}

// The index runs over the whole map, not over distinct keys, so the same index given to
// cef_string_multimap_value yields the matching half of the pair.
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

// Does not look for an existing key, so appending one twice leaves two entries.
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
