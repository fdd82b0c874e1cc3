// Page loads through the browser side against a bare WebKitWebView on the same loopback page:
// one load (start of load to load end) in a browser that is open already, and start-up with the
// first browser's first load. Run under Xvfb.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "platform/cef/include/cef_api.h"
#include "platform/cef/webkit/browser_side.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/window_realizer.h"
#include "platform/win32/windows.h"
#include "tests/support/cef_test_util.h"
#include "tests/support/loopback_site.h"
#include "tests/support/window_thread.h"

namespace {

// Measures how long a small local page takes to load through the CEF interface and in a plain
// WebKitWebView. LayerBrowser and BareView offer the same steps: start a load, then wait until a
// count of finished loads is reached. The count lives in a LoadWaiter, which callbacks change
// under its mutex while the benchmark thread sleeps on its condition variable. main starts the GUI
// thread, installs the browser side and starts the site before a benchmark runs, and stops the GUI
// thread last.
constexpr char kPage[] =
    "<html><head><title>Bench</title></head><body><h1>A page</h1><p>Some text on a page "
    "that a benchmark loads again and again.</p><ul><li>one</li><li>two</li><li>three</li></ul>"
    "</body></html>";
// 600 by 400, the same size that BareView gives its window.
constexpr RECT kRegion{20, 20, 620, 420};

// Points at a local of main, which sets it before the benchmarks run; Url() is called through it
// for each load.
testing_support::LoopbackSite* site = nullptr;

// Counts load ends; keeps the browser from on_after_created to on_before_close.
struct LoadWaiter {
  std::mutex mutex;
  std::condition_variable changed;
  int load_ends = 0;
  bool closed = false;
  cef_browser_t* browser = nullptr;

  // The change is made under the lock, so a waiting thread cannot test its condition, miss the
  // change and then sleep through the wake-up. The function passed in must not lock the mutex
  // again.
  void Change(const std::function<void()>& change) {
    std::scoped_lock lock(mutex);
    change();
    changed.notify_all();
  }
  // done runs with the mutex held, so it has to read the fields directly; calling load_ends() from
  // it would lock the same mutex twice.
  void WaitFor(const std::function<bool()>& done) {
    std::unique_lock lock(mutex);
    changed.wait(lock, done);
  }
};

// Joins three CEF callback tables in one object. Each table sits in a Part that points back to the
// BenchClient, because a callback receives only the table pointer. The client table hands out the
// other two, and their callbacks record events in waiter.
struct BenchClient {
  template <typename Table>
  struct Part : cef_test::CountingFake<Table> {
    BenchClient* owner = nullptr;
    // The cast from table to Part only works while the table lies at the very start of the Part.
    static BenchClient& Of(Table* t) { return *reinterpret_cast<Part*>(t)->owner; }
    Table* Give() {
      // A CEF handler passed to a caller carries a reference for that caller to release, so one is
      // added first.
      cef_test::AddRef(&this->table);
      return &this->table;
    }
  };
  Part<cef_client_t> client;
  Part<cef_life_span_handler_t> life_span;
  Part<cef_load_handler_t> load;
  LoadWaiter waiter;

  BenchClient() {
    client.owner = life_span.owner = load.owner = this;
    client.table.get_life_span_handler = [](cef_client_t* t) { return Part<cef_client_t>::Of(t).life_span.Give(); };
    client.table.get_load_handler = [](cef_client_t* t) { return Part<cef_client_t>::Of(t).load.Give(); };
    life_span.table.on_after_created = [](cef_life_span_handler_t* t, cef_browser_t* b) {
      // The reference that came with b is kept rather than released; waiter.browser owns it until
      // on_before_close.
      Part<cef_life_span_handler_t>::Of(t).waiter.Change([&] {
        Part<cef_life_span_handler_t>::Of(t).waiter.browser = b;
      });
    };
    life_span.table.on_before_close = [](cef_life_span_handler_t* t, cef_browser_t* b) {
      LoadWaiter& waiter = Part<cef_life_span_handler_t>::Of(t).waiter;
      // Two references end here: the one passed in with this call, and below it the one stored by
      // on_after_created.
      cef_test::Release(b);
      waiter.Change([&] {
        cef_test::Release(waiter.browser);
        waiter.browser = nullptr;
        waiter.closed = true;
      });
    };
    load.table.on_load_end = [](cef_load_handler_t* t, cef_browser_t* b, cef_frame_t* f, int) {
      // Objects passed to a CEF callback arrive with a reference of their own, which the callback
      // has to give back.
      cef_test::Release(b);
      cef_test::Release(f);
      LoadWaiter& waiter = Part<cef_load_handler_t>::Of(t).waiter;
      waiter.Change([&] { waiter.load_ends++; });
    };
  }
};

cef_app_t* NewApp() {
  // Static, so the same table serves each repetition that starts the browser side again; every
  // call adds a reference for the receiver.
  static cef_test::CountingFake<cef_app_t> app;
  app.table.on_before_command_line_processing = [](cef_app_t*, const cef_string_t*,
                                                   cef_command_line_t* line) {
    const std::u16string name = u"disable-gpu";
    cef_string_t arg = cef_test::S(name);
    line->append_switch(line, &arg);
    cef_test::Release(line);
  };
  cef_test::AddRef(&app.table);
  return &app.table;
}

void Initialize() {
  cef_settings_t settings{};
  // CEF structures state their own size, by which the library recognises the layout the caller was
  // built with.
  settings.size = sizeof(settings);
  cef_initialize(nullptr, &settings, NewApp(), nullptr);
}

// A window on a window thread with a browser over a region of it.
class LayerBrowser {
 public:
  explicit LayerBrowser(testing_support::WindowThread& owner) : owner_(owner) {
    // Win32 lets only the creating thread destroy a window, so both creation and destruction go
    // through the owner thread.
    owner_.Call([&] {
      top_ = CreateWindowExA(0, testing_support::TestClass("OrvaltBenchTop", &DefWindowProcA), "Bench",
                             WS_VISIBLE, 0, 0, 640, 440, nullptr, nullptr, nullptr, nullptr);
    });
  }
  void Create() {
    owner_.Call([&] {
      cef_window_info_t info{};
      info.parent_window = reinterpret_cast<cef_window_handle_t>(top_);
      info.x = kRegion.left;
      info.y = kRegion.top;
      info.width = kRegion.right - kRegion.left;
      info.height = kRegion.bottom - kRegion.top;
      const std::u16string url = Wide(site->Url("/page"));
      cef_string_t url_arg = cef_test::S(url);
      cef_browser_settings_t settings{};
      settings.size = sizeof(settings);
      // The browser arrives later, through on_after_created, so callers wait for a first load
      // before they use it.
      cef_browser_host_create_browser(&info, client_.client.Give(), &url_arg, &settings, nullptr, nullptr);
    });
  }
  void WaitForLoads(int count) {
    client_.waiter.WaitFor([&] { return client_.waiter.load_ends >= count; });
  }
  void Load() {
    // Null until on_after_created has run, so Load may only follow a successful WaitForLoads(1).
    cef_browser_t* browser = client_.waiter.browser;
    // get_main_frame returns a new reference, which is released once the load has been requested.
    cef_frame_t* frame = browser->get_main_frame(browser);
    const std::u16string url = Wide(site->Url("/page"));
    cef_string_t url_arg = cef_test::S(url);
    frame->load_url(frame, &url_arg);
    cef_test::Release(frame);
  }
  int load_ends() {
    std::scoped_lock lock(client_.waiter.mutex);
    return client_.waiter.load_ends;
  }
  ~LayerBrowser() {
    owner_.Call([&] { DestroyWindow(top_); });
    // The callbacks write into client_, a member of this object, so destruction waits for
    // on_before_close. If no browser was ever stored, the pointer is null and the wait ends at
    // once.
    client_.waiter.WaitFor([&] { return client_.waiter.closed || client_.waiter.browser == nullptr; });
  }

 private:
  // Widens byte by byte, which is right for ASCII text such as the local page's URL.
  static std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
  testing_support::WindowThread& owner_;
  BenchClient client_;
  HWND top_ = nullptr;
};

// A WebKitWebView of its own context in a GTK window, on the GUI thread.
class BareView {
 public:
  BareView() {
    gui::CallOnGuiThread([&] {
      // An ephemeral context stores no website data on disk, so nothing from an earlier view is
      // read back from there.
      context_ = webkit_web_context_new_ephemeral();
      WebKitSettings* settings = webkit_settings_new();
      // Matches the disable-gpu switch that NewApp adds on the CEF side, so both draw without the
      // GPU.
      webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
      view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "settings",
                                           settings, nullptr));
      // The view holds its own reference to the settings, so the one from creation can go.
      g_object_unref(settings);
      // The signal keeps the address of waiter_, so this object must not move and must outlive the
      // view.
      g_signal_connect(view_, "load-changed", G_CALLBACK(&Changed), &waiter_);
      window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
      gtk_window_set_default_size(GTK_WINDOW(window_), 600, 400);
      gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
      gtk_widget_show_all(window_);
    });
  }
  ~BareView() {
    gui::CallOnGuiThread([&] {
      // Destroying the window also destroys the view inside it, which leaves only the context's
      // reference to drop.
      gtk_widget_destroy(window_);
      g_object_unref(context_);
    });
  }
  void Load() {
    const std::string url = site->Url("/page");
    // url is captured by value because the posted function may run after Load has returned.
    gui::PostToGuiThread([this, url] { webkit_web_view_load_uri(view_, url.c_str()); });
  }
  void WaitForLoads(int count) {
    waiter_.WaitFor([&] { return waiter_.load_ends >= count; });
  }
  int load_ends() {
    std::scoped_lock lock(waiter_.mutex);
    return waiter_.load_ends;
  }

 private:
  static void Changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* waiter = static_cast<LoadWaiter*>(data);
    // A load reports several stages, such as started and committed; only the final one is counted.
    if (event == WEBKIT_LOAD_FINISHED) waiter->Change([&] { waiter->load_ends++; });
  }
  LoadWaiter waiter_;
  WebKitWebContext* context_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GtkWidget* window_ = nullptr;
};

void BM_StartAndFirstLoad_Layer(benchmark::State& state) {
  // Made outside the loop, so starting the window thread is not timed.
  testing_support::WindowThread owner;
  for (auto _ : state) {
    state.PauseTiming();
    // Only the window is made here, with the clock stopped; the browser follows in Create(),
    // inside the timed part.
    auto browser = std::make_unique<LayerBrowser>(owner);
    state.ResumeTiming();
    Initialize();
    browser->Create();
    browser->WaitForLoads(1);
    state.PauseTiming();
    // The browser has to be closed before cef_shutdown, and the destructor waits for that.
    browser.reset();
    cef_shutdown();
    state.ResumeTiming();
  }
}

void BM_StartAndFirstLoad_Bare(benchmark::State& state) {
  for (auto _ : state) {
    // Unlike in the layer benchmark, the constructor is timed, because it creates the web context
    // and the view.
    auto view = std::make_unique<BareView>();
    view->Load();
    view->WaitForLoads(1);
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
}

void BM_PageLoad_Layer(benchmark::State& state) {
  static testing_support::WindowThread* owner = new testing_support::WindowThread();
  // With one iteration per repetition this function is entered many times. The statics make the
  // first entry pay for start-up and the first load, before timing begins, and later entries reuse
  // the open browser.
  static LayerBrowser* browser = [] {
    Initialize();
    auto* made = new LayerBrowser(*owner);
    made->Create();
    made->WaitForLoads(1);
    return made;
  }();
  for (auto _ : state) {
    // Read before the load starts: a count taken afterwards could already include this load, and
    // the wait would then never end.
    const int before = browser->load_ends();
    browser->Load();
    browser->WaitForLoads(before + 1);
  }
}

void BM_PageLoad_Bare(benchmark::State& state) {
  static BareView* view = [] {
    auto* made = new BareView();
    made->Load();
    made->WaitForLoads(1);
    return made;
  }();
  for (auto _ : state) {
    // The same order as in the layer benchmark, for the same reason: count first, then load.
    const int before = view->load_ends();
    view->Load();
    view->WaitForLoads(before + 1);
  }
}

// Start-up first: it starts and stops the browser side each time; the loads keep it running.
BENCHMARK(BM_StartAndFirstLoad_Layer)->Iterations(1)->Repetitions(20)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartAndFirstLoad_Bare)->Iterations(1)->Repetitions(20)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLoad_Layer)->Iterations(1)->Repetitions(20)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLoad_Bare)->Iterations(1)->Repetitions(20)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // WebKit's sandbox refuses to start for root (as in CI containers).
  if (::geteuid() == 0) ::setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 0);
  // Started after the environment is changed, because setenv must not run while other threads may
  // be reading the environment.
  if (!gui::StartGuiThread()) return 1;
  cef_webkit::InstallBrowserSide();
  testing_support::LoopbackSite loopback({{"/page", 200, kPage}});
  // loopback lives until main returns, so the pointer stays valid for all the benchmarks.
  site = &loopback;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  cef_shutdown();
  gui::StopGuiThread();
  return 0;
}
