/*
 * Tests the tools around a page: zoom, find, developer tools, context menus and the keyboard
 * handler. Each test acts through the browser host or sends GTK input to the page, then compares
 * what the client's handlers were told with what WebKit or GTK really shows. Handler reports
 * gather in the log and in UiHandlers, while widgets are looked at on the GUI thread only. Steps
 * within a test build on one another, since zoom level, find position and event counts carry over
 * from one to the next.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/cef/strings.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "tests/support/browser_fixture.h"
#include "tests/support/gui_keys.h"
#include "tests/support/gui_wait.h"
#include "tests/support/loopback_site.h"
#include "tests/support/page_input.h"
#include "tests/support/ui_handlers.h"

namespace webkit_test {
namespace {

using testing_support::LoopbackSite;

// Runs `use` on the GUI thread with the browser's web view.
template <typename Use>
void OnView(cef_browser_t* browser, Use use) {
  // The call has to finish before it returns: callers pass lambdas that write to their own locals
  // by reference.
  WithHost(browser, [&](cef_browser_host_t* host) {
    HWND window = reinterpret_cast<HWND>(host->get_window_handle(host));
    gui::CallOnGuiThread([&] {
      cef_webkit::BrowserView* view = cef_webkit::FindViewOfWindow(window);
      // Leaves only this inner function when there is no view. The test is marked as failed but
      // goes on, with the caller's variables at their starting values.
      ASSERT_NE(view, nullptr);
      use(view->web_view());
    });
  });
}

// The last title told is `title`.
auto TitleIs(std::u16string title) {
  // Only the newest title event is compared; older ones are passed over even if they match. With
  // no title event at all the answer is no.
  return [title](const std::vector<Event>& events) {
    for (auto e = events.rbegin(); e != events.rend(); ++e) {
      if (e->name == "title") return e->text == title;
    }
    return false;
  };
}

TEST_F(BrowserSide, ZoomLevelsRoundTripThroughWebKitsFactor) {
  LoopbackSite site({{"/page", 200, "<title>Page</title>text"}});
  TestClient client;
  LoadedBrowser loaded(client, site.Url("/page"));
  // Asks WebKit itself, so that the level the host reports is checked against what the page is
  // really shown at.
  auto factor = [&] {
    double shown = 0;
    OnView(loaded.browser(), [&](WebKitWebView* view) { shown = webkit_web_view_get_zoom_level(view); });
    return shown;
  };
  // One row gives an action and the state after it. Rows run in order on the same browser: zooming
  // in goes from 0 to 1, and zooming out from 2.5 goes to 2, the next whole level, not to 1.5.
  // Resetting is possible at each level other than the default 0.
  struct Step {
    const char* what;
    void (*act)(cef_browser_host_t*);
    double level;
    int can_in, can_out, can_reset;
  } steps[] = {
      {"at first", [](cef_browser_host_t*) {}, 0, 1, 1, 0},
      {"in", [](cef_browser_host_t* h) { h->zoom(h, CEF_ZOOM_COMMAND_IN); }, 1, 1, 1, 1},
      {"set 2.5", [](cef_browser_host_t* h) { h->set_zoom_level(h, 2.5); }, 2.5, 1, 1, 1},
      {"out", [](cef_browser_host_t* h) { h->zoom(h, CEF_ZOOM_COMMAND_OUT); }, 2, 1, 1, 1},
      {"set -3", [](cef_browser_host_t* h) { h->set_zoom_level(h, -3); }, -3, 1, 1, 1},
      {"reset", [](cef_browser_host_t* h) { h->zoom(h, CEF_ZOOM_COMMAND_RESET); }, 0, 1, 1, 0},
      // A level beyond the range is kept at its end, where zooming further is not possible.
      {"set 100", [](cef_browser_host_t* h) { h->set_zoom_level(h, 100); }, 8, 0, 1, 1},
      {"set -100", [](cef_browser_host_t* h) { h->set_zoom_level(h, -100); }, -7, 1, 0, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    WithHost(loaded.browser(), [&](cef_browser_host_t* host) {
      step.act(host);
      // The host must answer with the new level at once, in the same call that set it.
      EXPECT_DOUBLE_EQ(host->get_zoom_level(host), step.level);
      EXPECT_DOUBLE_EQ(host->get_default_zoom_level(host), 0.0);
      EXPECT_EQ(host->can_zoom(host, CEF_ZOOM_COMMAND_IN), step.can_in);
      EXPECT_EQ(host->can_zoom(host, CEF_ZOOM_COMMAND_OUT), step.can_out);
      EXPECT_EQ(host->can_zoom(host, CEF_ZOOM_COMMAND_RESET), step.can_reset);
    });
    // A level is a power of 1.2: level 2 gives 1.44, level -3 about 0.579, and the end of the
    // range at 8 about 4.3. WebKit's factor may follow a little later than the host's answer, so
    // it is polled, with a small tolerance for rounding.
    const double expected = std::pow(1.2, step.level);
    EXPECT_TRUE(testing_support::WaitUntil([&] { return std::abs(factor() - expected) < 1e-9; }))
        << "WebKit's factor " << factor() << ", expected " << expected;
  }
}

// Waits for the final report of find request `identifier`.
FindReport FinalFind(const UiHandlers& ui, int identifier) {
  // Interim reports of a running search are skipped. If no final report comes in time, the result
  // keeps its initial values, and the caller notices by the identifier or the count.
  FindReport found;
  testing_support::WaitUntil([&] {
    for (const FindReport& report : ui.Finds()) {
      if (report.identifier == identifier && report.final) found = report;
    }
    return found.identifier == identifier;
  });
  return found;
}

TEST_F(BrowserSide, FindCountsMatchesAndFollowsTheActiveOne) {
  LoopbackSite site({{"/fruit", 200,
                      "<title>Fruit</title><p>apple banana</p><p>apple cherry</p><p>Apple</p>"}});
  TestClient client;
  UiHandlers ui(client);
  LoadedBrowser loaded(client, site.Url("/fruit"));
  // Ignoring case, apple is found 3 times, as Apple counts too; with match_case it is 2. active is
  // the place of the current match counted from 1, and 0 when there is none. The rows depend on
  // each other, because find_next moves on from where the row before it stopped.
  struct Step {
    const char16_t* text;
    bool forward, match_case, find_next;
    int count, active;
  } steps[] = {
      {u"apple", true, false, false, 3, 1},
      {u"apple", true, false, true, 3, 2},
      {u"apple", true, false, true, 3, 3},
      {u"apple", true, false, true, 3, 1},   // round to the first again
      {u"apple", false, false, true, 3, 3},  // and back to the last
      {u"apple", false, false, true, 3, 2},
      {u"apple", true, true, false, 2, 1},   // match case: a new search
      {u"apple", false, false, false, 3, 3}, // a new search backwards starts at the last
      {u"durian", true, false, false, 0, 0},
      {u"durian", true, false, true, 0, 0},
  };
  // Each call to find is a request with a number of its own, starting at 1, also when it only
  // moves to the next match.
  int identifier = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(cef_impl::ToUtf8(step.text) + (step.find_next ? " next" : " new") +
                 (step.forward ? " forward" : " backward"));
    WithHost(loaded.browser(), [&](cef_browser_host_t* host) {
      const std::u16string text = step.text;
      cef_string_t arg = Text(text);
      host->find(host, &arg, step.forward, step.match_case, step.find_next);
    });
    const FindReport report = FinalFind(ui, ++identifier);
    EXPECT_EQ(report.identifier, identifier);
    EXPECT_EQ(report.count, step.count);
    EXPECT_EQ(report.active, step.active);
  }
  EXPECT_TRUE(client.log.First("find").on_gui_thread);

  // The active match is the selection; stopping with clear_selection drops it.
  auto selection_is = [&](std::u16string text) {
    loaded.RunScript(u"document.title = '[' + getSelection().toString() + ']'");
    return client.log.WaitUntil(TitleIs(u"[" + text + u"]"));
  };
  WithHost(loaded.browser(), [&](cef_browser_host_t* host) {
    const std::u16string text = u"cherry";
    cef_string_t arg = Text(text);
    host->find(host, &arg, 1, 0, 0);
  });
  // The ten steps above used the numbers 1 to 10, so this search is number 11.
  EXPECT_EQ(FinalFind(ui, ++identifier).count, 1);
  EXPECT_TRUE(selection_is(u"cherry"));
  WithHost(loaded.browser(), [](cef_browser_host_t* host) { host->stop_finding(host, 1); });
  EXPECT_TRUE(selection_is(u""));
}

TEST_F(BrowserSide, DeveloperToolsOpenInAWindowOfTheirOwnAndClose) {
  LoopbackSite site({{"/page", 200, "<title>Page</title>text"}});
  TestClient client;
  LoadedBrowser loaded(client, site.Url("/page"));
  // All three conditions are needed: the tools have a view, it is visible, and it is not attached
  // to the inspected page. The last one tells a window of its own from a pane inside the browser.
  auto inspector_shown = [&] {
    bool shown = false;
    OnView(loaded.browser(), [&](WebKitWebView* view) {
      WebKitWebInspector* inspector = webkit_web_view_get_inspector(view);
      WebKitWebViewBase* tools = webkit_web_inspector_get_web_view(inspector);
      shown = tools != nullptr && gtk_widget_get_visible(GTK_WIDGET(tools)) &&
              !webkit_web_inspector_is_attached(inspector);
    });
    return shown;
  };
  cef_browser_host_t* host = loaded.browser()->get_host(loaded.browser());
  EXPECT_EQ(host->has_dev_tools(host), 0);
  cef_window_info_t info{};
  cef_browser_settings_t settings{};
  // CEF settings structures carry their own size, which has to be filled in before they are
  // passed.
  settings.size = sizeof(settings);
  host->show_dev_tools(host, &info, client.client.Give(), &settings, nullptr);
  // The host's answer changes with the call itself, while the window appears later and is waited
  // for. Closing works the same way.
  EXPECT_EQ(host->has_dev_tools(host), 1);
  EXPECT_TRUE(testing_support::WaitUntil(inspector_shown));
  host->close_dev_tools(host);
  EXPECT_EQ(host->has_dev_tools(host), 0);
  EXPECT_TRUE(testing_support::WaitUntil([&] { return !inspector_shown(); }));
  cef_test::Release(host);
}

// A right click at (x, y) of the page.
void RightClick(cef_browser_t* browser, double x, double y) {
  // The 3 is the right button in GDK. Press and release happen at the same point, so it counts as
  // a click and not as a drag.
  SendToPage(browser, {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}, x, y, 3);
}

// The menu shown (a GtkMenu in a popup window), or nullptr. GUI thread.
GtkMenu* ShownMenu() {
  // GTK puts an open menu into a toplevel window of its own, so the menu is found by going through
  // all toplevels and looking at their child.
  GtkMenu* shown = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* link = windows; link != nullptr; link = link->next) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(link->data));
    if (child != nullptr && GTK_IS_MENU(child) && gtk_widget_get_visible(child))
      shown = GTK_MENU(child);
  }
  // Frees the list only; the windows in it still belong to GTK.
  g_list_free(windows);
  return shown;
}

std::vector<std::string> Labels(GtkMenu* menu) {
  std::vector<std::string> labels;
  GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
  for (GList* link = items; link != nullptr; link = link->next) {
    // Children without a label, such as separators, give an empty string, so that positions in the
    // result match those in the menu.
    const char* label = GTK_IS_MENU_ITEM(link->data)
                            ? gtk_menu_item_get_label(GTK_MENU_ITEM(link->data))
                            : nullptr;
    labels.push_back(label != nullptr ? label : "");
  }
  g_list_free(items);
  return labels;
}

// Accepts null, which is how the API may hand back an empty string. The text is copied before its
// owner frees it.
std::u16string Take(cef_string_userfree_t text) {
  std::u16string value = TextOf(text);
  if (text != nullptr) cef_string_userfree_utf16_free(text);
  return value;
}

TEST_F(BrowserSide, ContextMenusComeAsAModelTheProgramMayClearOrExtend) {
  LoopbackSite site({{"/page", 200,
                      "<title>Page</title><body style='margin:0'>"
                      "<a href='/target' title='Go there' style='display:block;height:50px'>"
                      "link</a><p style='height:300px'>text</p></body>"}});
  TestClient client;
  UiHandlers ui(client);
  LoadedBrowser loaded(client, site.Url("/page"));

  // As WebKit made it, with the C API's ids for WebKit's own items; a user item added shows.
  std::u16string page_url, link_url, title;
  // Starts at -1 so that the check for 0 or more fails when Reload is missing or the handler never
  // ran.
  int flags = 0, reload_index = -1;
  // Runs on each request for a menu and writes to locals of the test, which reads them only after
  // waiting for the before_menu event.
  ui.before_menu = [&](cef_context_menu_params_t* params, cef_menu_model_t* model) {
    flags = params->get_type_flags(params);
    page_url = Take(params->get_page_url(params));
    link_url = Take(params->get_link_url(params));
    title = Take(params->get_title_text(params));
    reload_index = model->get_index_of(model, MENU_ID_RELOAD);
    const std::u16string label = u"Custom &entry";
    cef_string_t arg = Text(label);
    model->add_separator(model);
    model->add_item(model, MENU_ID_USER_FIRST, &arg);
  };
  // The link ends at y = 50, so (20, 150) lies in the paragraph below it and the only flag is the
  // one for the page.
  RightClick(loaded.browser(), 20, 150);
  ASSERT_TRUE(client.log.WaitFor("before_menu"));
  EXPECT_GT(client.log.Last("before_menu").value, 0);
  EXPECT_GE(reload_index, 0) << "WebKit's Reload is MENU_ID_RELOAD";
  EXPECT_EQ(flags, CM_TYPEFLAG_PAGE);
  EXPECT_EQ(page_url, Wide(site.Url("/page")));
  std::vector<std::string> labels;
  // Menus may be looked at on the GUI thread only, so the condition is run there. The labels are
  // taken in the same pass, while the menu is sure to exist.
  ASSERT_TRUE(testing_support::WaitOnGui([&] {
    GtkMenu* menu = ShownMenu();
    if (menu != nullptr) labels = Labels(menu);
    return menu != nullptr;
  }));
  // The program marks the access key with &, GTK with _, so the label has to be translated. The
  // entry is last because it was added last.
  EXPECT_EQ(labels.back(), "Custom _entry");
  gui::CallOnGuiThread([] {
    GList* items = gtk_container_get_children(GTK_CONTAINER(ShownMenu()));
    // Activating an item from code does not close the menu, so it is closed explicitly afterwards,
    // in the same call to the GUI thread.
    gtk_menu_item_activate(GTK_MENU_ITEM(g_list_last(items)->data));
    g_list_free(items);
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(ShownMenu()));
  });
  ASSERT_TRUE(client.log.WaitFor("menu_command"));
  EXPECT_EQ(client.log.Last("menu_command").value, MENU_ID_USER_FIRST);
  EXPECT_TRUE(client.log.WaitFor("menu_dismissed"));

  // On a link, with the link's facts; cleared, no menu shows.
  ui.before_menu = [&](cef_context_menu_params_t* params, cef_menu_model_t* model) {
    flags = params->get_type_flags(params);
    link_url = Take(params->get_link_url(params));
    title = Take(params->get_title_text(params));
    EXPECT_EQ(model->clear(model), 1);
    EXPECT_EQ(model->get_count(model), 0u);
  };
  // Here (20, 20) is inside the link, which fills the top 50 pixels.
  RightClick(loaded.browser(), 20, 20);
  ASSERT_TRUE(client.log.WaitFor("before_menu", 2));
  EXPECT_EQ(flags, CM_TYPEFLAG_LINK);
  EXPECT_EQ(link_url, Wide(site.Url("/target")));
  EXPECT_EQ(title, u"Go there");
  bool shown = true;
  gui::CallOnGuiThread([&] { shown = ShownMenu() != nullptr; });
  EXPECT_FALSE(shown) << "a cleared menu is not shown";

  // Shown by the program: its answer runs WebKit's own command.
  ui.before_menu = nullptr;
  // Answering 1 says that the program shows the menu itself. It then owes an answer through cont,
  // given here at once with a command, and has to release the callback it was handed.
  ui.run_menu = [&](cef_run_context_menu_callback_t* callback) {
    callback->cont(callback, MENU_ID_RELOAD, EVENTFLAG_NONE);
    cef_test::Release(callback);
    return 1;
  };
  // Counted before the click, as the page has loaded already; only one load end more than this
  // proves that the reload ran.
  const std::size_t loads = client.log.Count("load_end");
  RightClick(loaded.browser(), 20, 150);
  ASSERT_TRUE(client.log.WaitFor("load_end", loads + 1)) << "Reload ran";
  EXPECT_EQ(client.log.Last("menu_command").value, MENU_ID_RELOAD);
  EXPECT_TRUE(client.log.WaitFor("menu_dismissed", 2));
  ui.run_menu = nullptr;
}

// The title shows which key reached the page, as the number in keyCode. For p the page also
// prevents the default action, which marks the key as used by the page.
constexpr char kKeyPage[] =
    "<title>Keys</title><body><script>"
    "document.onkeydown = e => { document.title = 'down ' + e.keyCode;"
    "  if (e.key === 'p') e.preventDefault(); };"
    "</script></body>";

TEST_F(BrowserSide, KeysReachTheKeyboardHandlerBeforeAndAfterThePage) {
  LoopbackSite site({{"/keys", 200, kKeyPage}});
  TestClient client;
  UiHandlers ui(client);
  LoadedBrowser loaded(client, site.Url("/keys"));
  GtkWidget* top = nullptr;
  OnView(loaded.browser(), [&](WebKitWebView* view) {
    // Keys are sent to the toplevel window, which passes them to the widget with the focus, so the
    // view has to have it first.
    gtk_widget_grab_focus(GTK_WIDGET(view));
    top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  });
  guint32 time = 1000;
  auto press = [&](guint keyval, guint modifiers) {
    // Each key gets a later time than the one before, as real input would.
    gui::CallOnGuiThread([&] { testing_support::SendKey(top, keyval, modifiers, time += 10); });
  };
  // Takes X before the page sees it and lets the others through.
  ui.pre_key_answer = [](const cef_key_event_t& key) { return key.windows_key_code == 'X' ? 1 : 0; };

  // Ctrl+F: RAWKEYDOWN then CHAR before the page, the same after it, as the page left it.
  press(GDK_KEY_f, GDK_CONTROL_MASK);
  // 70 is the code of F, the same number as 0x46 in the table below.
  ASSERT_TRUE(client.log.WaitUntil(TitleIs(u"down 70")));
  ASSERT_TRUE(client.log.WaitFor("key", 2)) << client.log.Describe();
  std::vector<KeyReport> keys;
  // The list is filtered because the release may fall between the reports of the press.
  for (const KeyReport& key : ui.Keys()) {
    if (key.event.type != KEYEVENT_KEYUP) keys.push_back(key);  // the release comes on its own
  }
  ASSERT_GE(keys.size(), 4u);
  // Ctrl+F gives the key code 0x46 and then the control character 0x06, which is 0x46 less 0x40.
  // The pair comes once before the page and once more after the page has left the key unused.
  const struct {
    bool pre;
    cef_key_event_type_t type;
    int code;
  } expected[] = {{true, KEYEVENT_RAWKEYDOWN, 0x46},
                  {true, KEYEVENT_CHAR, 0x06},
                  {false, KEYEVENT_RAWKEYDOWN, 0x46},
                  {false, KEYEVENT_CHAR, 0x06}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(keys[i].pre, expected[i].pre);
    EXPECT_EQ(keys[i].event.type, expected[i].type);
    EXPECT_EQ(keys[i].event.windows_key_code, expected[i].code);
    // Compared as a whole, so a stray extra modifier would fail too.
    EXPECT_EQ(keys[i].event.modifiers, static_cast<uint32_t>(EVENTFLAG_CONTROL_DOWN));
    EXPECT_EQ(keys[i].event.native_key_code, static_cast<int>(GDK_KEY_f));
  }
  EXPECT_TRUE(client.log.First("pre_key").on_gui_thread);
  // Only one report was filtered out above, the release. It stands at index 2, after the two
  // reports made before the page and ahead of the two after it.
  EXPECT_EQ(ui.Keys().size(), keys.size() + 1);
  EXPECT_EQ(ui.Keys()[2].event.type, KEYEVENT_KEYUP) << "the release, before the page";

  // A key the program takes before the page never reaches it; one the page takes does not come
  // back; Shift+A carries shift.
  press(GDK_KEY_x, 0);
  press(GDK_KEY_p, 0);
  ASSERT_TRUE(client.log.WaitUntil(TitleIs(u"down 80")));
  press(GDK_KEY_A, GDK_SHIFT_MASK);
  ASSERT_TRUE(client.log.WaitUntil(TitleIs(u"down 65")));
  // A is the last key sent. Once it has come back from the page, the reports of X and P would have
  // come as well, so their absence below means something.
  ASSERT_TRUE(client.log.WaitUntil([](const std::vector<Event>& events) {
    for (const Event& e : events) {
      if (e.name == "key" && e.value == 'A') return true;
    }
    return false;
  }));
  for (const Event& e : client.log.Named("title")) EXPECT_NE(e.text, u"down 88") << "X was taken";
  // Of the four keys pressed, F and A should come back after the page: X was taken before it and P
  // was used by it.
  std::vector<int> after_page;
  uint32_t shift_flags = 0;
  for (const KeyReport& key : ui.Keys()) {
    if (key.pre || key.event.type != KEYEVENT_RAWKEYDOWN) continue;
    after_page.push_back(key.event.windows_key_code);
    if (key.event.windows_key_code == 'A') shift_flags = key.event.modifiers;
  }
  EXPECT_EQ(after_page, (std::vector<int>{0x46, 'A'})) << "P was the page's";
  EXPECT_EQ(shift_flags, static_cast<uint32_t>(EVENTFLAG_SHIFT_DOWN));
  ui.pre_key_answer = nullptr;
}

}  // namespace
}  // namespace webkit_test
