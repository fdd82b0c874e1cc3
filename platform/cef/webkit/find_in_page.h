// Find in page over WebKit's find controller: the host's find and stop_finding, and the
// controller's answers (found-text, failed-to-find-text, counted-matches) as the find handler's
// on_find_result. GUI thread only.
#pragma once

#include <string>

#include "platform/cef/webkit/find_matches.h"

namespace cef_webkit {

class BrowserView;

// What one view's find remembers between requests.
struct FindSession {
  FindMatches matches;
  std::string text;  // of the current search
  bool match_case = false;
};

// A new search for `text`, or the next or previous match of the current one when `find_next`
// asks to go on with the same text and case.
void FindInPage(BrowserView& view, const std::string& text, bool forward, bool match_case,
                bool find_next);
// Ends the search and its highlighting; `clear_selection` also drops the selected match.
void StopFinding(BrowserView& view, bool clear_selection);

}  // namespace cef_webkit
