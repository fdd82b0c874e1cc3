// Documents that go into WebKit's page cache and come back. Leaving a page that WebKit keeps
// hides its documents without ending their frames, and going back shows them again without
// clearing any window; so the page side listens, in its isolated world, for each document's
// "pagehide" and "pageshow" of a kept page. Main thread of the web process.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <functional>

namespace cef_page {

struct PageCacheWatch {
  std::function<void(WebKitFrame*)> left;      // the document went into the cache
  std::function<void(WebKitFrame*)> returned;  // it came back and shows in the frame again
};

// Watches the document the frame shows now; the watch is kept as long as the document.
void WatchPageCache(WebKitFrame* frame, PageCacheWatch watch);

}  // namespace cef_page
