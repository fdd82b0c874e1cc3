// The find state of one view, turned from WebKit's find-controller signals into the results the
// C API reports: the number of matches (counted-matches), the active match (1-based, followed by
// counting next and previous modulo the count, wrapping around) and whether a report is the last
// one of its request. A new search starts at the first match going forward and at the last going
// backward. Used on the GUI thread.
#pragma once

#include "platform/win32/thread_checker.h"

namespace cef_webkit {

struct FindReport {
  int identifier = 0;  // the request the report answers, counted from 1
  int count = 0;
  int active = 0;  // 0 while not known or when nothing matched
  bool final = false;
};

class FindMatches {
 public:
  // A find was asked: a new search (`find_next` false), or the next or previous match of the
  // current one. Answers the request's identifier.
  int Asked(bool find_next, bool forward);
  // Whether the request last asked starts a search (so WebKit searches and counts afresh): also
  // a next or previous while nothing matched.
  bool new_search() const { return new_search_; }
  // counted-matches.
  FindReport Counted(unsigned count);
  // found-text: WebKit selected a match; `match_count` serves until the count arrives.
  FindReport Found(unsigned match_count);
  // failed-to-find-text.
  FindReport Failed();
  // stop_finding: no search any more.
  void Stop();

 private:
  FindReport Report(bool final) const;
  void SetCount(unsigned count);
  int Step(int active, bool forward) const;

  win32::ThreadChecker thread_;
  int identifier_ = 0;
  bool forward_ = true;
  bool new_search_ = false;
  bool counted_ = false;         // counted-matches arrived for this search
  bool located_ = false;         // found-text or failed-to-find-text arrived for this request
  bool active_pending_ = false;  // a new search found its match before the count
  int count_ = 0;
  int active_ = 0;
};

}  // namespace cef_webkit
