// What the page side hears of a document in its isolated world, as DOM events that every world
// sees: the document going into WebKit's page cache and coming back ("pagehide" and "pageshow"
// of a kept page: going back shows kept documents again without clearing any window), and the
// uncaught errors of its scripts ("error", which WebKit reports in every session, while its
// console reaches the page side only in sessions that keep website data). Main thread of the
// web process.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <functional>
#include <string>

namespace cef_page {

struct ScriptError {
  std::string message;
  std::string source;
  int line = 0;
  int column = 0;
};

struct DocumentWatch {
  std::function<void(WebKitFrame*)> left;      // the document went into the page cache
  std::function<void(WebKitFrame*)> returned;  // it came back and shows in the frame again
  std::function<void(WebKitFrame*, const ScriptError&)> error;  // a script error nobody caught
};

// Watches the document the frame shows now; the watch is kept as long as the document.
void WatchDocument(WebKitFrame* frame, DocumentWatch watch);

}  // namespace cef_page
