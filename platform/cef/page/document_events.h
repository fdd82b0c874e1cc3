// What the page side hears of a document in its isolated world, as DOM events every world sees:
// the document going into WebKit's page cache and coming back ("pagehide" and "pageshow" of a
// kept page; going back shows kept documents again without clearing any window). Main thread of
// the web process.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <functional>

namespace cef_page {

struct DocumentWatch {
  std::function<void(WebKitFrame*)> left;      // the document went into the page cache
  std::function<void(WebKitFrame*)> returned;  // it came back and shows in the frame again
};

// Watches the document the frame shows now; the watch is kept as long as the document.
void WatchDocument(WebKitFrame* frame, DocumentWatch watch);

}  // namespace cef_page
