// Context menus as the context menu handler sees them: WebKit's menu becomes the menu model of
// on_before_context_menu (its own items under the CEF command ids where there are ones), and
// what the program leaves in the model is the menu shown: nothing when it cleared it, the
// program's own menu when run_context_menu takes it. Every command chosen runs through
// on_context_menu_command first, then the built-in command or WebKit's own action. The menu's
// selection text, misspelled word and frame character set are not known to the browser side.
// GUI thread only, but for the run-menu callback.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/cef/include/cef_context_menu_handler.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/context_menu_params.h"
#include "platform/cef/webkit/menu_model.h"
#include "platform/cef/webkit/text.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/label_text.h"

namespace cef_webkit {
namespace {

// WebKit's items without a CEF command id are numbered from here by their action, custom ones
// from kCustomCommands on.
constexpr int kWebKitCommands = 30000;
constexpr int kCustomCommands = 31000;

struct StockCommand {
  WebKitContextMenuAction action;
  int command_id;
};

// Each of these ids has a row in kBuiltIns too, so choosing such an item runs the built-in command
// and never reaches WebKit's own action.
constexpr StockCommand kStockCommands[] = {
    {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, MENU_ID_BACK},
    {WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, MENU_ID_FORWARD},
    {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, MENU_ID_RELOAD},
    {WEBKIT_CONTEXT_MENU_ACTION_STOP, MENU_ID_STOPLOAD},
    {WEBKIT_CONTEXT_MENU_ACTION_CUT, MENU_ID_CUT},
    {WEBKIT_CONTEXT_MENU_ACTION_COPY, MENU_ID_COPY},
    {WEBKIT_CONTEXT_MENU_ACTION_PASTE, MENU_ID_PASTE},
    {WEBKIT_CONTEXT_MENU_ACTION_DELETE, MENU_ID_DELETE},
    {WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, MENU_ID_SELECT_ALL},
};

// The built-in commands the program may add to a menu itself.
struct BuiltIn {
  // Each row sets either a view function or an editing command and leaves the other null;
  // RunCommand tests both.
  int command_id;
  void (*run)(WebKitWebView*);
  const char* editing_command;
};

// Reload without cache, undo and redo have no row in kStockCommands, so WebKit's menu is never
// read as having them and they appear only when the program adds them.
constexpr BuiltIn kBuiltIns[] = {
    {MENU_ID_BACK, &webkit_web_view_go_back, nullptr},
    {MENU_ID_FORWARD, &webkit_web_view_go_forward, nullptr},
    {MENU_ID_RELOAD, &webkit_web_view_reload, nullptr},
    {MENU_ID_RELOAD_NOCACHE, &webkit_web_view_reload_bypass_cache, nullptr},
    {MENU_ID_STOPLOAD, &webkit_web_view_stop_loading, nullptr},
    {MENU_ID_UNDO, nullptr, WEBKIT_EDITING_COMMAND_UNDO},
    {MENU_ID_REDO, nullptr, WEBKIT_EDITING_COMMAND_REDO},
    {MENU_ID_CUT, nullptr, WEBKIT_EDITING_COMMAND_CUT},
    {MENU_ID_COPY, nullptr, WEBKIT_EDITING_COMMAND_COPY},
    {MENU_ID_PASTE, nullptr, WEBKIT_EDITING_COMMAND_PASTE},
    {MENU_ID_DELETE, nullptr, "Delete"},
    {MENU_ID_SELECT_ALL, nullptr, WEBKIT_EDITING_COMMAND_SELECT_ALL},
};

struct EditFlag {
  int command_id;
  cef_context_menu_edit_state_flags_t flag;
};

constexpr EditFlag kEditFlags[] = {
    {MENU_ID_CUT, CM_EDITFLAG_CAN_CUT},
    {MENU_ID_COPY, CM_EDITFLAG_CAN_COPY},
    {MENU_ID_PASTE, CM_EDITFLAG_CAN_PASTE},
    {MENU_ID_DELETE, CM_EDITFLAG_CAN_DELETE},
    {MENU_ID_SELECT_ALL, CM_EDITFLAG_CAN_SELECT_ALL},
};

// One menu from WebKit's asking to its end: what its items stand for. Goes on the GUI thread.
struct MenuRun {
  int browser = 0;
  // Empty while the menu is read, because the parameters are worked out from the finished model.
  cef_impl::Ref<cef_context_menu_params_t> params;
  // Holds a reference to each item, so its action can still be run after the item was removed from
  // WebKit's menu. Items with the same id share one entry, and the last one read stays.
  std::map<int, glib::Ref<WebKitContextMenuItem>> webkit_items;  // by command id
};

using SharedRun = std::shared_ptr<MenuRun>;

SharedRun NewRun(int browser) {
  // The program may drop the last reference to the run-menu callback on any thread, but WebKit's
  // items must be released on the GUI thread. The deletion is posted there, and done on the spot
  // only when posting fails.
  return SharedRun(new MenuRun{browser, {}, {}}, [](MenuRun* run) {
    if (gui::IsGuiThread() || !gui::PostToGuiThread([run] { delete run; })) delete run;
  });
}

// GTK's mnemonic "_Back" as a CEF label "&Back".
std::u16string LabelOf(const char* mnemonic) {
  const std::string_view text = mnemonic != nullptr ? mnemonic : "";
  std::string label;
  // A doubled underscore is a literal one, a single one marks the mnemonic, and a literal
  // ampersand is doubled so it is not taken for a mark: "Cut__A & _B" becomes "Cut_A && &B".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      label += "&&";
    } else if (text[i] != '_') {
      label += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '_') {
      label += '_';
      ++i;
    } else {
      label += '&';
    }
  }
  return Utf16(label.c_str());
}

std::u16string LabelOf(WebKitContextMenuItem* item) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkAction* action = webkit_context_menu_item_get_action(item);
  // The label is read through the item's GtkAction, a deprecated type, hence the macros around it.
  // An item without one gets an empty label.
  return LabelOf(action != nullptr ? gtk_action_get_label(action) : nullptr);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// Custom items all share one WebKit action, so they are told apart by a running count: the first
// two get 31000 and 31001. The count comes in by pointer because submenus go on with it, which
// keeps the ids unique across the whole menu.
int CommandOf(WebKitContextMenuItem* item, int* custom) {
  const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
  for (const StockCommand& row : kStockCommands) {
    if (row.action == action) return row.command_id;
  }
  if (action == WEBKIT_CONTEXT_MENU_ACTION_CUSTOM) return kCustomCommands + (*custom)++;
  return kWebKitCommands + static_cast<int>(action);
}

// WebKit's menu as model items, remembering WebKit's items by their command ids.
void ReadMenu(WebKitContextMenu* menu, MenuModel& model, MenuRun& run, int* custom) {
  for (GList* link = webkit_context_menu_get_items(menu); link != nullptr; link = link->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(link->data);
    MenuItem read;
    // Separators carry no command, so they are not remembered in the run.
    if (webkit_context_menu_item_is_separator(item)) {
      read.type = MENUITEMTYPE_SEPARATOR;
      model.items().push_back(std::move(read));
      continue;
    }
    read.command_id = CommandOf(item, custom);
    read.label = LabelOf(item);
    if (GAction* action = webkit_context_menu_item_get_gaction(item)) {
      read.enabled = g_action_get_enabled(action) != FALSE;
      // The state comes with a reference of its own, released below. Only a boolean state makes a
      // check item; an action with another kind of state stays a plain command.
      if (GVariant* state = g_action_get_state(action)) {
        if (g_variant_is_of_type(state, G_VARIANT_TYPE_BOOLEAN)) {
          read.type = MENUITEMTYPE_CHECK;
          read.checked = g_variant_get_boolean(state) != FALSE;
        }
        g_variant_unref(state);
      }
    }
    if (WebKitContextMenu* sub_menu = webkit_context_menu_item_get_submenu(item)) {
      read.type = MENUITEMTYPE_SUBMENU;
      auto* sub_model = new MenuModel(true);
      // The item owns the submodel from here on, which keeps the plain pointer valid for the
      // recursive call below.
      read.sub_menu = cef_impl::Ref<cef_menu_model_t>::Adopt(sub_model->Leak());
      ReadMenu(sub_menu, *sub_model, run, custom);
    }
    run.webkit_items[read.command_id] = glib::Ref<WebKitContextMenuItem>::Share(item);
    model.items().push_back(std::move(read));
  }
}

// Looks at the top level only, not into submenus, and leaves `enabled` untouched when nothing is
// found.
bool HasItem(const MenuModel& model, int command_id, bool* enabled) {
  for (const MenuItem& item : model.items()) {
    if (item.command_id == command_id) {
      *enabled = item.enabled;
      return true;
    }
  }
  return false;
}

// Must run after ReadMenu and before the program sees the model, since the media type and the edit
// flags are inferred from the items WebKit offered.
ContextMenuFacts FactsOf(BrowserView& view, GdkEvent* event, WebKitHitTestResult* hit,
                         const MenuModel& model, WebKitContextMenu* menu) {
  ContextMenuFacts facts;
  gdouble x = 0, y = 0;
  if (event != nullptr && gdk_event_get_coords(event, &x, &y)) {
    facts.x = static_cast<int>(x);
    facts.y = static_cast<int>(y);
  }
  const char* page = webkit_web_view_get_uri(view.web_view());
  facts.page_url = facts.frame_url = Utf16(page);
  int flags = CM_TYPEFLAG_NONE;
  if (webkit_hit_test_result_context_is_link(hit)) {
    flags |= CM_TYPEFLAG_LINK;
    facts.link_url = Utf16(webkit_hit_test_result_get_link_uri(hit));
    facts.title_text = Utf16(webkit_hit_test_result_get_link_title(hit));
  }
  // Tested before media, so a hit that is both counts as an image.
  if (webkit_hit_test_result_context_is_image(hit)) {
    flags |= CM_TYPEFLAG_MEDIA;
    facts.media_type = CM_MEDIATYPE_IMAGE;
    facts.has_image_contents = true;
    facts.source_url = Utf16(webkit_hit_test_result_get_image_uri(hit));
  } else if (webkit_hit_test_result_context_is_media(hit)) {
    flags |= CM_TYPEFLAG_MEDIA;
    bool enabled = false;
    // The hit test does not tell audio from video, but WebKit offers its download-audio item only
    // for audio. That action has no stock id, so it is looked up under its number from
    // kWebKitCommands.
    facts.media_type = HasItem(model, kWebKitCommands + WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK, &enabled)
                           ? CM_MEDIATYPE_AUDIO
                           : CM_MEDIATYPE_VIDEO;
    facts.source_url = Utf16(webkit_hit_test_result_get_media_uri(hit));
  }
  if (webkit_hit_test_result_context_is_selection(hit)) flags |= CM_TYPEFLAG_SELECTION;
  if (webkit_hit_test_result_context_is_editable(hit)) {
    flags |= CM_TYPEFLAG_EDITABLE;
    facts.editable = true;
  }
  // The page flag stands alone: it is set only when the hit was nothing more specific.
  if (flags == CM_TYPEFLAG_NONE) flags = CM_TYPEFLAG_PAGE;
  facts.type_flags = static_cast<cef_context_menu_type_flags_t>(flags);
  int edit = CM_EDITFLAG_NONE;
  for (const EditFlag& row : kEditFlags) {
    bool enabled = false;
    // Missing and disabled items count alike: with Cut greyed out, Copy enabled and no Paste item,
    // only the copy flag is set.
    if (HasItem(model, row.command_id, &enabled) && enabled) edit |= row.flag;
  }
  facts.edit_state_flags = static_cast<cef_context_menu_edit_state_flags_t>(edit);
  for (GList* link = webkit_context_menu_get_items(menu); link != nullptr; link = link->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(link->data);
    // Spelling guesses are read from WebKit's own menu, where the item's label is the suggested
    // word; the mnemonic marks are taken out to leave the bare word.
    if (webkit_context_menu_item_get_stock_action(item) == WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS) {
      std::u16string word = LabelOf(item);
      std::erase(word, u'&');
      facts.dictionary_suggestions.push_back(std::move(word));
    }
  }
  facts.spell_check_enabled =
      webkit_web_context_get_spell_checking_enabled(webkit_web_view_get_context(view.web_view()));
  return facts;
}

// A command chosen from a menu: the program's first, then the built-in one, then WebKit's own
// item's action (which WebKit carries out only while its menu shows).
void RunCommand(const MenuRun& run, int command_id, cef_event_flags_t flags) {
  // The run knows its browser by identifier only, since the browser may have closed between the
  // menu's opening and the choice.
  BrowserView* view = FindView(run.browser);
  if (view == nullptr) return;
  // A nonzero answer means the program has handled the command, so nothing else runs.
  if (Ask(view->client().get(), &cef_client_t::get_context_menu_handler,
          &cef_context_menu_handler_t::on_context_menu_command, 0, view->browser_arg(),
          view->frame_arg(), Give<cef_context_menu_params_t>{run.params.get()}, command_id,
          flags) != 0) {
    return;
  }
  for (const BuiltIn& row : kBuiltIns) {
    if (row.command_id != command_id) continue;
    if (row.run != nullptr) row.run(view->web_view());
    if (row.editing_command != nullptr) {
      webkit_web_view_execute_editing_command(view->web_view(), row.editing_command);
    }
    // A built-in id ends here even if WebKit's menu had an item under the same id.
    return;
  }
  auto found = run.webkit_items.find(command_id);
  if (found == run.webkit_items.end()) return;
  // An id the program made up is not among WebKit's items and was dropped above; an item without
  // an action does nothing either.
  if (GAction* action = webkit_context_menu_item_get_gaction(found->second.get())) {
    g_action_activate(action, nullptr);
  }
}

struct ChosenCommand {
  // Keeps the run, and so the parameters and WebKit's items, alive as long as the menu action it
  // belongs to. The run holds only the items read from WebKit, not the new ones, so there is no
  // cycle.
  SharedRun run;
  int command_id;
};

void Activated(GSimpleAction*, GVariant*, gpointer data) {
  auto* chosen = static_cast<ChosenCommand*>(data);
  RunCommand(*chosen->run, chosen->command_id, EVENTFLAG_NONE);
}

// Declared ahead because WriteMenu and ItemFor call each other for submenus.
WebKitContextMenuItem* ItemFor(const MenuItem& item, const SharedRun& run);

// The model's visible items as WebKit's menu.
void WriteMenu(WebKitContextMenu* menu, cef_menu_model_t* model, const SharedRun& run) {
  MenuModel* items = MenuModel::Ours(model);
  // A model that is not ours cannot be read, so its menu or submenu stays empty.
  if (items == nullptr) return;
  for (const MenuItem& item : items->items()) {
    if (!item.visible) continue;
    // The new item starts with a floating reference, which the menu takes over.
    webkit_context_menu_append(menu, ItemFor(item, run));
  }
}

WebKitContextMenuItem* ItemFor(const MenuItem& item, const SharedRun& run) {
  const std::string label = gui::MnemonicText(Utf8(item.label));
  if (item.type == MENUITEMTYPE_SEPARATOR) return webkit_context_menu_item_new_separator();
  if (item.type == MENUITEMTYPE_SUBMENU) {
    WebKitContextMenu* sub_menu = webkit_context_menu_new();
    WriteMenu(sub_menu, item.sub_menu.get(), run);
    return webkit_context_menu_item_new_with_submenu(label.c_str(), sub_menu);
  }
  // Counted across all menus, so two items never share an action name: "orvalt-menu-1", then
  // "orvalt-menu-2".
  static std::atomic<unsigned> next_action{1};
  const std::string name = "orvalt-menu-" + std::to_string(next_action++);
  // Radio items are given a boolean state like check items; nothing here ties the items of a group
  // together.
  const bool checkable = item.type == MENUITEMTYPE_CHECK || item.type == MENUITEMTYPE_RADIO;
  GSimpleAction* action =
      checkable ? g_simple_action_new_stateful(name.c_str(), nullptr,
                                               g_variant_new_boolean(item.checked))
                : g_simple_action_new(name.c_str(), nullptr);
  g_simple_action_set_enabled(action, item.enabled);
  // GLib calls the deleter when the handler is disconnected, at the latest when the action ends,
  // so the choice lives exactly as long as it can be activated.
  g_signal_connect_data(action, "activate", G_CALLBACK(&Activated),
                        new ChosenCommand{run, item.command_id},
                        [](gpointer data, GClosure*) { delete static_cast<ChosenCommand*>(data); },
                        GConnectFlags(0));
  WebKitContextMenuItem* shown =
      webkit_context_menu_item_new_from_gaction(G_ACTION(action), label.c_str(), nullptr);
  // The item holds its own reference to the action; giving ours up lets the action go with the
  // item.
  g_object_unref(action);
  return shown;
}

// Stays silent when the browser has closed meanwhile.
void TellDismissed(int browser) {
  if (BrowserView* view = FindView(browser)) {
    Tell(view->client().get(), &cef_client_t::get_context_menu_handler,
         &cef_context_menu_handler_t::on_context_menu_dismissed, view->browser_arg(),
         view->frame_arg());
  }
}

// The answer to a menu the program shows itself: a command, or none (also when it is released
// without an answer).
class RunMenuCallback
    : public cef_impl::CountedObject<cef_run_context_menu_callback_t, RunMenuCallback> {
 public:
  explicit RunMenuCallback(SharedRun run) : run_(std::move(run)) {
    table()->cont = &Cont;
    table()->cancel = &Cancel;
  }
  // Covers a program that took the menu but released the callback unanswered: it counts as a
  // cancel, so the dismissal is still reported. After an earlier answer or Settle this does
  // nothing.
  ~RunMenuCallback() override { Answer(-1, EVENTFLAG_NONE); }
  // run_context_menu left the menu to WebKit: nothing to answer.
  void Settle() { answered_ = true; }

 private:
  static void CEF_CALLBACK Cont(cef_run_context_menu_callback_t* t, int command_id,
                                cef_event_flags_t flags) {
    if (RunMenuCallback* self = Ours(t)) self->Answer(command_id, flags);
  }
  static void CEF_CALLBACK Cancel(cef_run_context_menu_callback_t* t) {
    if (RunMenuCallback* self = Ours(t)) self->Answer(-1, EVENTFLAG_NONE);
  }
  void Answer(int command_id, cef_event_flags_t flags) {
    // The exchange lets only the first answer through, whichever thread it comes from; later ones,
    // the destructor's included, are ignored.
    if (answered_.exchange(true)) return;
    // The run is captured, not the callback, which may be in its destructor right now. Posting
    // also brings an answer from any thread to the GUI thread.
    gui::PostToGuiThread([run = run_, command_id, flags] {
      // A negative id, as from a cancel, runs no command. The dismissal is told in either case,
      // and after the command.
      if (command_id >= 0) RunCommand(*run, command_id, flags);
      TellDismissed(run->browser);
    });
  }

  SharedRun run_;
  std::atomic<bool> answered_{false};
};

// TRUE: WebKit shows no menu.
gboolean ContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent* event,
                     WebKitHitTestResult* hit, gpointer data) {
  BrowserView& view = ViewOf(data);
  cef_impl::Ref<cef_client_t> client = view.client();
  // Without a handler, WebKit's menu is shown untouched.
  if (!HandlerOf(client.get(), &cef_client_t::get_context_menu_handler)) return FALSE;
  SharedRun run = NewRun(view.identifier());
  auto* read = new MenuModel();
  // This reference keeps `read` valid to the end of the function, whatever the program does with
  // its own.
  auto model = cef_impl::Ref<cef_menu_model_t>::Adopt(read->Leak());
  int custom = 0;
  ReadMenu(menu, *read, *run, &custom);
  // Made before the program gets the model, so its edits do not change the reported facts.
  run->params = cef_impl::Ref<cef_context_menu_params_t>::Adopt(
      (new ContextMenuParams(FactsOf(view, event, hit, *read, menu)))->Leak());
  Tell(client.get(), &cef_client_t::get_context_menu_handler,
       &cef_context_menu_handler_t::on_before_context_menu, view.browser_arg(), view.frame_arg(),
       Give<cef_context_menu_params_t>{run->params.get()}, Give<cef_menu_model_t>{model.get()});
  // A cleared model means no menu at all; run_context_menu is then not asked.
  if (read->items().empty()) return TRUE;
  auto* answer = new RunMenuCallback(run);
  // Our own reference keeps `answer` alive past the call below, even if the handler releases its
  // reference at once. If the program takes the menu but keeps no reference, the release on return
  // ends the callback, and that reports the dismissal.
  auto held = cef_impl::Ref<cef_run_context_menu_callback_t>::Adopt(answer->Leak());
  if (Ask(client.get(), &cef_client_t::get_context_menu_handler,
          &cef_context_menu_handler_t::run_context_menu, 0, view.browser_arg(), view.frame_arg(),
          Give<cef_context_menu_params_t>{run->params.get()}, Give<cef_menu_model_t>{model.get()},
          Give<cef_run_context_menu_callback_t>{held.get()}) != 0) {
    return TRUE;
  }
  // Must come before `held` goes, or the callback's destructor would report a dismissal while
  // WebKit's menu is just opening. A late answer from the program is ignored from here on.
  answer->Settle();
  // WebKit's items are replaced even if the program changed nothing, so that every choice passes
  // through RunCommand. The run's references keep the old items' actions usable.
  webkit_context_menu_remove_all(menu);
  WriteMenu(menu, model.get(), run);
  return FALSE;
}

// Serves the menus WebKit shows; for a menu the program shows itself, the run-menu callback
// reports the dismissal.
void ContextMenuDismissed(WebKitWebView*, gpointer data) { TellDismissed(ViewOf(data).identifier()); }

}  // namespace

void ConnectContextMenuEvents(BrowserView& view) {
  view.Connect("context-menu", G_CALLBACK(&ContextMenu));
  view.Connect("context-menu-dismissed", G_CALLBACK(&ContextMenuDismissed));
}

}  // namespace cef_webkit
