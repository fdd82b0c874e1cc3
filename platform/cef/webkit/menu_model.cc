/*
 * Implements the C API's menu model on top of a list of MenuItem values. A C call enters through a
 * function in MenuModelEntries, which turns the table pointer back into a MenuModel, finds the
 * item by index and reads or changes it. Calls that work on an item by command id first turn the
 * id into an index and then use the by-index function. New items go in through MenuModel::Insert,
 * and a call that finds no model or item changes nothing and returns 0, null or a value for
 * "none".
 */
#include "platform/cef/webkit/menu_model.h"

#include <utility>

#include "platform/cef/strings.h"

namespace cef_webkit {

// The functions behind the table's members. They are static and take the model as first argument
// because the table holds plain C function pointers.
struct MenuModelEntries {
  using Model = cef_menu_model_t;

  // The result may be null, and the functions below check for that before they use the model.
  static MenuModel* Self(Model* t) { return MenuModel::Ours(t); }
  // Null for an index past the end. The pointer goes into items_, so it must not be kept across a
  // call that inserts or removes items.
  static MenuItem* At(Model* t, std::size_t index) {
    MenuModel* self = Self(t);
    return self != nullptr && index < self->items_.size() ? &self->items_[index] : nullptr;
  }
  // The index of `command_id` as an index argument: past every item when there is none.
  static std::size_t Index(Model* t, int command_id) {
    MenuModel* self = Self(t);
    const int index = self != nullptr ? self->IndexOf(command_id) : -1;
    // The value for a missing id is the same as kEnd, which Insert takes as "append", so it may
    // only be handed to functions that look an item up: At finds nothing there and they fail.
    return index >= 0 ? static_cast<std::size_t>(index) : static_cast<std::size_t>(-1);
  }
  static std::u16string Text(const cef_string_t* text) { return std::u16string(cef_impl::View(text)); }

  // Builds an item and inserts it; the add and insert functions for plain items differ only in the
  // index, type and group they pass. Returns 0 when the index is past the end.
  static int Add(Model* t, std::size_t index, cef_menu_item_type_t type, int command_id,
                 const cef_string_t* label, int group_id = -1) {
    MenuModel* self = Self(t);
    if (self == nullptr) return 0;
    MenuItem item;
    item.type = type;
    // Separators carry -1 whatever the caller passed, and IndexOf refuses -1, so no call by
    // command id reaches one.
    item.command_id = type == MENUITEMTYPE_SEPARATOR ? -1 : command_id;
    item.label = Text(label);
    item.group_id = group_id;
    return self->Insert(index, std::move(item)) ? 1 : 0;
  }
  // The new sub-menu ends up with two owners: the item keeps one reference and the caller gets one
  // of its own to release. The caller can then fill the sub-menu after it is already in place.
  static Model* AddSubMenu(Model* t, std::size_t index, int command_id, const cef_string_t* label) {
    MenuModel* self = Self(t);
    if (self == nullptr) return nullptr;
    MenuItem item;
    item.type = MENUITEMTYPE_SUBMENU;
    item.command_id = command_id;
    item.label = Text(label);
    item.sub_menu = cef_impl::Ref<Model>::Adopt((new MenuModel(true))->Leak());
    // Taken before the move, which leaves item.sub_menu without the pointer.
    Model* sub_menu = item.sub_menu.get();
    // On failure the item is destroyed with Insert's argument and takes its reference to the
    // sub-menu with it.
    if (!self->Insert(index, std::move(item))) return nullptr;
    return cef_impl::Ref<Model>::Share(sub_menu).Release();
  }
  // Insert reads this as the current end of the list, so an insert function given the same index
  // appends too.
  static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);

  static int CEF_CALLBACK is_sub_menu(Model* t) { return Self(t) != nullptr && Self(t)->is_sub_menu_; }
  static int CEF_CALLBACK clear(Model* t) {
    if (Self(t) == nullptr) return 0;
    // Only the items go; the default colours and font list stay.
    Self(t)->items_.clear();
    return 1;
  }
  static size_t CEF_CALLBACK get_count(Model* t) { return Self(t) != nullptr ? Self(t)->items_.size() : 0; }
  static int CEF_CALLBACK add_separator(Model* t) { return Add(t, kEnd, MENUITEMTYPE_SEPARATOR, -1, nullptr); }
  static int CEF_CALLBACK add_item(Model* t, int command_id, const cef_string_t* label) {
    return Add(t, kEnd, MENUITEMTYPE_COMMAND, command_id, label);
  }
  static int CEF_CALLBACK add_check_item(Model* t, int command_id, const cef_string_t* label) {
    return Add(t, kEnd, MENUITEMTYPE_CHECK, command_id, label);
  }
  static int CEF_CALLBACK add_radio_item(Model* t, int command_id, const cef_string_t* label,
                                         int group_id) {
    return Add(t, kEnd, MENUITEMTYPE_RADIO, command_id, label, group_id);
  }
  static Model* CEF_CALLBACK add_sub_menu(Model* t, int command_id, const cef_string_t* label) {
    return AddSubMenu(t, kEnd, command_id, label);
  }
  static int CEF_CALLBACK insert_separator_at(Model* t, size_t index) {
    return Add(t, index, MENUITEMTYPE_SEPARATOR, -1, nullptr);
  }
  static int CEF_CALLBACK insert_item_at(Model* t, size_t index, int command_id,
                                         const cef_string_t* label) {
    return Add(t, index, MENUITEMTYPE_COMMAND, command_id, label);
  }
  static int CEF_CALLBACK insert_check_item_at(Model* t, size_t index, int command_id,
                                               const cef_string_t* label) {
    return Add(t, index, MENUITEMTYPE_CHECK, command_id, label);
  }
  static int CEF_CALLBACK insert_radio_item_at(Model* t, size_t index, int command_id,
                                               const cef_string_t* label, int group_id) {
    return Add(t, index, MENUITEMTYPE_RADIO, command_id, label, group_id);
  }
  static Model* CEF_CALLBACK insert_sub_menu_at(Model* t, size_t index, int command_id,
                                                const cef_string_t* label) {
    return AddSubMenu(t, index, command_id, label);
  }
  // Items behind the removed one move down: after remove_at(1) on three items, the last one has
  // index 1.
  static int CEF_CALLBACK remove_at(Model* t, size_t index) {
    if (At(t, index) == nullptr) return 0;
    auto& items = Self(t)->items_;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return 1;
  }
  // With a repeated command id only the first item goes, because IndexOf stops at the first match.
  static int CEF_CALLBACK remove(Model* t, int command_id) { return remove_at(t, Index(t, command_id)); }
  static int CEF_CALLBACK get_index_of(Model* t, int command_id) {
    return Self(t) != nullptr ? Self(t)->IndexOf(command_id) : -1;
  }
  // A result of -1 can mean a separator as well as no item; get_type_at tells the two apart.
  static int CEF_CALLBACK get_command_id_at(Model* t, size_t index) {
    MenuItem* item = At(t, index);
    return item != nullptr ? item->command_id : -1;
  }
  static int CEF_CALLBACK set_command_id_at(Model* t, size_t index, int command_id) {
    MenuItem* item = At(t, index);
    // A separator has to keep -1, or calls by command id would start to find it.
    if (item == nullptr || item->type == MENUITEMTYPE_SEPARATOR) return 0;
    item->command_id = command_id;
    return 1;
  }
  // The caller gets a new string and has to free it; null is returned when there is no such item.
  static cef_string_userfree_t CEF_CALLBACK get_label_at(Model* t, size_t index) {
    MenuItem* item = At(t, index);
    return item != nullptr ? cef_impl::NewUserFree(item->label) : nullptr;
  }
  static cef_string_userfree_t CEF_CALLBACK get_label(Model* t, int command_id) {
    return get_label_at(t, Index(t, command_id));
  }
  static int CEF_CALLBACK set_label_at(Model* t, size_t index, const cef_string_t* label) {
    MenuItem* item = At(t, index);
    if (item == nullptr) return 0;
    item->label = Text(label);
    return 1;
  }
  static int CEF_CALLBACK set_label(Model* t, int command_id, const cef_string_t* label) {
    return set_label_at(t, Index(t, command_id), label);
  }
  static cef_menu_item_type_t CEF_CALLBACK get_type_at(Model* t, size_t index) {
    MenuItem* item = At(t, index);
    return item != nullptr ? item->type : MENUITEMTYPE_NONE;
  }
  static cef_menu_item_type_t CEF_CALLBACK get_type(Model* t, int command_id) {
    return get_type_at(t, Index(t, command_id));
  }
  // Items added without a group also have -1, so this value alone does not show that the item is
  // missing.
  static int CEF_CALLBACK get_group_id_at(Model* t, size_t index) {
    MenuItem* item = At(t, index);
    return item != nullptr ? item->group_id : -1;
  }
  static int CEF_CALLBACK get_group_id(Model* t, int command_id) {
    return get_group_id_at(t, Index(t, command_id));
  }
  static int CEF_CALLBACK set_group_id_at(Model* t, size_t index, int group_id) {
    MenuItem* item = At(t, index);
    if (item == nullptr) return 0;
    item->group_id = group_id;
    return 1;
  }
  static int CEF_CALLBACK set_group_id(Model* t, int command_id, int group_id) {
    return set_group_id_at(t, Index(t, command_id), group_id);
  }
  // The caller receives its own reference to the sub-menu, apart from the one the item keeps, and
  // has to release it.
  static Model* CEF_CALLBACK get_sub_menu_at(Model* t, size_t index) {
    MenuItem* item = At(t, index);
    return item != nullptr ? item->sub_menu.NewReference() : nullptr;
  }
  static Model* CEF_CALLBACK get_sub_menu(Model* t, int command_id) {
    return get_sub_menu_at(t, Index(t, command_id));
  }

  // A flag of an item, read and set by index or by command id.
  template <bool MenuItem::*Flag>
  struct FlagEntries {
    // Flag is a template argument, so Visible, Enabled and Checked each have their own plain
    // functions whose addresses fit in the table.
    static int CEF_CALLBACK is_at(Model* t, size_t index) {
      MenuItem* item = At(t, index);
      return item != nullptr && item->*Flag ? 1 : 0;
    }
    static int CEF_CALLBACK is(Model* t, int command_id) { return is_at(t, Index(t, command_id)); }
    static int CEF_CALLBACK set_at(Model* t, size_t index, int value) {
      MenuItem* item = At(t, index);
      if (item == nullptr) return 0;
      // Stored as a bool, so a value of 2 reads back as 1.
      item->*Flag = value != 0;
      return 1;
    }
    static int CEF_CALLBACK set(Model* t, int command_id, int value) {
      return set_at(t, Index(t, command_id), value);
    }
  };
  using Visible = FlagEntries<&MenuItem::visible>;
  using Enabled = FlagEntries<&MenuItem::enabled>;
  using Checked = FlagEntries<&MenuItem::checked>;

  static int CEF_CALLBACK has_accelerator_at(Model* t, size_t index) {
    MenuItem* item = At(t, index);
    return item != nullptr && item->accelerator ? 1 : 0;
  }
  static int CEF_CALLBACK has_accelerator(Model* t, int command_id) {
    return has_accelerator_at(t, Index(t, command_id));
  }
  static int CEF_CALLBACK set_accelerator_at(Model* t, size_t index, int key_code,
                                             int shift_pressed, int ctrl_pressed, int alt_pressed) {
    MenuItem* item = At(t, index);
    if (item == nullptr) return 0;
    // Replaces an earlier accelerator as a whole; a modifier passed as 0 is not kept from before.
    item->accelerator =
        MenuAccelerator{key_code, shift_pressed != 0, ctrl_pressed != 0, alt_pressed != 0};
    return 1;
  }
  static int CEF_CALLBACK set_accelerator(Model* t, int command_id, int key_code,
                                          int shift_pressed, int ctrl_pressed, int alt_pressed) {
    return set_accelerator_at(t, Index(t, command_id), key_code, shift_pressed, ctrl_pressed,
                              alt_pressed);
  }
  static int CEF_CALLBACK remove_accelerator_at(Model* t, size_t index) {
    MenuItem* item = At(t, index);
    // Returns 0 as well when the item exists but has no accelerator to remove.
    if (item == nullptr || !item->accelerator) return 0;
    item->accelerator.reset();
    return 1;
  }
  static int CEF_CALLBACK remove_accelerator(Model* t, int command_id) {
    return remove_accelerator_at(t, Index(t, command_id));
  }
  static int CEF_CALLBACK get_accelerator_at(Model* t, size_t index, int* key_code,
                                             int* shift_pressed, int* ctrl_pressed,
                                             int* alt_pressed) {
    MenuItem* item = At(t, index);
    if (item == nullptr || !item->accelerator) return 0;
    const MenuAccelerator& a = *item->accelerator;
    // The caller may pass null for parts it does not want. When 0 was returned above, none of them
    // has been written.
    if (key_code != nullptr) *key_code = a.key_code;
    if (shift_pressed != nullptr) *shift_pressed = a.shift;
    if (ctrl_pressed != nullptr) *ctrl_pressed = a.ctrl;
    if (alt_pressed != nullptr) *alt_pressed = a.alt;
    return 1;
  }
  static int CEF_CALLBACK get_accelerator(Model* t, int command_id, int* key_code,
                                          int* shift_pressed, int* ctrl_pressed, int* alt_pressed) {
    return get_accelerator_at(t, Index(t, command_id), key_code, shift_pressed, ctrl_pressed,
                              alt_pressed);
  }

  // Colours and fonts of an item, or with index -1 the menu's defaults.
  static std::map<cef_menu_color_type_t, cef_color_t>* ColorsAt(Model* t, int index) {
    // The index is signed here, unlike in the functions above, because -1 stands for the menu's
    // defaults; lower values find nothing.
    if (index == -1) return Self(t) != nullptr ? &Self(t)->default_colors_ : nullptr;
    MenuItem* item = index >= 0 ? At(t, static_cast<std::size_t>(index)) : nullptr;
    return item != nullptr ? &item->colors : nullptr;
  }
  // The index of `command_id`, -1 for the defaults (command id -1), -2 when there is none.
  static int IndexOrDefault(Model* t, int command_id) {
    if (command_id == -1) return -1;
    const int index = Self(t) != nullptr ? Self(t)->IndexOf(command_id) : -1;
    // IndexOf answers -1 for a missing id, which here would mean the defaults, so a missing id
    // becomes -2.
    return index >= 0 ? index : -2;
  }
  static int CEF_CALLBACK set_color_at(Model* t, int index, cef_menu_color_type_t color_type,
                                       cef_color_t color) {
    auto* colors = ColorsAt(t, index);
    if (colors == nullptr) return 0;
    (*colors)[color_type] = color;
    return 1;
  }
  static int CEF_CALLBACK set_color(Model* t, int command_id, cef_menu_color_type_t color_type,
                                    cef_color_t color) {
    const int index = IndexOrDefault(t, command_id);
    // Lets -1 through to the defaults and stops -2: with no item of id 50, a call for 50 returns
    // 0, while one for -1 changes the menu's defaults.
    return index >= -1 ? set_color_at(t, index, color_type, color) : 0;
  }
  static int CEF_CALLBACK get_color_at(Model* t, int index, cef_menu_color_type_t color_type,
                                       cef_color_t* color) {
    auto* colors = ColorsAt(t, index);
    if (colors == nullptr || color == nullptr) return 0;
    // A type that was not set gives colour 0 and still counts as success; the menu's defaults are
    // not consulted for an item.
    auto found = colors->find(color_type);
    *color = found != colors->end() ? found->second : 0;
    return 1;
  }
  static int CEF_CALLBACK get_color(Model* t, int command_id, cef_menu_color_type_t color_type,
                                    cef_color_t* color) {
    const int index = IndexOrDefault(t, command_id);
    return index >= -1 ? get_color_at(t, index, color_type, color) : 0;
  }
  // Index -1 sets the menu's default font list, 0 and up an item's own, and lower values fail.
  static int CEF_CALLBACK set_font_list_at(Model* t, int index, const cef_string_t* font_list) {
    if (index == -1) {
      if (Self(t) == nullptr) return 0;
      Self(t)->default_font_list_ = Text(font_list);
      return 1;
    }
    MenuItem* item = index >= 0 ? At(t, static_cast<std::size_t>(index)) : nullptr;
    if (item == nullptr) return 0;
    item->font_list = Text(font_list);
    return 1;
  }
  static int CEF_CALLBACK set_font_list(Model* t, int command_id, const cef_string_t* font_list) {
    const int index = IndexOrDefault(t, command_id);
    return index >= -1 ? set_font_list_at(t, index, font_list) : 0;
  }

  // Points the table's members at the functions above. A function added there can be called
  // through the table only once it has a line here too.
  static void Fill(Model& table) {
    table.is_sub_menu = &is_sub_menu;
    table.clear = &clear;
    table.get_count = &get_count;
    table.add_separator = &add_separator;
    table.add_item = &add_item;
    table.add_check_item = &add_check_item;
    table.add_radio_item = &add_radio_item;
    table.add_sub_menu = &add_sub_menu;
    table.insert_separator_at = &insert_separator_at;
    table.insert_item_at = &insert_item_at;
    table.insert_check_item_at = &insert_check_item_at;
    table.insert_radio_item_at = &insert_radio_item_at;
    table.insert_sub_menu_at = &insert_sub_menu_at;
    table.remove = &remove;
    table.remove_at = &remove_at;
    table.get_index_of = &get_index_of;
    table.get_command_id_at = &get_command_id_at;
    table.set_command_id_at = &set_command_id_at;
    table.get_label = &get_label;
    table.get_label_at = &get_label_at;
    table.set_label = &set_label;
    table.set_label_at = &set_label_at;
    table.get_type = &get_type;
    table.get_type_at = &get_type_at;
    table.get_group_id = &get_group_id;
    table.get_group_id_at = &get_group_id_at;
    table.set_group_id = &set_group_id;
    table.set_group_id_at = &set_group_id_at;
    table.get_sub_menu = &get_sub_menu;
    table.get_sub_menu_at = &get_sub_menu_at;
    table.is_visible = &Visible::is;
    table.is_visible_at = &Visible::is_at;
    table.set_visible = &Visible::set;
    table.set_visible_at = &Visible::set_at;
    table.is_enabled = &Enabled::is;
    table.is_enabled_at = &Enabled::is_at;
    table.set_enabled = &Enabled::set;
    table.set_enabled_at = &Enabled::set_at;
    table.is_checked = &Checked::is;
    table.is_checked_at = &Checked::is_at;
    table.set_checked = &Checked::set;
    table.set_checked_at = &Checked::set_at;
    table.has_accelerator = &has_accelerator;
    table.has_accelerator_at = &has_accelerator_at;
    table.set_accelerator = &set_accelerator;
    table.set_accelerator_at = &set_accelerator_at;
    table.remove_accelerator = &remove_accelerator;
    table.remove_accelerator_at = &remove_accelerator_at;
    table.get_accelerator = &get_accelerator;
    table.get_accelerator_at = &get_accelerator_at;
    table.set_color = &set_color;
    table.set_color_at = &set_color_at;
    table.get_color = &get_color;
    table.get_color_at = &get_color_at;
    table.set_font_list = &set_font_list;
    table.set_font_list_at = &set_font_list_at;
  }
};

// Fills the table as the object is built, so a pointer to it can be given out right after, as
// AddSubMenu does.
MenuModel::MenuModel(bool is_sub_menu) : is_sub_menu_(is_sub_menu) {
  MenuModelEntries::Fill(*table());
}

// Searches this menu's own items from the front and does not go into sub-menus. With ids 10, -1,
// 20 the id 20 gives 2, and an unknown id gives -1.
int MenuModel::IndexOf(int command_id) const {
  if (command_id == -1) return -1;  // separators are not found by id
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].command_id == command_id) return static_cast<int>(i);
  }
  return -1;
}

// Takes an index from 0 to the item count. With three items, index 3 appends, 4 fails, and -1 as
// size_t turns into 3 before the range check, which it would otherwise fail.
bool MenuModel::Insert(std::size_t index, MenuItem item) {
  if (index == static_cast<std::size_t>(-1)) index = items_.size();
  if (index > items_.size()) return false;
  // Items from this position on move up by one, so indexes a caller holds for them go stale.
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  return true;
}

}  // namespace cef_webkit
