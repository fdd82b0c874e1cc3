// The host members of each topic, set over the neutral ones by FillHostTable: zoom
// (zoom_entries.cc), find (find_in_page.cc), printing (print_entries.cc), downloads
// (downloads.cc) and the developer tools (dev_tools.cc).
#pragma once

#include "platform/cef/include/cef_browser_host.h"

namespace cef_webkit {

void FillZoomMembers(cef_browser_host_t& table);
void FillFindMembers(cef_browser_host_t& table);
void FillPrintMembers(cef_browser_host_t& table);
void FillDownloadMembers(cef_browser_host_t& table);
void FillDevToolsMembers(cef_browser_host_t& table);

}  // namespace cef_webkit
