// The browser side started once for a test program (from two threads at once, to show it starts
// once), with an application that asks for "disable-gpu" and registers a custom scheme, and the
// page module ORVALT_PAGE_MODULE names when the program defines it; and a browser in a region
// of a window that a window thread owns.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/cef/include/cef_api.h"
#include "platform/cef/strings.h"
#include "platform/cef/webkit/browser_side.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/windows.h"
#include "tests/support/test_client.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/window_thread.h"

namespace webkit_test {

inline constexpr char16_t kTestScheme[] = u"orvalt-test";

struct TestApp {
  struct ProcessHandler : cef_test::CountingFake<cef_browser_process_handler_t> {
    TestApp* owner = nullptr;
  };
  cef_test::CountingFake<cef_app_t> app;
  ProcessHandler process_handler;
  std::atomic<int> command_lines{0};
  std::atomic<int> contexts_initialized{0};
  std::atomic<bool> initialized_on_gui_thread{false};

  TestApp() {
    process_handler.owner = this;
    app.table.on_before_command_line_processing = [](cef_app_t* t, const cef_string_t*,
                                                     cef_command_line_t* line) {
      Of(t).command_lines++;
      const std::u16string name = u"disable-gpu";
      cef_string_t arg = cef_test::S(name);
      line->append_switch(line, &arg);
      cef_test::Release(line);
    };
    app.table.on_register_custom_schemes = [](cef_app_t*, cef_scheme_registrar_t* registrar) {
      const std::u16string name = kTestScheme;
      cef_string_t arg = cef_test::S(name);
      registrar->add_custom_scheme(registrar, &arg, CEF_SCHEME_OPTION_STANDARD);
    };
    app.table.get_browser_process_handler = [](cef_app_t* t) {
      cef_test::AddRef(&Of(t).process_handler.table);
      return &Of(t).process_handler.table;
    };
    process_handler.table.on_context_initialized = [](cef_browser_process_handler_t* t) {
      TestApp& self = *reinterpret_cast<ProcessHandler*>(t)->owner;
      self.contexts_initialized++;
      self.initialized_on_gui_thread = gui::IsGuiThread();
    };
  }
  static TestApp& Of(cef_app_t* t) { return *reinterpret_cast<TestApp*>(t); }
  cef_app_t* Give() {
    cef_test::AddRef(&app.table);
    return &app.table;
  }
};

// The settings the suite starts with.
inline cef_settings_t SuiteSettings() {
  cef_settings_t settings{};
  settings.size = sizeof(settings);
#ifdef ORVALT_PAGE_MODULE
  static const std::u16string module = cef_impl::FromUtf8(ORVALT_PAGE_MODULE);
  settings.browser_subprocess_path = cef_test::S(module);
#endif
  return settings;
}

class BrowserSide : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cef_webkit::InstallBrowserSide();
    test_app_ = new TestApp();
    cef_settings_t settings = SuiteSettings();
    std::atomic<int> answers{0};
    auto start = [&] { answers += cef_initialize(nullptr, &settings, test_app_->Give(), nullptr); };
    std::thread first(start), second(start);
    first.join();
    second.join();
    initialize_answers_ = answers;
  }
  static void TearDownTestSuite() { cef_shutdown(); }

  static inline TestApp* test_app_ = nullptr;
  static inline int initialize_answers_ = 0;
};

inline cef_string_t Text(const std::u16string& text) { return cef_test::S(text); }
inline std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A top-level window on a window thread with a browser over a region of it.
class RegionBrowser {
 public:
  static constexpr RECT kRegion{40, 60, 360, 260};

  RegionBrowser(testing_support::WindowThread& owner, TestClient& client, const std::string& url)
      : owner_(owner), client_(client) {
    owner_.Call([&] {
      LPCSTR name = testing_support::TestClass("OrvaltBrowserTop", &DefWindowProcA);
      top_ = CreateWindowExA(0, name, "Browser test", WS_VISIBLE, 0, 0, 640, 480, nullptr,
                             nullptr, nullptr, nullptr);
      cef_window_info_t info{};
      info.parent_window = reinterpret_cast<cef_window_handle_t>(top_);
      info.x = kRegion.left;
      info.y = kRegion.top;
      info.width = kRegion.right - kRegion.left;
      info.height = kRegion.bottom - kRegion.top;
      info.style = WS_CHILD | WS_VISIBLE;
      const std::u16string address = Wide(url);
      cef_string_t url_arg = Text(address);
      cef_browser_settings_t settings{};
      settings.size = sizeof(settings);
      created_ = cef_browser_host_create_browser(&info, client_.client.Give(), &url_arg, &settings,
                                                 nullptr, nullptr);
    });
  }

  HWND top() const { return top_; }
  int created() const { return created_; }
  // Destroys the window (and the browser with it) unless it went already.
  void DestroyTop() {
    owner_.Call([&] {
      if (IsWindow(top_)) DestroyWindow(top_);
    });
  }

 private:
  testing_support::WindowThread& owner_;
  TestClient& client_;
  HWND top_ = nullptr;
  int created_ = 0;
};

// A browser in a region of a window of its own window thread, loaded; its window is destroyed
// (and the browser with it) at the end.
class LoadedBrowser {
 public:
  LoadedBrowser(TestClient& client, const std::string& url)
      : client_(client), region_(owner_, client, url) {
    EXPECT_TRUE(client_.log.WaitUntil(&AnyLoadIsOver)) << client_.log.Describe();
    browser_ = client_.NewBrowserReference();
  }
  ~LoadedBrowser() {
    region_.DestroyTop();
    EXPECT_TRUE(client_.log.WaitFor("before_close"));
    if (browser_ != nullptr) cef_test::Release(browser_);
    owner_.Stop();
  }
  cef_browser_t* browser() const { return browser_; }
  RegionBrowser& region() { return region_; }

  // Runs `action` on the browser and waits until the loading it starts is over, or it failed
  // without loading.
  template <typename Action>
  void Settle(Action action) {
    const std::size_t before = client_.log.Events().size();
    action(browser_);
    EXPECT_TRUE(client_.log.WaitUntil([&](const std::vector<Event>& events) {
      bool loading = false, ended = false, failed = false;
      for (std::size_t i = before; i < events.size(); ++i) {
        if (events[i].name == "loading_state") {
          loading = events[i].value != 0;
          ended = !loading && LoadIsOver(events, before);
        }
        failed = failed || events[i].name == "load_error";
      }
      return ended || (failed && !loading);
    })) << client_.log.Describe();
  }
  // Loads `url` in the main frame and waits for it to settle.
  void Load(const std::string& url) {
    Settle([&](cef_browser_t* browser) {
      cef_frame_t* frame = browser->get_main_frame(browser);
      const std::u16string address = Wide(url);
      cef_string_t arg = Text(address);
      frame->load_url(frame, &arg);
      cef_test::Release(frame);
    });
  }
  void RunScript(const std::u16string& script) {
    cef_frame_t* frame = browser_->get_main_frame(browser_);
    cef_string_t code = Text(script);
    frame->execute_java_script(frame, &code, nullptr, 0);
    cef_test::Release(frame);
  }

 private:
  TestClient& client_;
  testing_support::WindowThread owner_;
  RegionBrowser region_;
  cef_browser_t* browser_ = nullptr;
};

// Runs `use` with a new reference to the browser's host, released after.
template <typename Use>
void WithHost(cef_browser_t* browser, Use use) {
  cef_browser_host_t* host = browser->get_host(browser);
  use(host);
  cef_test::Release(host);
}

}  // namespace webkit_test
