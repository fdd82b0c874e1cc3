// A context menu's model: its items by command id or by index (from 0), their labels, kinds,
// groups, states, accelerators, colours and fonts, and sub-menus.
#pragma once

#include <stddef.h>

#include "platform/cef/include/cef_table.h"
#include "platform/cef/include/cef_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// The kind of an item, as get_type and get_type_at answer it. Only the first enumerator has a
// written value and the rest count up from it: command 1, check 2, radio 3, separator 4, sub-menu
// 5. A new kind therefore belongs at the end. Put in the middle, it would renumber the ones after
// it, and callers compiled against the old numbers would misread them.
typedef enum {
  // Zero stands for no kind, so a zero-filled variable of this type does not pass for a real item.
  MENUITEMTYPE_NONE = 0,
  MENUITEMTYPE_COMMAND,
  MENUITEMTYPE_CHECK,
  MENUITEMTYPE_RADIO,
  // The calls that make a separator take no command id, so code that means one particular
  // separator works with its index.
  MENUITEMTYPE_SEPARATOR,
  MENUITEMTYPE_SUBMENU,
} cef_menu_item_type_t;

// Which part of an item a colour applies to, given as color_type to the colour members. The values
// run in pairs, the plain state on an even number and its hovered state on the next: text 0 and 1,
// accelerator text 2 and 3, background 4 and 5. Adding 1 to a plain value thus gives its hovered
// partner, which holds only while the order stays as it is.
typedef enum {
  CEF_MENU_COLOR_TEXT = 0,
  CEF_MENU_COLOR_TEXT_HOVERED,
  CEF_MENU_COLOR_TEXT_ACCELERATOR,
  CEF_MENU_COLOR_TEXT_ACCELERATOR_HOVERED,
  CEF_MENU_COLOR_BACKGROUND,
  CEF_MENU_COLOR_BACKGROUND_HOVERED,
} cef_menu_color_type_t;

// Most operations come twice, by command id and, with the suffix _at, by index. An index goes
// stale when the menu changes: with A, B, C at 0, 1, 2, insert_item_at(1) moves B to 2 and C to 3,
// while their ids stay. Indexes are mostly size_t, so get_count() - 1 on an empty menu wraps to a
// huge number. The colour and font _at members take int, which lets -1 through; a failed lookup's
// -1 passed to set_color_at would change the menu's default. Keep comments here in the block form,
// because a line comment would swallow the rest of the spliced macro.
#define CEF_MENU_MODEL_MEMBERS(M, T)                                                       \
  M(T, int, is_sub_menu)                                                                   \
  /* Removes every item; answers 1. */                                                     \
  M(T, int, clear)                                                                         \
  M(T, size_t, get_count)                                                                  \
  M(T, int, add_separator)                                                                 \
  M(T, int, add_item, int command_id, const cef_string_t* label)                           \
  M(T, int, add_check_item, int command_id, const cef_string_t* label)                     \
  M(T, int, add_radio_item, int command_id, const cef_string_t* label, int group_id)       \
  M(T, struct T*, add_sub_menu, int command_id, const cef_string_t* label)                 \
  M(T, int, insert_separator_at, size_t index)                                             \
  M(T, int, insert_item_at, size_t index, int command_id, const cef_string_t* label)       \
  M(T, int, insert_check_item_at, size_t index, int command_id, const cef_string_t* label) \
  M(T, int, insert_radio_item_at, size_t index, int command_id, const cef_string_t* label, \
    int group_id)                                                                          \
  M(T, struct T*, insert_sub_menu_at, size_t index, int command_id,                        \
    const cef_string_t* label)                                                             \
  M(T, int, remove, int command_id)                                                        \
  M(T, int, remove_at, size_t index)                                                       \
  M(T, int, get_index_of, int command_id)                                                  \
  M(T, int, get_command_id_at, size_t index)                                               \
  M(T, int, set_command_id_at, size_t index, int command_id)                               \
  M(T, cef_string_userfree_t, get_label, int command_id)                                   \
  M(T, cef_string_userfree_t, get_label_at, size_t index)                                  \
  M(T, int, set_label, int command_id, const cef_string_t* label)                          \
  M(T, int, set_label_at, size_t index, const cef_string_t* label)                         \
  M(T, cef_menu_item_type_t, get_type, int command_id)                                     \
  M(T, cef_menu_item_type_t, get_type_at, size_t index)                                    \
  M(T, int, get_group_id, int command_id)                                                  \
  M(T, int, get_group_id_at, size_t index)                                                 \
  M(T, int, set_group_id, int command_id, int group_id)                                    \
  M(T, int, set_group_id_at, size_t index, int group_id)                                   \
  M(T, struct T*, get_sub_menu, int command_id)                                            \
  M(T, struct T*, get_sub_menu_at, size_t index)                                           \
  M(T, int, is_visible, int command_id)                                                    \
  M(T, int, is_visible_at, size_t index)                                                   \
  M(T, int, set_visible, int command_id, int visible)                                      \
  M(T, int, set_visible_at, size_t index, int visible)                                     \
  M(T, int, is_enabled, int command_id)                                                    \
  M(T, int, is_enabled_at, size_t index)                                                   \
  M(T, int, set_enabled, int command_id, int enabled)                                      \
  M(T, int, set_enabled_at, size_t index, int enabled)                                     \
  M(T, int, is_checked, int command_id)                                                    \
  M(T, int, is_checked_at, size_t index)                                                   \
  M(T, int, set_checked, int command_id, int checked)                                      \
  M(T, int, set_checked_at, size_t index, int checked)                                     \
  M(T, int, has_accelerator, int command_id)                                               \
  M(T, int, has_accelerator_at, size_t index)                                              \
  M(T, int, set_accelerator, int command_id, int key_code, int shift_pressed,              \
    int ctrl_pressed, int alt_pressed)                                                     \
  M(T, int, set_accelerator_at, size_t index, int key_code, int shift_pressed,             \
    int ctrl_pressed, int alt_pressed)                                                     \
  M(T, int, remove_accelerator, int command_id)                                            \
  M(T, int, remove_accelerator_at, size_t index)                                           \
  M(T, int, get_accelerator, int command_id, int* key_code, int* shift_pressed,            \
    int* ctrl_pressed, int* alt_pressed)                                                   \
  M(T, int, get_accelerator_at, size_t index, int* key_code, int* shift_pressed,           \
    int* ctrl_pressed, int* alt_pressed)                                                   \
  /* Colours: command id or index -1 sets the menu's default. */                           \
  M(T, int, set_color, int command_id, cef_menu_color_type_t color_type, cef_color_t color) \
  M(T, int, set_color_at, int index, cef_menu_color_type_t color_type, cef_color_t color)  \
  M(T, int, get_color, int command_id, cef_menu_color_type_t color_type, cef_color_t* color) \
  M(T, int, get_color_at, int index, cef_menu_color_type_t color_type, cef_color_t* color) \
  M(T, int, set_font_list, int command_id, const cef_string_t* font_list)                  \
  M(T, int, set_font_list_at, int index, const cef_string_t* font_list)
// Builds the type from the list above. The first name is the struct tag and the second the
// typedef. Members that hand out a sub-menu are declared as struct T*, so T has to be the tag for
// a sub-menu to be the same type as its parent, usable with the same members at any depth. Entries
// are expanded in the order written, so moving one changes its place in the result.
CEF_TABLE(_cef_menu_model_t, cef_menu_model_t, CEF_MENU_MODEL_MEMBERS)

#ifdef __cplusplus
}
#endif
