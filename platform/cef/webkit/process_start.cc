/*
 * Starts and ends the browser side as one unit. Initialize starts the GUI thread, lets the
 * application change the command line and register schemes, builds the web context from these and
 * the settings, and records a Running near the end. ShutDown closes the views before it drops
 * their context, then releases the application and stops the thread. A mutex orders the two calls;
 * running and exit_code are atomic, so they are read without it.
 */
#include "platform/cef/webkit/process_start.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/cef/ref_counted.h"
#include "platform/cef/thread_routes.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/custom_schemes.h"
#include "platform/cef/webkit/scheme_factories.h"
#include "platform/cef/webkit/text.h"
#include "platform/cef/webkit/web_context.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

// Exit codes of a failed start.
constexpr int kExitSettingsMismatch = 2;
constexpr int kExitNoDisplay = 3;

struct Running {
  cef_impl::Ref<cef_app_t> app;
  // True when Initialize found no GUI thread to post to; ShutDown leaves a thread that was there
  // before alone.
  bool started_gui_thread = false;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
// The holder is never deleted, so a process that exits without ShutDown runs no static destructor
// that would release the application.
std::unique_ptr<Running>& Current() {
  static auto* current = new std::unique_ptr<Running>();
  return *current;
}
std::atomic<bool> running{false};
std::atomic<int> exit_code{0};

bool HasSwitch(cef_command_line_t* line, const char16_t* name) {
  const std::u16string text(name);
  cef_string_t arg = Borrowed(text);
  return line->has_switch(line, &arg) != 0;
}

std::vector<std::string> LanguagesOf(const cef_settings_t& settings) {
  std::vector<std::string> languages;
  std::stringstream list(Utf8(&settings.accept_language_list));
  // "en-US,,de" gives en-US and de. Spaces are kept, and the locale counts only when the list
  // yields nothing.
  for (std::string language; std::getline(list, language, ',');) {
    if (!language.empty()) languages.push_back(language);
  }
  const std::string locale = Utf8(&settings.locale);
  if (languages.empty() && !locale.empty()) languages.push_back(locale);
  return languages;
}

ContextOptions OptionsOf(const cef_settings_t& settings, cef_command_line_t* line,
                         std::vector<CustomScheme> schemes) {
  ContextOptions options;
  options.cache_path = Utf8(&settings.cache_path);
  options.user_agent = Utf8(&settings.user_agent);
  options.languages = LanguagesOf(settings);
  options.hardware_acceleration = !HasSwitch(line, u"disable-gpu");
  options.page_module = Utf8(&settings.browser_subprocess_path);
  options.schemes = std::move(schemes);
  return options;
}

// The application's hooks before anything runs: its command line, then its schemes.
std::vector<CustomScheme> AskApplication(cef_app_t* app, cef_command_line_t* line) {
  if (app->on_before_command_line_processing != nullptr) {
    cef_string_t browser_process{};
    // The hook takes over one reference to the command line, so one is added for it; Initialize
    // still reads switches from the line afterwards.
    cef_impl::BaseOf(line)->add_ref(cef_impl::BaseOf(line));
    app->on_before_command_line_processing(app, &browser_process, line);
  }
  SchemeRegistrar registrar;
  if (app->on_register_custom_schemes != nullptr) {
    app->on_register_custom_schemes(app, registrar.table());
  }
  return registrar.schemes();
}

void TellContextInitialized(cef_app_t* app) {
  if (app->get_browser_process_handler == nullptr) return;
  auto handler = cef_impl::Ref<cef_browser_process_handler_t>::Adopt(
      app->get_browser_process_handler(app));
  if (!handler || handler.get()->on_context_initialized == nullptr) return;
  // Initialize holds the lock here, so the hook is posted instead of called; the lambda's copy
  // keeps the handler alive until then.
  gui::PostToGuiThread([handler] { handler.get()->on_context_initialized(handler.get()); });
}

}  // namespace

int Initialize(const cef_main_args_t*, const cef_settings_t* settings, cef_app_t* app) {
  // Adopted first, so each early return below releases the caller's reference.
  auto held_app = cef_impl::Ref<cef_app_t>::Adopt(app);
  std::scoped_lock lock(Lock());
  if (Current()) return 1;
  cef_settings_t defaults{};
  defaults.size = sizeof(cef_settings_t);
  if (settings == nullptr) settings = &defaults;
  if (settings->size != sizeof(cef_settings_t)) {
    exit_code = kExitSettingsMismatch;
    return 0;
  }
  auto started = std::make_unique<Running>();
  // The empty post is a probe: a refusal is taken to mean that no GUI thread runs yet.
  started->started_gui_thread = !gui::PostToGuiThread([] {});
  if (!gui::StartGuiThread()) {
    exit_code = kExitNoDisplay;
    return 0;
  }
  cef_impl::RouteThread(TID_UI, {&gui::PostToGuiThread, &gui::IsGuiThread});
  auto line = cef_impl::Ref<cef_command_line_t>::Adopt(cef_command_line_get_global());
  std::vector<CustomScheme> schemes;
  if (held_app) schemes = AskApplication(held_app.get(), line.get());
  std::vector<std::string> served;
  // The names are copied out here because schemes is moved into the options below.
  for (const CustomScheme& scheme : schemes) served.push_back(scheme.name);
  TheSchemeFactories().Serve(std::move(served));
  ContextOptions options = OptionsOf(*settings, line.get(), std::move(schemes));
  gui::CallOnGuiThread([&] { SetCurrentWebContext(std::make_unique<WebContext>(options)); });
  if (held_app) TellContextInitialized(held_app.get());
  started->app = std::move(held_app);
  Current() = std::move(started);
  exit_code = 0;
  running = true;
  return 1;
}

int InitializationExitCode() { return exit_code; }

void ShutDown() {
  std::unique_ptr<Running> ended;
  {
    std::scoped_lock lock(Lock());
    if (!Current()) return;
    running = false;
    gui::CallOnGuiThread([] {
      for (int identifier : OpenViews()) {
        // Looked up afresh, so a view that went while an earlier one was closing is skipped.
        if (BrowserView* view = FindView(identifier)) view->CloseNow();
      }
      SetCurrentWebContext(nullptr);
    });
    // Moved out so that the application is released after the lock is freed: its release can run
    // application code, which might call back into this module.
    ended = std::move(Current());
  }
  TheSchemeFactories().Clear();
  ended->app = {};
  if (ended->started_gui_thread && !gui::IsGuiThread()) gui::StopGuiThread();
}

bool IsRunning() { return running; }

}  // namespace cef_webkit
