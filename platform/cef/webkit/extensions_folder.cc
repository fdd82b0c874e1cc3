/*
 * Makes a temporary folder with a symbolic link to the given module and removes it in the
 * destructor. path_ is set last, so a failed step leaves it empty and the destructor has nothing
 * to do.
 */
#include "platform/cef/webkit/extensions_folder.h"

#include <glib.h>

#include <filesystem>
#include <system_error>

#include "platform/glib/unique_ptr.h"

namespace cef_webkit {

ExtensionsFolder::ExtensionsFolder(const std::string& module) {
  std::error_code error;
  if (module.empty() || !std::filesystem::is_regular_file(module, error)) return;
  // Made with mode 0700 under a name no one else can predict.
  glib::UniquePtr<char> folder(g_dir_make_tmp("orvalt-page-XXXXXX", nullptr));
  if (!folder) return;
  std::filesystem::path link = std::filesystem::path(folder.get()) /
                               std::filesystem::path(module).filename();
  // The target is made absolute because a relative one would be resolved from the link's folder.
  std::filesystem::create_symlink(std::filesystem::absolute(module, error), link, error);
  if (error) {
    std::filesystem::remove(folder.get(), error);
    return;
  }
  path_ = folder.get();
}

ExtensionsFolder::~ExtensionsFolder() {
  if (path_.empty()) return;
  std::error_code error;
  // Deletes the link without following it, so the module itself stays.
  std::filesystem::remove_all(path_, error);
}

}  // namespace cef_webkit
