// A private folder holding only the page-process module (a link to it), so that WebKit loads
// that module and no other into its web processes. Made for one run of the browser side and
// removed with it.
#pragma once

#include <string>

namespace cef_webkit {

class ExtensionsFolder {
 public:
  // No folder when `module` is empty or not there.
  explicit ExtensionsFolder(const std::string& module);
  ~ExtensionsFolder();
  ExtensionsFolder(const ExtensionsFolder&) = delete;
  ExtensionsFolder& operator=(const ExtensionsFolder&) = delete;

  // Empty when there is none.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace cef_webkit
