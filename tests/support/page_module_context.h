// A web context whose web processes load one page module: its extensions folder (in `folder`,
// which the caller removes) holds only that module, and its website data live in the folder
// too (a session that keeps data: WebKit hands the console of ephemeral sessions to no page
// module). Made on the GUI thread; released with ReleaseWebContext (test_web_view.h).
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>

#include "platform/cef/page_messages.h"
#include "platform/glib/ref.h"
#include "platform/gui/gui_thread.h"

namespace testing_support {

inline WebKitWebContext* NewPageModuleContext(const std::string& module, const std::string& folder,
                                              const cef_page_messages::ModuleSettings& settings) {
  std::filesystem::create_directories(folder + "/module");
  std::filesystem::create_symlink(module, folder + "/module/GlintraProcess.so");
  WebKitWebContext* context = nullptr;
  gui::CallOnGuiThread([&] {
    std::string data = folder + "/data";
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", data.c_str(), nullptr);
    context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    webkit_web_context_set_web_extensions_directory(context, (folder + "/module").c_str());
    glib::Ref<GVariant> user_data = cef_page_messages::ToVariant(settings);
    webkit_web_context_set_web_extensions_initialization_user_data(context, user_data.get());
  });
  return context;
}

}  // namespace testing_support
