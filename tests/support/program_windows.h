// The program's windows in the test's process: the program's process objects with CEFGLOBAL
// initialised as the main routine does it (CEF itself starts with the first window), the INI
// file and the browser's cache in the test's folder, the demo site as the outside site. The
// browser engine's start can be made to fail. Helpers reach the windows' widgets and pages on
// the GUI thread, as the user's input and the screen do.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/outside_sites.h"
#include "app/process_globals.h"
#include "platform/cef/process_functions.h"
#include "platform/cef/webkit/browser_side.h"
#include "platform/gui/control_realizer.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/snapshot.h"
#include "platform/gui/window_realizer.h"
#include "platform/runtime/screen_input.h"
#include "tests/support/demo_site.h"
#include "tests/support/gui_wait.h"
#include "tests/support/procedure_thread.h"
#include "tests/support/program_process.h"
#include "tests/support/temp_folder.h"

namespace app_testing {

// While set, CEF's start-up fails, as when the browser engine cannot start.
inline std::atomic<bool>& EngineFails() {
  static std::atomic<bool> fails{false};
  return fails;
}

namespace detail {

inline cef_impl::ProcessFunctions& Engine() {
  static cef_impl::ProcessFunctions engine;
  return engine;
}

inline int InitializeUnlessFailing(const cef_main_args_t* args, const cef_settings_t* settings,
                                   cef_app_t* application) {
  if (!EngineFails()) return Engine().initialize(args, settings, application);
  if (application != nullptr) application->base.release(&application->base);
  return 0;
}

// The browser side, with CEF's start-up going through the switch above.
inline void InstallEngineOnce() {
  static const bool installed = [] {
    cef_webkit::InstallBrowserSide();
    Engine() = cef_impl::InstallProcessFunctions({});
    cef_impl::ProcessFunctions functions = Engine();
    functions.initialize = &InitializeUnlessFailing;
    cef_impl::InstallProcessFunctions(functions);
    return true;
  }();
  (void)installed;
}

}  // namespace detail

class ProgramWindowsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    detail::InstallEngineOnce();
    EngineFails() = false;
    site_ = testing_support::RunningDemoSite();
    orvalt::SetOutsideSites({site_.http, site_.https, site_.certificate});
    ASSERT_TRUE(orvalt::INIMgr().Init(Path("Orvalt.INI")));
    orvalt::CEFGLOBAL().Settings->SetCachePath(Path("cache"));
    orvalt::CEFGLOBAL().Settings->SetLogSeverity(99);
    ASSERT_EQ(orvalt::CEFGLOBAL().Init(), 1);
    processes_before_ = testing_support::ProgramProcess::Children();
  }
  void TearDown() override {
    orvalt::CEFGLOBAL().Kill();
    // The browser engine's processes end with it.
    if (!engine_keeps_processes_) {
      EXPECT_TRUE(testing_support::WaitUntil([&] {
        for (pid_t child : testing_support::ProgramProcess::Children()) {
          if (std::find(processes_before_.begin(), processes_before_.end(), child) ==
              processes_before_.end()) {
            return false;
          }
        }
        return true;
      })) << "processes left behind";
    }
    orvalt::INIMgr().Kill();
    EngineFails() = false;
    TempFolderTest::TearDown();
  }

  demo_site::SiteState site_;
  orvalt::ProcessGlobals globals_;
  // WebKit keeps the developer tools' processes, and starts them again for later pages, for the
  // rest of the test process once they were opened: no process count holds after that.
  static inline bool engine_keeps_processes_ = false;
  std::vector<pid_t> processes_before_;
};

// The web view of a window; GUI thread.
inline WebKitWebView* FindWebView(GtkWidget* widget) {
  if (widget == nullptr) return nullptr;
  if (WEBKIT_IS_WEB_VIEW(widget)) return WEBKIT_WEB_VIEW(widget);
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  WebKitWebView* found = nullptr;
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
    found = FindWebView(GTK_WIDGET(child->data));
  }
  g_list_free(children);
  return found;
}

inline WebKitWebView* WebViewOf(HWND window) {
  GtkWidget* widget = gui::WindowWidget(window);
  return FindWebView(widget != nullptr ? gtk_widget_get_toplevel(widget) : nullptr);
}

// What the window's page shows: its title and its address ("" without a page).
struct PageFacts {
  std::string title;
  std::string uri;
};
inline PageFacts Page(HWND window) {
  PageFacts facts;
  gui::CallOnGuiThread([&] {
    if (WebKitWebView* view = WebViewOf(window)) {
      const char* title = webkit_web_view_get_title(view);
      const char* uri = webkit_web_view_get_uri(view);
      facts = {title != nullptr ? title : "", uri != nullptr ? uri : ""};
    }
  });
  return facts;
}
inline bool WaitForTitle(HWND window, const std::string& title) {
  return testing_support::WaitUntil([&] { return Page(window).title == title; });
}

// Runs a script in the window's page, as the page's own script would run it.
inline void RunInPage(HWND window, const std::string& script) {
  gui::CallOnGuiThread([&] {
    if (WebKitWebView* view = WebViewOf(window)) {
      webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                          nullptr, nullptr);
    }
  });
}

// The text of the window's document (every node's, scripts and styles included); "" while
// none has loaded or when the page does not answer in time.
inline std::string PageText(HWND window) {
  auto text = std::make_shared<std::optional<std::string>>();
  gui::CallOnGuiThread([&] {
    WebKitWebView* view = WebViewOf(window);
    if (view == nullptr) return void(*text = "");
    webkit_web_view_evaluate_javascript(
        view, "document.documentElement ? document.documentElement.textContent : ''", -1, nullptr,
        nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::shared_ptr<std::optional<std::string>>> out(
              static_cast<std::shared_ptr<std::optional<std::string>>*>(data));
          g_autoptr(JSCValue) value =
              webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
          g_autofree char* chars = value != nullptr ? jsc_value_to_string(value) : nullptr;
          **out = chars != nullptr ? chars : "";
        },
        new std::shared_ptr(text));
  });
  testing_support::WaitOnGui([&] { return text->has_value(); });
  std::string shown;
  gui::CallOnGuiThread([&] { shown = text->value_or(""); });
  return shown;
}

// The user types `text` into an entry or a text box (replacing what it showed).
inline void Type(HWND window, int control, const std::string& text) {
  gui::CallOnGuiThread([&] {
    GtkWidget* widget = gui::ControlWidget(window, control);
    if (GTK_IS_ENTRY(widget)) {
      gtk_entry_set_text(GTK_ENTRY(widget), text.c_str());
    } else if (GTK_IS_TEXT_VIEW(widget)) {
      gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget)), text.c_str(), -1);
    }
  });
}
// The user types an address into the address box `control` and presses Enter, once the page
// before has settled (a late report of its address would write over what was typed); answers
// whether the page with `title` came.
inline bool GoTo(testing_support::ProcedureThread& thread, HWND window, int control,
                 const std::string& address, const std::string& title) {
  testing_support::WaitOnGui([&] {
    WebKitWebView* view = WebViewOf(window);
    return view != nullptr && !webkit_web_view_is_loading(view);
  });
  thread.Settle();
  Type(window, control, address);
  gui::CallOnGuiThread(
      [&] { g_signal_emit_by_name(gui::ControlWidget(window, control), "activate"); });
  return WaitForTitle(window, title);
}

// What an entry, a text box or a text shows now.
inline std::string Shown(HWND window, int control) {
  std::string text;
  gui::CallOnGuiThread([&] {
    GtkWidget* widget = gui::ControlWidget(window, control);
    if (GTK_IS_ENTRY(widget)) {
      text = gtk_entry_get_text(GTK_ENTRY(widget));
    } else if (GTK_IS_LABEL(widget)) {
      text = gtk_label_get_text(GTK_LABEL(widget));
    } else if (GTK_IS_TEXT_VIEW(widget)) {
      GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
      GtkTextIter start, end;
      gtk_text_buffer_get_bounds(buffer, &start, &end);
      gchar* all = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
      text = all;
      g_free(all);
    }
  });
  return text;
}
inline bool IsVisible(HWND window, int control) {
  bool visible = false;
  gui::CallOnGuiThread([&] {
    GtkWidget* widget = gui::ControlWidget(window, control);
    visible = widget != nullptr && gtk_widget_is_visible(widget);
  });
  return visible;
}

// Evidence to look at: the window as GTK draws it, in the tests' artefacts folder, once its
// page has loaded and had a moment to be painted.
inline void SaveScreenshot(HWND window, const std::string& name) {
  std::filesystem::create_directories(ORVALT_ARTEFACTS);
  testing_support::WaitOnGui([&] {
    WebKitWebView* view = WebViewOf(window);
    return view == nullptr || !webkit_web_view_is_loading(view);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  gui::Snapshot shot;
  testing_support::WaitUntil([&] { return !(shot = gui::CaptureWindow(window)).Empty(); });
  EXPECT_TRUE(shot.SavePng(std::string(ORVALT_ARTEFACTS) + "/" + name + ".png")) << name;
}

}  // namespace app_testing
