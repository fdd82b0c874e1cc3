/*
 * Builds a GTK widget for each control, reports what the user does to runtime::screen and applies
 * the program's changes to the widgets. Signal handlers receive a window handle and a control
 * number and look the control up each time they need its state. Reports of edits, toggles and rows
 * carry the generation the control last took from the program. Setters that could set off such a
 * report run inside WithoutUserHandlers, which relies on the connections that Watch records. A
 * window's controls are all built before its sheet pages are added.
 */
#include "platform/gui/control_widgets.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/gui/label_text.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/screen_input.h"
#include "platform/runtime/utf8_cut.h"
#include "platform/win32/window_geometry.h"

namespace gui {
namespace {

using runtime::ControlKind;
using What = runtime::ControlChange::What;

const ControlRef& Ref(gpointer data) { return *static_cast<ControlRef*>(data); }
// Null when the control is no longer shown, so callers test the result before using it.
ShownControl* Target(gpointer data) { return FindShownControl(Ref(data).window, Ref(data).number); }

std::string BufferText(GtkTextBuffer* buffer) {
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  // The returned string belongs to the caller, hence the copy and the g_free; FALSE leaves out
  // text hidden by tags.
  gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
  std::string copy = text;
  g_free(text);
  return copy;
}

// The generation sent along belongs to the last text taken from the program, so it tells which
// text the user was editing.
void OnEntryChanged(GtkEditable* editable, gpointer data) {
  if (ShownControl* c = Target(data)) {
    runtime::screen::Edited(Ref(data).window, c->number, gtk_entry_get_text(GTK_ENTRY(editable)),
                            c->generation);
  }
}

// Keeps the text within the control's maximum length in bytes, cutting on a character boundary.
void OnEntryInsert(GtkEditable* editable, gchar* text, gint length, gint* position, gpointer data) {
  ShownControl* c = Target(data);
  // A maximum of zero or less means no limit.
  if (c == nullptr || c->max_length <= 0) return;
  size_t have = std::strlen(gtk_entry_get_text(GTK_ENTRY(editable)));
  // GTK passes a negative length for text that ends at its NUL.
  size_t adding = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  // The test comes before the subtraction because size_t would wrap when the program has already
  // set a longer text. With a maximum of 10 and 8 bytes present, room is 2; inserting "aéb", which
  // is 4 bytes, then keeps only "a", because "é" needs bytes 2 and 3.
  size_t room =
      static_cast<size_t>(c->max_length) > have ? static_cast<size_t>(c->max_length) - have : 0;
  if (adding <= room) return;
  // Stopping the emission prevents the entry's own insertion of the whole text. The shortened text
  // goes in through a new emission, which enters this handler again and returns early because it
  // fits. That inner call also advances the caller's position.
  g_signal_stop_emission_by_name(editable, "insert-text");
  std::string_view fits = runtime::CutAtCharacter(std::string_view(text, adding), room);
  if (!fits.empty())
    gtk_editable_insert_text(editable, fits.data(), static_cast<gint>(fits.size()), position);
}

void OnEntryActivate(GtkEntry*, gpointer data) {
  runtime::screen::Activated(Ref(data).window, Ref(data).number);
}

void OnBufferChanged(GtkTextBuffer* buffer, gpointer data) {
  if (ShownControl* c = Target(data))
    runtime::screen::Edited(Ref(data).window, c->number, BufferText(buffer), c->generation);
}

void OnClicked(GtkButton*, gpointer data) {
  runtime::screen::Pressed(Ref(data).window, Ref(data).number);
}

void OnToggled(GtkToggleButton* button, gpointer data) {
  if (ShownControl* c = Target(data)) {
    runtime::screen::Toggled(Ref(data).window, c->number, gtk_toggle_button_get_active(button),
                             c->generation);
  }
}

int SelectedRow(GtkTreeSelection* selection) {
  GtkTreeModel* model = nullptr;
  GtkTreeIter iter;
  if (!gtk_tree_selection_get_selected(selection, &model, &iter)) return 0;
  GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
  // Path indices count from 0 and the runtime's rows from 1, so the third row gives 3 and 0 is
  // left to mean that nothing is selected.
  int row = gtk_tree_path_get_indices(path)[0] + 1;
  gtk_tree_path_free(path);
  return row;
}

void OnSelectionChanged(GtkTreeSelection* selection, gpointer data) {
  ShownControl* c = Target(data);
  int row = SelectedRow(selection);
  // A selection that became empty gives row 0 and is not reported. A row number means something
  // only for the set of rows it was counted in, which rows_generation identifies.
  if (c != nullptr && row > 0)
    runtime::screen::RowSelected(Ref(data).window, c->number, row, c->rows_generation);
}

void OnRowActivated(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, gpointer data) {
  if (ShownControl* c = Target(data)) {
    runtime::screen::RowChosen(Ref(data).window, c->number, gtk_tree_path_get_indices(path)[0] + 1,
                               c->rows_generation);
  }
}

// The sheet stays on its page: the window decides, and switches from the model if it allows.
void OnSwitchPage(GtkNotebook* notebook, GtkWidget*, guint page, gpointer data) {
  // GtkNotebook changes the page in the signal's default handler, which runs after this one, so
  // stopping the emission keeps the old page.
  g_signal_stop_emission_by_name(notebook, "switch-page");
  ShownControl* c = Target(data);
  // The page index is turned into the number of the tab's control, since tabs is kept in page
  // order.
  if (c != nullptr && page < c->tabs.size())
    runtime::screen::TabChanging(Ref(data).window, c->number, c->tabs[page]);
}

// Connects a handler and records it in user_handlers, so that WithoutUserHandlers can silence it
// while a setter runs. Signals that the setters here do not raise, such as "clicked" and
// "activate", are connected with ConnectControl alone.
void Watch(ShownControl& c, HWND window, gpointer instance, const char* signal, GCallback handler) {
  c.user_handlers.emplace_back(instance,
                               ConnectControl(instance, signal, handler, window, c.number));
}

RECT AreaOf(HWND handle) {
  RECT r{};
  GetClientRect(handle, &r);
  return r;
}

void SetIcon(GtkButton* button, HWND handle, const std::string& path) {
  RECT area = AreaOf(handle);
  // Leaves 8 pixels in the smaller direction but never goes below 8: an area of 40 by 24 gives 16,
  // and one of 10 by 10 gives 8 instead of 2.
  int size = std::max<int>(8, std::min(area.right, area.bottom) - 8);
  // Stays null for an empty path or a file that cannot be loaded; the button then loses its image.
  GdkPixbuf* pixbuf =
      path.empty() ? nullptr
                   : gdk_pixbuf_new_from_file_at_scale(path.c_str(), size, size, TRUE, nullptr);
  gtk_button_set_image(button, pixbuf != nullptr ? gtk_image_new_from_pixbuf(pixbuf) : nullptr);
  // Without this, GTK's settings may hide the image on a button that also has a label.
  gtk_button_set_always_show_image(button, TRUE);
  // The image holds its own reference to the pixbuf, so only the one from loading is dropped.
  if (pixbuf != nullptr) g_object_unref(pixbuf);
}

// Kinds that show no caption of their own ignore the call; a tab's caption is handled in
// ApplyControlChange.
void SetCaption(ShownControl& c, const std::string& caption) {
  switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::Check:
      gtk_button_set_label(GTK_BUTTON(c.widget), MnemonicText(caption).c_str());
      // Needed for the underscore in the label to mark the access key instead of being drawn.
      gtk_button_set_use_underline(GTK_BUTTON(c.widget), TRUE);
      break;
    case ControlKind::Prompt:
      gtk_label_set_text_with_mnemonic(GTK_LABEL(c.widget),
                                       MnemonicText(LabelLines(caption)).c_str());
      break;
    case ControlKind::Text:
      // Set as plain text, so an underscore is drawn as it is, unlike in a prompt.
      gtk_label_set_text(GTK_LABEL(c.widget), LabelLines(caption).c_str());
      break;
    default:
      break;
  }
}

// Applies text from the program with the user handlers silenced, so that it is neither reported
// back as an edit nor cut by OnEntryInsert.
void SetText(ShownControl& c, const std::string& text) {
  WithoutUserHandlers(c, [&] {
    switch (c.kind) {
      case ControlKind::Entry:
        if (text != gtk_entry_get_text(GTK_ENTRY(c.widget)))
          gtk_entry_set_text(GTK_ENTRY(c.widget), text.c_str());
        break;
      case ControlKind::TextBox: {
        GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(c.widget));
        // Replacing the content would lose the cursor's place and the selection, so an equal text
        // is left alone.
        if (text != BufferText(buffer))
          gtk_text_buffer_set_text(buffer, text.c_str(), static_cast<gint>(text.size()));
        break;
      }
      case ControlKind::Check:
        // Only "1" ticks the box; any other text, the empty one included, clears it.
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c.widget), text == "1");
        break;
      case ControlKind::Text:
      case ControlKind::Prompt:
        // This also turns off the access key that a prompt's caption may have set up, so
        // underscores in the text are drawn.
        gtk_label_set_text(GTK_LABEL(c.widget), LabelLines(text).c_str());
        break;
      default:
        break;
    }
  });
}

// Rows count from 1 here, so row 3 selects path index 2; zero or less clears the selection.
void SelectRow(ShownControl& c, int row) {
  WithoutUserHandlers(c, [&] {
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(c.widget));
    if (row <= 0) {
      gtk_tree_selection_unselect_all(selection);
      return;
    }
    GtkTreePath* path = gtk_tree_path_new_from_indices(row - 1, -1);
    gtk_tree_selection_select_path(selection, path);
    gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(c.widget), path, nullptr, FALSE, 0, 0);
    gtk_tree_path_free(path);
  });
}

void SetRows(ShownControl& c, const std::vector<std::vector<std::string>>& rows, int choice) {
  // Clearing the store can change the selection, which would otherwise be reported as the user's
  // choice.
  WithoutUserHandlers(c, [&] {
    GtkListStore* store = GTK_LIST_STORE(gtk_tree_view_get_model(GTK_TREE_VIEW(c.widget)));
    gint columns = gtk_tree_model_get_n_columns(GTK_TREE_MODEL(store));
    gtk_list_store_clear(store);
    for (const std::vector<std::string>& row : rows) {
      GtkTreeIter iter;
      gtk_list_store_append(store, &iter);
      // Rows need not match the columns: with 3 columns, a row of 2 cells leaves the third blank,
      // and the fourth cell of a longer row is dropped.
      for (gint column = 0; column < columns && column < static_cast<gint>(row.size()); ++column) {
        gtk_list_store_set(store, &iter, column, row[static_cast<size_t>(column)].c_str(), -1);
      }
    }
  });
  // The choice can be selected only now, when its row exists in the store.
  SelectRow(c, choice);
}

// Takes the number of the tab's control, not a page index: with tabs 7, 9 and 12, tab 9 shows page
// 1. A number the sheet does not have leaves the page as it is.
void SetPage(ShownControl& c, int tab) {
  auto page = std::find(c.tabs.begin(), c.tabs.end(), tab);
  if (page == c.tabs.end()) return;
  // OnSwitchPage stops each switch it sees, so with that handler active the page would not change
  // here either.
  WithoutUserHandlers(c, [&] {
    gtk_notebook_set_current_page(GTK_NOTEBOOK(c.widget), static_cast<gint>(page - c.tabs.begin()));
  });
}

GtkWidget* MakeList(const runtime::ControlView& view) {
  // A list without headings still gets one column, so its rows have somewhere to go.
  size_t columns = std::max<size_t>(view.headings.size(), 1);
  std::vector<GType> types(columns, G_TYPE_STRING);
  GtkListStore* store = gtk_list_store_newv(static_cast<gint>(columns), types.data());
  GtkWidget* tree = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
  // The tree view holds its own reference, so the store now lives as long as the view uses it.
  g_object_unref(store);
  gtk_tree_view_set_enable_search(GTK_TREE_VIEW(tree), FALSE);  // typed letters go to the window
  bool headings = false;
  for (size_t i = 0; i < columns; ++i) {
    GtkCellRenderer* renderer = gtk_cell_renderer_text_new();
    g_object_set(renderer, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    const char* heading = i < view.headings.size() ? view.headings[i].c_str() : "";
    // One heading that is not empty is enough to show the header row; if all are empty it stays
    // hidden.
    headings = headings || *heading != '\0';
    GtkTreeViewColumn* column = gtk_tree_view_column_new_with_attributes(
        heading, renderer, "text", static_cast<gint>(i), nullptr);
    gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
    // A missing or zero width sets nothing and leaves the sizing to GTK.
    if (i < view.column_widths.size() && view.column_widths[i] > 0) {
      gtk_tree_view_column_set_fixed_width(column, view.column_widths[i]);
    }
    gtk_tree_view_column_set_resizable(column, TRUE);
    gtk_tree_view_append_column(GTK_TREE_VIEW(tree), column);
  }
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree), headings);
  return tree;
}

// The scroller becomes the control's outer widget, which is embedded, disabled and given the tip,
// while c.widget stays the inner one that takes text, rows, font and focus.
GtkWidget* Scrolled(GtkWidget* inner) {
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(scrolled), inner);
  gtk_widget_show(inner);
  return scrolled;
}

// Makes the widget and connects the handlers of the user's changes.
void Make(ShownControl& c, const runtime::ControlView& view, HWND window) {
  switch (view.kind) {
    case ControlKind::Button:
      c.widget = c.outer = gtk_button_new();
      if (!view.icon_path.empty() || view.caption.empty()) {
        SetIcon(GTK_BUTTON(c.widget), view.handle, view.icon_path);
      }
      if (!view.caption.empty()) SetCaption(c, view.caption);
      ConnectControl(c.widget, "clicked", G_CALLBACK(OnClicked), window, c.number);
      break;
    case ControlKind::Check:
      c.widget = c.outer = gtk_check_button_new();
      SetCaption(c, view.caption);
      // Set before the handler is connected, so the initial state is not reported as the user's
      // click.
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c.widget), view.screen == "1");
      Watch(c, window, c.widget, "toggled", G_CALLBACK(OnToggled));
      break;
    case ControlKind::Entry:
      c.widget = c.outer = gtk_entry_new();
      // GTK's default width request could exceed the control's area; one character lets the entry
      // shrink to fit.
      gtk_entry_set_width_chars(GTK_ENTRY(c.widget), 1);
      // Goes in before the handlers are connected, so the initial text is neither reported nor cut
      // to the maximum length.
      gtk_entry_set_text(GTK_ENTRY(c.widget), view.screen.c_str());
      gtk_entry_set_visibility(GTK_ENTRY(c.widget), !view.masked);
      gtk_editable_set_editable(GTK_EDITABLE(c.widget), !view.read_only);
      Watch(c, window, c.widget, "changed", G_CALLBACK(OnEntryChanged));
      Watch(c, window, c.widget, "insert-text", G_CALLBACK(OnEntryInsert));
      ConnectControl(c.widget, "activate", G_CALLBACK(OnEntryActivate), window, c.number);
      break;
    case ControlKind::TextBox: {
      c.widget = gtk_text_view_new();
      gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(c.widget), GTK_WRAP_WORD_CHAR);
      gtk_text_view_set_editable(GTK_TEXT_VIEW(c.widget), !view.read_only);
      GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(c.widget));
      gtk_text_buffer_set_text(buffer, view.screen.c_str(), static_cast<gint>(view.screen.size()));
      Watch(c, window, buffer, "changed", G_CALLBACK(OnBufferChanged));
      c.outer = Scrolled(c.widget);
      break;
    }
    case ControlKind::Prompt:
    case ControlKind::Text:
      c.widget = c.outer = gtk_label_new(nullptr);
      gtk_label_set_xalign(GTK_LABEL(c.widget), 0);
      gtk_label_set_yalign(GTK_LABEL(c.widget), 0);
      // Above generation 0 the label shows its screen text; at 0 it shows the caption, which in a
      // prompt can carry an access key.
      if (view.generation > 0) {
        SetText(c, view.screen);
      } else {
        SetCaption(c, view.caption);
      }
      break;
    case ControlKind::List:
      c.widget = MakeList(view);
      Watch(c, window, gtk_tree_view_get_selection(GTK_TREE_VIEW(c.widget)), "changed",
            G_CALLBACK(OnSelectionChanged));
      ConnectControl(c.widget, "row-activated", G_CALLBACK(OnRowActivated), window, c.number);
      c.outer = Scrolled(c.widget);
      break;
    case ControlKind::Sheet:
      c.widget = c.outer = gtk_notebook_new();
      gtk_notebook_set_scrollable(GTK_NOTEBOOK(c.widget), TRUE);
      break;
    case ControlKind::Progress:
      c.widget = c.outer = gtk_progress_bar_new();
      // Progress is a percentage and GTK wants a fraction: 40 becomes 0.4.
      gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(c.widget), view.progress / 100.0);
      break;
    case ControlKind::Line: {
      RECT area = AreaOf(view.handle);
      // The longer side decides: 2 wide and 100 high gives a vertical line, while a square area
      // gives a horizontal one.
      c.widget = c.outer = gtk_separator_new(area.bottom > area.right ? GTK_ORIENTATION_VERTICAL
                                                                      : GTK_ORIENTATION_HORIZONTAL);
      break;
    }
    case ControlKind::Toolbar:
      c.widget = c.outer = gtk_toolbar_new();
      break;
    case ControlKind::Region:
    // Neither kind gets a widget here, so outer stays null and BuildControl stops early;
    // BuildSheetPages turns tabs into notebook pages.
    case ControlKind::Tab:
      break;
  }
}

}  // namespace

// Widgets with the same font share one style provider, found by its CSS text. Bold at size 9 with
// families A and B gives: * { font-family: "A", "B"; font-size: 9pt; font-weight: bold; }. The
// providers are kept for the life of the process, and the map has no lock, so calls must stay on
// the GUI thread.
void ApplyFont(GtkWidget* widget, const runtime::Font& font) {
  static auto* providers = new std::map<std::string, GtkCssProvider*>();
  std::string css = "* { font-family: ";
  bool first = true;
  for (const std::string& family : runtime::FontFamilies(font.name)) {
    css += (first ? "\"" : ", \"") + family + "\"";
    first = false;
  }
  css += "; font-size: " + std::to_string(font.size) +
         "pt; font-weight: " + (font.bold ? "bold" : "normal") + "; }";
  // The lookup inserts a null entry for a new text, and the reference lets the provider made below
  // fill it.
  GtkCssProvider*& provider = (*providers)[css];
  if (provider == nullptr) {
    provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  }
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void BuildControl(ShownWindow& window, const runtime::ControlView& view) {
  ShownControl& c = window.controls.emplace_back();
  // These fields are filled before Make, which connects handlers under c.number and calls setters
  // that switch on c.kind.
  c.number = view.number;
  c.parent = view.parent;
  c.kind = view.kind;
  c.handle = view.handle;
  c.generation = view.generation;
  c.rows_generation = view.rows_generation;
  c.max_length = view.max_length;
  Make(c, view, window.window);
  // A region or tab keeps its entry without a widget, so later changes can still find it by
  // number.
  if (c.outer == nullptr) return;
  // A provider added to a style context styles that widget and not its children, so the font goes
  // to the inner widget and not the scroller.
  ApplyFont(c.widget, view.font);
  if (!view.tip.empty()) gtk_widget_set_tooltip_text(c.outer, view.tip.c_str());
  gtk_widget_set_sensitive(c.outer, !view.disabled);
  if (view.kind == ControlKind::List) SetRows(c, view.rows, view.choice);
  gtk_widget_show_all(c.outer);
  EmbedWidget(view.handle, c.outer);
}

void BuildSheetPages(ShownWindow& window, const runtime::WindowView& view) {
  for (ShownControl& sheet : window.controls) {
    if (sheet.kind != ControlKind::Sheet) continue;
    int current = 0;
    // Pages are appended in the order of view.controls and tabs grows along with them, so page i
    // always belongs to tabs[i].
    for (const runtime::ControlView& tab : view.controls) {
      if (tab.kind == ControlKind::Tab && tab.parent == sheet.number) {
        GtkWidget* label = gtk_label_new_with_mnemonic(MnemonicText(tab.caption).c_str());
        GtkWidget* page = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        // A notebook refuses to switch to a page whose child is hidden, so the page is shown
        // before SetPage needs it.
        gtk_widget_show(page);
        gtk_notebook_append_page(GTK_NOTEBOOK(sheet.widget), page, label);
        sheet.tabs.push_back(tab.number);
      }
      // The sheet's own view is in the same list, and its choice is the number of the tab to show.
      if (tab.number == sheet.number) current = tab.choice;
    }
    SetPage(sheet, current);
    // Connected last because appending the first page already raises "switch-page", which
    // OnSwitchPage would stop and report as the user's wish.
    Watch(sheet, window.window, sheet.widget, "switch-page", G_CALLBACK(OnSwitchPage));
  }
}

void ApplyControlChange(ShownWindow& window, ShownControl& c,
                        const runtime::ControlChange& change) {
  switch (change.what) {
    case What::Text:
      // Stored with the new text, so that the user's later edits are reported against it.
      c.generation = change.generation;
      SetText(c, change.text);
      break;
    case What::Caption:
      // A tab has no widget of its own; its caption is the label of the page at the tab's position
      // in the sheet that lists its number.
      if (c.kind == ControlKind::Tab) {
        for (ShownControl& sheet : window.controls) {
          auto page = std::find(sheet.tabs.begin(), sheet.tabs.end(), c.number);
          if (page == sheet.tabs.end()) continue;
          GtkWidget* child = gtk_notebook_get_nth_page(
              GTK_NOTEBOOK(sheet.widget), static_cast<gint>(page - sheet.tabs.begin()));
          gtk_notebook_set_tab_label(
              GTK_NOTEBOOK(sheet.widget), child,
              gtk_label_new_with_mnemonic(MnemonicText(change.text).c_str()));
        }
      } else {
        SetCaption(c, change.text);
      }
      break;
    case What::ReadOnly:
      // Zero makes the text editable again and any other number makes it read-only; Disable reads
      // its number the same way.
      if (c.kind == ControlKind::Entry)
        gtk_editable_set_editable(GTK_EDITABLE(c.widget), change.number == 0);
      if (c.kind == ControlKind::TextBox)
        gtk_text_view_set_editable(GTK_TEXT_VIEW(c.widget), change.number == 0);
      break;
    case What::Disable:
      if (c.outer != nullptr) gtk_widget_set_sensitive(c.outer, change.number == 0);
      break;
    case What::Tip:
      // A null text removes the tip.
      if (c.outer != nullptr)
        gtk_widget_set_tooltip_text(c.outer, change.text.empty() ? nullptr : change.text.c_str());
      break;
    case What::Icon:
      if (c.kind == ControlKind::Button) SetIcon(GTK_BUTTON(c.widget), c.handle, change.text);
      break;
    case What::Rows:
      // Updated together with the rows, so a row number reported later refers to this set.
      c.rows_generation = change.generation;
      SetRows(c, change.rows, change.number);
      break;
    case What::Choice:
      // The number is a row counted from 1 for a list, but the number of a tab's control for a
      // sheet.
      if (c.kind == ControlKind::List) SelectRow(c, change.number);
      if (c.kind == ControlKind::Sheet) SetPage(c, change.number);
      break;
    case What::Progress:
      if (c.kind == ControlKind::Progress)
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(c.widget), change.number / 100.0);
      break;
    case What::Focus:
      // Focus goes to the inner widget, which takes the keys, and not to a scroller around it.
      if (c.widget != nullptr) gtk_widget_grab_focus(c.widget);
      break;
    default:
      break;
  }
}

}  // namespace gui
