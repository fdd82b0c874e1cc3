// The menu model a context menu hands to the program: its items (commands, check and radio
// items, separators, sub-menus) with their labels, groups and states, which the program may
// change before the menu is shown. Accelerators, colours and fonts are kept and answered but not
// shown (WebKit's menus have none). Used by one thread at a time; only the counts are atomic.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cef/include/cef_menu_model.h"
#include "platform/cef/ref_counted.h"

namespace cef_webkit {

struct MenuAccelerator {
  int key_code = 0;
  bool shift = false, ctrl = false, alt = false;
};

struct MenuItem {
  int command_id = -1;  // -1 for a separator
  cef_menu_item_type_t type = MENUITEMTYPE_COMMAND;
  std::u16string label;
  int group_id = -1;
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  std::optional<MenuAccelerator> accelerator;
  std::map<cef_menu_color_type_t, cef_color_t> colors;
  std::u16string font_list;
  cef_impl::Ref<cef_menu_model_t> sub_menu;  // for MENUITEMTYPE_SUBMENU
};

class MenuModel : public cef_impl::CountedObject<cef_menu_model_t, MenuModel> {
 public:
  explicit MenuModel(bool is_sub_menu = false);

  std::vector<MenuItem>& items() { return items_; }
  const std::vector<MenuItem>& items() const { return items_; }
  // The index of the item with `command_id`; -1 when there is none.
  int IndexOf(int command_id) const;
  // Adds an item at `index` (the end for an index past it); false for an index beyond the end.
  bool Insert(std::size_t index, MenuItem item);

 private:
  friend struct MenuModelEntries;
  bool is_sub_menu_;
  std::map<cef_menu_color_type_t, cef_color_t> default_colors_;
  std::u16string default_font_list_;
  std::vector<MenuItem> items_;
};

}  // namespace cef_webkit
