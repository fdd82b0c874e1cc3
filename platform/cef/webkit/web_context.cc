/*
 * Builds the process's WebKit contexts and their views, and keeps the current context together
 * with the replaced ones that views may still use. A WebContext sets up storage, the page module,
 * schemes and languages in its constructor, and NewView() adds the settings of one browser.
 * RenewWebContext() builds a successor, carries the cookies over in two asynchronous steps and
 * ends in Switch(), which moves the old context to the retired list. WebContextOf() searches both
 * places, so a view still finds its own context after a renewal.
 */
#include "platform/cef/webkit/web_context.h"

#include <algorithm>
#include <utility>

#include "platform/cef/page_messages.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/browser_views.h"
#include "platform/cef/webkit/page_side.h"
#include "platform/cef/webkit/resource_requests.h"
#include "platform/cef/webkit/text.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

struct TextSetting {
  cef_string_t cef_browser_settings_t::*member;
  const char* property;
};
struct SizeSetting {
  int cef_browser_settings_t::*member;
  const char* property;
};
struct StateSetting {
  cef_state_t cef_browser_settings_t::*member;
  const char* property;
};

// Each row pairs a field of the C settings with the WebKitSettings property that takes it; Apply()
// walks the rows, so the field's type decides which of the three tables it belongs in.
constexpr TextSetting kTexts[] = {
    {&cef_browser_settings_t::standard_font_family, "default-font-family"},
    {&cef_browser_settings_t::fixed_font_family, "monospace-font-family"},
    {&cef_browser_settings_t::serif_font_family, "serif-font-family"},
    {&cef_browser_settings_t::sans_serif_font_family, "sans-serif-font-family"},
    {&cef_browser_settings_t::cursive_font_family, "cursive-font-family"},
    {&cef_browser_settings_t::fantasy_font_family, "fantasy-font-family"},
    {&cef_browser_settings_t::default_encoding, "default-charset"},
};
constexpr SizeSetting kSizes[] = {
    {&cef_browser_settings_t::default_font_size, "default-font-size"},
    {&cef_browser_settings_t::default_fixed_font_size, "default-monospace-font-size"},
    {&cef_browser_settings_t::minimum_font_size, "minimum-font-size"},
};
constexpr StateSetting kStates[] = {
    {&cef_browser_settings_t::javascript, "enable-javascript"},
    {&cef_browser_settings_t::javascript_access_clipboard, "javascript-can-access-clipboard"},
    {&cef_browser_settings_t::image_loading, "auto-load-images"},
    {&cef_browser_settings_t::tab_to_links, "enable-tabs-to-links"},
    {&cef_browser_settings_t::local_storage, "enable-html5-local-storage"},
    {&cef_browser_settings_t::databases, "enable-html5-database"},
    {&cef_browser_settings_t::webgl, "enable-webgl"},
};

// A value left empty, 0 or default keeps WebKit's own.
void Apply(const cef_browser_settings_t& from, WebKitSettings* to) {
  for (const TextSetting& row : kTexts) {
    const std::string text = Utf8(&(from.*row.member));
    if (!text.empty()) g_object_set(to, row.property, text.c_str(), nullptr);
  }
  for (const SizeSetting& row : kSizes) {
    // g_object_set() takes its values as variadic arguments, so the cast has to match the
    // property's unsigned type. Negative sizes are skipped like 0, and so never wrap to huge ones.
    if (from.*row.member > 0) g_object_set(to, row.property, guint(from.*row.member), nullptr);
  }
  for (const StateSetting& row : kStates) {
    if (from.*row.member != STATE_DEFAULT) {
      // Only an explicit state gets here: STATE_ENABLED sets TRUE, and another value that is not
      // the default sets FALSE.
      g_object_set(to, row.property, from.*row.member == STATE_ENABLED, nullptr);
    }
  }
}

// A renewed context keeps its data apart from those before it.
std::string DataFolderOf(const ContextOptions& options) {
  // With cache_path "/data", generation 0 uses "/data" itself and generation 2 uses
  // "/data/renewed-2". An empty path stays empty in each generation, which DataManagerFor() and
  // the constructor take as the sign to keep nothing on disk.
  if (options.cache_path.empty() || options.generation == 0) return options.cache_path;
  return options.cache_path + "/renewed-" + std::to_string(options.generation);
}

glib::Ref<WebKitWebsiteDataManager> DataManagerFor(const ContextOptions& options) {
  const std::string folder = DataFolderOf(options);
  if (folder.empty()) {
    return glib::Ref<WebKitWebsiteDataManager>::Adopt(webkit_website_data_manager_new_ephemeral());
  }
  const std::string cache = folder + "/cache";
  return glib::Ref<WebKitWebsiteDataManager>::Adopt(webkit_website_data_manager_new(
      "base-data-directory", folder.c_str(), "base-cache-directory", cache.c_str(), nullptr));
}

glib::Ref<WebKitWebContext> ContextWith(WebKitWebsiteDataManager* data_manager) {
  return glib::Ref<WebKitWebContext>::Adopt(
      webkit_web_context_new_with_website_data_manager(data_manager));
}

// The runner sends requests itself and needs an actual user agent string, so an empty option is
// filled in from a temporary settings object, the same default that views get. `cookies` is only
// pointed to and has to outlive the runner.
RequestRunnerOptions RunnerOptions(const ContextOptions& options, CookieStore* cookies) {
  RequestRunnerOptions runner;
  runner.cookies = cookies;
  runner.user_agent = options.user_agent;
  if (runner.user_agent.empty()) {
    auto settings = glib::Ref<WebKitSettings>::Adopt(webkit_settings_new());
    runner.user_agent = webkit_settings_get_user_agent(settings.get());
  }
  return runner;
}

// What the page module is told: the origins it trusts, and that every request of its pages is
// shown to the browser side.
glib::Ref<GVariant> ModuleSettingsVariant() {
  cef_page_messages::ModuleSettings settings;
  settings.trusted_origins = cef_page_messages::DefaultTrustedOrigins();
  settings.request_hook = true;
  settings.request_hook_timeout_ms = kRequestHookTimeoutMs;
  return cef_page_messages::ToVariant(settings);
}

struct Contexts {
  std::unique_ptr<WebContext> current;
  std::vector<std::unique_ptr<WebContext>> retired;  // views of them are still open
};

// Allocated once and never deleted, so no context is destroyed by static destructors at process
// exit; SetCurrentWebContext(nullptr) is what releases them.
Contexts& TheContexts() {
  static auto* contexts = new Contexts();
  return *contexts;
}

}  // namespace

// The initializers build on each other: the data manager goes into the context, the context gives
// the cookie manager, and the runner gets a pointer to the cookie store. The members must stay
// declared in this order; destruction then runs backwards and the runner goes before the store it
// points to.
WebContext::WebContext(const ContextOptions& options)
    : options_(options),
      extensions_(options.page_module),
      data_manager_(DataManagerFor(options)),
      context_(ContextWith(data_manager_.get())),
      cookie_store_(webkit_web_context_get_cookie_manager(context_.get())),
      runner_(RunnerOptions(options_, &cookie_store_)) {
  win32::CheckThread(gui::GuiThreadChecker());
  // Cookies need a file of their own in the data folder; without a folder they stay in memory with
  // the ephemeral data manager.
  if (const std::string folder = DataFolderOf(options_); !folder.empty()) {
    const std::string file = folder + "/cookies.sqlite";
    webkit_cookie_manager_set_persistent_storage(cookies(), file.c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  }
  if (!extensions_.path().empty()) {
    webkit_web_context_set_web_extensions_directory(context_.get(), extensions_.path().c_str());
  }
  // Page processes receive this data when they start, so it is set here, before a view of this
  // context can exist.
  webkit_web_context_set_web_extensions_initialization_user_data(context_.get(),
                                                                ModuleSettingsVariant().get());
  RegisterCustomSchemes(context_.get(), options_.schemes);
  if (!options_.languages.empty()) {
    std::vector<const char*> languages;
    for (const std::string& language : options_.languages) languages.push_back(language.c_str());
    // WebKit expects a null-terminated array. The pointers borrow from options_.languages, which
    // is not changed while they are in use.
    languages.push_back(nullptr);
    webkit_web_context_set_preferred_languages(context_.get(), languages.data());
  }
  // Runs last, so the hook sees a context with its storage, schemes and languages already in
  // place.
  if (PageSideHooks hooks = CurrentPageSideHooks(); hooks.context_created != nullptr) {
    hooks.context_created(context_.get());
  }
}

WebKitCookieManager* WebContext::cookies() const {
  return webkit_web_context_get_cookie_manager(context_.get());
}

WebContext::~WebContext() { win32::CheckThread(gui::GuiThreadChecker()); }

// Settings are made afresh for each view: first the options shared by the context, then the
// browser's own through Apply(). A related view brings its own context along, so only the other
// branch names one; a popup whose opener belongs to a retired context therefore stays in that
// retired context.
glib::Ref<WebKitWebView> WebContext::NewView(const cef_browser_settings_t& browser_settings,
                                             WebKitWebView* related) const {
  win32::CheckThread(gui::GuiThreadChecker());
  auto settings = glib::Ref<WebKitSettings>::Adopt(webkit_settings_new());
  if (!options_.hardware_acceleration) {
    webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  // Popups are decided by the life-span handler, not by WebKit's blocker.
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), TRUE);
  if (!options_.user_agent.empty()) {
    webkit_settings_set_user_agent(settings.get(), options_.user_agent.c_str());
  }
  Apply(browser_settings, settings.get());
  GObject* view = related != nullptr
                      ? G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related,
                                              "settings", settings.get(), nullptr))
                      : G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                              "settings", settings.get(), nullptr));
  return glib::Ref<WebKitWebView>::Adopt(WEBKIT_WEB_VIEW(view));
}

WebContext* CurrentWebContext() {
  win32::CheckThread(gui::GuiThreadChecker());
  return TheContexts().current.get();
}

// Replacing the current context here destroys it at once, without retiring it; Switch() is the
// path that keeps it for open views. Passing nullptr clears the retired contexts first and then
// the current one.
void SetCurrentWebContext(std::unique_ptr<WebContext> context) {
  win32::CheckThread(gui::GuiThreadChecker());
  Contexts& contexts = TheContexts();
  if (!context) contexts.retired.clear();
  contexts.current = std::move(context);
}

// A null view yields a null context, which matches none of ours. The retired list is searched too,
// because views opened before a renewal still belong there.
WebContext* WebContextOf(WebKitWebView* view) {
  win32::CheckThread(gui::GuiThreadChecker());
  WebKitWebContext* of = view != nullptr ? webkit_web_view_get_context(view) : nullptr;
  Contexts& contexts = TheContexts();
  if (contexts.current && contexts.current->get() == of) return contexts.current.get();
  for (const auto& retired : contexts.retired) {
    if (retired->get() == of) return retired.get();
  }
  return nullptr;
}

namespace {

// Retired contexts no open view uses any more go.
void DropUnusedContexts() {
  std::vector<WebKitWebContext*> used;
  for (int identifier : OpenViews()) {
    if (BrowserView* view = FindView(identifier)) used.push_back(webkit_web_view_get_context(view->web_view()));
  }
  std::erase_if(TheContexts().retired, [&](const std::unique_ptr<WebContext>& context) {
    return std::find(used.begin(), used.end(), context->get()) == used.end();
  });
}

// What a renewal carries through its asynchronous steps. It travels as a raw pointer in the
// callbacks' user data, and Switch() deletes it, so each path has to reach Switch() exactly once.
struct Renewal {
  std::unique_ptr<WebContext> next;
  std::function<void()> done;
};

void Switch(Renewal* renewal) {
  Contexts& contexts = TheContexts();
  // The old context is retired before unused ones are dropped, so it survives if a view still uses
  // it and goes right away if none does.
  if (contexts.current) contexts.retired.push_back(std::move(contexts.current));
  contexts.current = std::move(renewal->next);
  DropUnusedContexts();
  // `done` is moved out before the renewal is deleted and called last, so it already sees the new
  // current context and may itself start another renewal.
  std::function<void()> done = std::move(renewal->done);
  delete renewal;
  if (done) done();
}

}  // namespace

void RenewWebContext(std::function<void()> done) {
  win32::CheckThread(gui::GuiThreadChecker());
  WebContext* current = TheContexts().current.get();
  if (current == nullptr) {
    if (done) done();
    return;
  }
  ContextOptions options = current->options();
  // The successor differs only in its generation, which gives it a data folder of its own: from
  // generation 0 the next context uses "renewed-1" under cache_path.
  ++options.generation;
  // The next context exists from here on but is not current yet; views made before Switch() runs
  // still go to the old one.
  auto* renewal = new Renewal{std::make_unique<WebContext>(options), std::move(done)};
  // The cookies go over before the new context takes new views.
  webkit_cookie_manager_get_all_cookies(
      current->cookies(), nullptr,
      [](GObject* manager, GAsyncResult* result, gpointer data) {
        auto* renewal = static_cast<Renewal*>(data);
        GList* cookies = webkit_cookie_manager_get_all_cookies_finish(
            WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
        // An empty list and a failed read look the same here, and both switch without copying
        // cookies, so a renewal is not held up by them.
        if (cookies == nullptr) {
          Switch(renewal);
          return;
        }
        webkit_cookie_manager_replace_cookies(
            renewal->next->cookies(), cookies, nullptr,
            [](GObject* next, GAsyncResult* replaced, gpointer data) {
              // The outcome is not looked at: the switch also takes place when the cookies could
              // not be written.
              webkit_cookie_manager_replace_cookies_finish(WEBKIT_COOKIE_MANAGER(next), replaced,
                                                           nullptr);
              Switch(static_cast<Renewal*>(data));
            },
            renewal);
        // The replacement is still running, but it took what it needs from the list when it was
        // started, so the list and its cookies are freed here.
        g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
      },
      renewal);
}

}  // namespace cef_webkit
