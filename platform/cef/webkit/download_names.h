// Where a download goes when the application names no path: the suggested name reduced to a bare,
// safe file name (no folder part, no "..", no leading dot, not empty, at most 255 bytes of valid
// UTF-8) in the user's download folder, numbered "name (1).ext", "name (2).ext", ... so that no
// file there is overwritten. Any thread.
#pragma once

#include <string>
#include <string_view>

namespace cef_webkit {

// The bare file name for a suggested name; "download" when nothing usable is left.
std::string SafeDownloadName(std::string_view suggested);
// The download folder: the XDG download folder (made when missing), else the home folder, else
// the current folder. Either argument may be NULL.
std::string ChooseDownloadFolder(const char* xdg_download_dir, const char* home_dir);
// The user's download folder.
std::string DownloadFolder();
// `folder`/`name`, or the first numbered variant that names nothing; "" when all are taken.
std::string UniqueDownloadPath(std::string_view folder, std::string_view name);
// The path for a download with `suggested` name in the user's download folder.
std::string DownloadPathFor(std::string_view suggested);

}  // namespace cef_webkit
