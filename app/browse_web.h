// BrowseWeb: the program's full web browser: address bar, navigation, find in page, print and
// print to PDF, developer tools, three bookmarks, a status line, download progress, the
// browser's version, sample answers to page queries, and the program's own sign-in dialog for
// sites that ask for HTTP authentication. Started on a thread of its own by the frame.
#pragma once

#include <string>

namespace orvalt {
namespace browse_web {

enum Control : int {
  kVersion = 1,
  kClose,
  kUrl,
  kTitle,
  kRegion,
  kProgress,
  kStatus,
  kSearch,
  kSearchPrevious,
  kSearchNext,
  kBack,
  kForward,
  kRefresh,
  kStop,
  kPrint,
  kPrintPdf,
  kDevTools,
  kBookmarksPrompt,
  kSiteBookmark,
  kLocalJavaScriptTest,
  kAuthenticationTest,
  kBookmarksLine,
};

// The start page and the site bookmark: the outside site's home page over https.
std::string StartAddress();
// The authentication test: a page over plain http that asks for user GX, password plorum.
std::string AuthenticationTestAddress();
// The local JavaScript test: the sample page beside the program.
inline constexpr char kLocalJavaScriptTestPage[] = "jstest3.htm";

}  // namespace browse_web

// The window procedure; its INI section is "BrowseWeb".
void BrowseWeb();

}  // namespace orvalt
