#include "platform/cef/webkit/web_context.h"

#include <utility>

#include "platform/cef/webkit/page_side.h"
#include "platform/cef/webkit/text.h"
#include "platform/gui/gui_thread.h"

namespace cef_webkit {
namespace {

std::unique_ptr<WebContext>& Current() {
  static auto* current = new std::unique_ptr<WebContext>();
  return *current;
}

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
    if (from.*row.member > 0) g_object_set(to, row.property, guint(from.*row.member), nullptr);
  }
  for (const StateSetting& row : kStates) {
    if (from.*row.member != STATE_DEFAULT) {
      g_object_set(to, row.property, from.*row.member == STATE_ENABLED, nullptr);
    }
  }
}

glib::Ref<WebKitWebsiteDataManager> DataManagerFor(const std::string& cache_path) {
  if (cache_path.empty()) {
    return glib::Ref<WebKitWebsiteDataManager>::Adopt(webkit_website_data_manager_new_ephemeral());
  }
  const std::string cache = cache_path + "/cache";
  return glib::Ref<WebKitWebsiteDataManager>::Adopt(webkit_website_data_manager_new(
      "base-data-directory", cache_path.c_str(), "base-cache-directory", cache.c_str(), nullptr));
}

}  // namespace

WebContext::WebContext(const ContextOptions& options)
    : options_(options),
      extensions_(options.page_module),
      data_manager_(DataManagerFor(options.cache_path)) {
  win32::CheckThread(gui::GuiThreadChecker());
  context_ = glib::Ref<WebKitWebContext>::Adopt(
      webkit_web_context_new_with_website_data_manager(data_manager_.get()));
  if (!extensions_.path().empty()) {
    webkit_web_context_set_web_extensions_directory(context_.get(), extensions_.path().c_str());
  }
  RegisterCustomSchemes(context_.get(), options_.schemes);
  if (!options_.languages.empty()) {
    std::vector<const char*> languages;
    for (const std::string& language : options_.languages) languages.push_back(language.c_str());
    languages.push_back(nullptr);
    webkit_web_context_set_preferred_languages(context_.get(), languages.data());
  }
  if (PageSideHooks hooks = CurrentPageSideHooks(); hooks.context_created != nullptr) {
    hooks.context_created(context_.get());
  }
}

WebContext::~WebContext() { win32::CheckThread(gui::GuiThreadChecker()); }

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
  return Current().get();
}

void SetCurrentWebContext(std::unique_ptr<WebContext> context) {
  win32::CheckThread(gui::GuiThreadChecker());
  Current() = std::move(context);
}

}  // namespace cef_webkit
