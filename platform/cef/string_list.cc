// CEF string lists.
#include <string>
#include <vector>

#include "platform/cef/include/cef_string_list.h"
#include "platform/cef/strings.h"

struct _cef_string_list_t {
  std::vector<std::u16string> items;
};

extern "C" {

cef_string_list_t cef_string_list_alloc(void) { return new _cef_string_list_t; }

size_t cef_string_list_size(cef_string_list_t list) {
  return list != nullptr ? list->items.size() : 0;
}

// The index is checked before anything is written, so a result of 0 leaves the output as it was.
// On success SetOwned first clears the record, which must therefore be zeroed or hold a valid
// string.
int cef_string_list_value(cef_string_list_t list, size_t index, cef_string_t* value) {
  if (list == nullptr || value == nullptr || index >= list->items.size()) return 0;
  cef_impl::SetOwned(list->items[index], value);
  return 1;
}

// A NULL value still adds an item, an empty one, so the size grows by one.
void cef_string_list_append(cef_string_list_t list, const cef_string_t* value) {
  if (list != nullptr) list->items.emplace_back(cef_impl::View(value));
}

void cef_string_list_clear(cef_string_list_t list) {
  if (list != nullptr) list->items.clear();
}

void cef_string_list_free(cef_string_list_t list) { delete list; }

// Copies the strings too; the result is independent of the source and needs its own free.
cef_string_list_t cef_string_list_copy(cef_string_list_t list) {
  return list != nullptr ? new _cef_string_list_t(*list) : nullptr;
}

}  // extern "C"
