/*
 * Exercises MenuModel through its CEF function table, as a client would, passing the model as the
 * first argument of each call. Items are reached by command id or by index, and indexes shift as
 * items are inserted or removed. The calls that change the menu return 1 on success and 0 when the
 * item or position does not exist.
 */
#include "platform/cef/webkit/menu_model.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/cef_test_util.h"

namespace {

using cef_webkit::MenuModel;

// Holds the reference that Leak hands out and releases it at the end of the test, also when an
// ASSERT returns early.
struct Menu {
  cef_menu_model_t* model = (new MenuModel())->Leak();
  ~Menu() { cef_test::Release(model); }
  cef_menu_model_t* operator->() const { return model; }
};

// A separator has no label, which the table below expects to read as "<null>".
std::u16string Label(cef_menu_model_t* model, std::size_t index) {
  return cef_test::Take(model->get_label_at(model, index));
}

TEST(MenuModel, ItemsAreFoundByIdAndIndexAndClearRemovesEveryOne) {
  Menu menu;
  const std::u16string back = u"&Back", reload = u"&Reload", mine = u"Mine";
  cef_string_t back_arg = cef_test::S(back), reload_arg = cef_test::S(reload),
               mine_arg = cef_test::S(mine);
  EXPECT_EQ(menu->add_item(menu.model, MENU_ID_BACK, &back_arg), 1);
  EXPECT_EQ(menu->add_separator(menu.model), 1);
  EXPECT_EQ(menu->add_check_item(menu.model, MENU_ID_USER_FIRST, &mine_arg), 1);
  // Inserting at 1 moves the separator to 2 and the check item to 3, the order listed in the rows.
  EXPECT_EQ(menu->insert_item_at(menu.model, 1, MENU_ID_RELOAD, &reload_arg), 1);
  EXPECT_EQ(menu->insert_item_at(menu.model, 9, 7, &mine_arg), 0) << "past the end";
  ASSERT_EQ(menu->get_count(menu.model), 4u);

  struct Row {
    std::size_t index;
    int command_id;
    cef_menu_item_type_t type;
    const char16_t* label;
  } rows[] = {
      {0, MENU_ID_BACK, MENUITEMTYPE_COMMAND, u"&Back"},
      {1, MENU_ID_RELOAD, MENUITEMTYPE_COMMAND, u"&Reload"},
      {2, -1, MENUITEMTYPE_SEPARATOR, u"<null>"},
      {3, MENU_ID_USER_FIRST, MENUITEMTYPE_CHECK, u"Mine"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(menu->get_command_id_at(menu.model, row.index), row.command_id);
    EXPECT_EQ(menu->get_type_at(menu.model, row.index), row.type);
    EXPECT_EQ(Label(menu.model, row.index), row.label);
    // The separator reports -1 as its id, so it can be checked by index only.
    if (row.command_id != -1) {
      EXPECT_EQ(menu->get_index_of(menu.model, row.command_id), static_cast<int>(row.index));
      EXPECT_EQ(menu->get_type(menu.model, row.command_id), row.type);
    }
  }
  EXPECT_EQ(menu->get_index_of(menu.model, -1), -1) << "separators have no id to find";

  EXPECT_EQ(menu->set_checked(menu.model, MENU_ID_USER_FIRST, 1), 1);
  EXPECT_EQ(menu->is_checked_at(menu.model, 3), 1);
  EXPECT_EQ(menu->set_enabled_at(menu.model, 0, 0), 1);
  EXPECT_EQ(menu->is_enabled(menu.model, MENU_ID_BACK), 0);
  EXPECT_EQ(menu->set_visible(menu.model, 12345, 0), 0) << "no such item";
  EXPECT_EQ(menu->set_accelerator(menu.model, MENU_ID_RELOAD, 'R', 0, 1, 0), 1);
  // Starting values that no correct answer has: an output left unwritten would keep its 0 or -1
  // and fail a check.
  int key = 0, shift = -1, ctrl = -1, alt = -1;
  EXPECT_EQ(menu->get_accelerator_at(menu.model, 1, &key, &shift, &ctrl, &alt), 1);
  EXPECT_EQ(key, 'R');
  EXPECT_EQ(ctrl, 1);
  EXPECT_EQ(shift + alt, 0);
  EXPECT_EQ(menu->remove_accelerator(menu.model, MENU_ID_RELOAD), 1);
  EXPECT_EQ(menu->has_accelerator_at(menu.model, 1), 0);

  EXPECT_EQ(menu->remove(menu.model, MENU_ID_RELOAD), 1);
  // The id is gone after the first removal, so a second one finds nothing.
  EXPECT_EQ(menu->remove(menu.model, MENU_ID_RELOAD), 0);
  // Removing Reload moved the separator from index 2 to 1.
  EXPECT_EQ(menu->remove_at(menu.model, 1), 1);  // the separator
  EXPECT_EQ(menu->get_count(menu.model), 2u);
  EXPECT_EQ(menu->clear(menu.model), 1);
  EXPECT_EQ(menu->get_count(menu.model), 0u);
  EXPECT_EQ(menu->get_index_of(menu.model, MENU_ID_BACK), -1);
}

TEST(MenuModel, SubMenusAreHandedOutWithAReferenceAndColoursHaveADefault) {
  Menu menu;
  const std::u16string more = u"More";
  cef_string_t more_arg = cef_test::S(more);
  // The returned sub-menu comes with a reference for the test, besides the one the parent menu
  // keeps.
  cef_menu_model_t* sub = menu->add_sub_menu(menu.model, 40, &more_arg);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->is_sub_menu(sub), 1);
  EXPECT_EQ(menu->is_sub_menu(menu.model), 0);
  EXPECT_EQ(sub->add_item(sub, 41, &more_arg), 1);
  cef_menu_model_t* again = menu->get_sub_menu(menu.model, 40);
  ASSERT_EQ(again, sub) << "the same sub-menu";
  // The item was added through the first pointer, so a copy of the sub-menu would not show it.
  EXPECT_EQ(again->get_count(again), 1u);
  cef_test::Release(again);
  // The test holds only one reference by now, so a second one must be the parent's.
  EXPECT_EQ(cef_test::HasOneRef(sub), 0) << "the menu holds its own";
  cef_test::Release(sub);
  EXPECT_EQ(menu->get_sub_menu_at(menu.model, 5), nullptr);

  cef_color_t color = 0;
  // An id or index of -1 stands for the menu's default colour rather than an item; other values
  // must name an existing item, which is why 99 and -2 are refused below.
  EXPECT_EQ(menu->set_color(menu.model, -1, CEF_MENU_COLOR_TEXT, 0xFF112233u), 1);
  EXPECT_EQ(menu->get_color_at(menu.model, -1, CEF_MENU_COLOR_TEXT, &color), 1);
  EXPECT_EQ(color, 0xFF112233u);
  EXPECT_EQ(menu->set_color(menu.model, 40, CEF_MENU_COLOR_BACKGROUND, 0xFF000001u), 1);
  EXPECT_EQ(menu->get_color(menu.model, 40, CEF_MENU_COLOR_BACKGROUND, &color), 1);
  EXPECT_EQ(color, 0xFF000001u);
  EXPECT_EQ(menu->set_color(menu.model, 99, CEF_MENU_COLOR_TEXT, 1), 0) << "no such item";
  EXPECT_EQ(menu->set_color_at(menu.model, -2, CEF_MENU_COLOR_TEXT, 1), 0);
}

}  // namespace
