/*
 * Merges WebKit's separate count and match signals into numbered reports. Asked opens a request
 * and resets what belongs to the previous one; Counted, Found and Failed then each update the
 * state and return a report for the latest identifier. For a new search the report is final once
 * both the count and the outcome of the search are in, while a step needs only its own answer.
 */
#include "platform/cef/webkit/find_matches.h"

#include <climits>

namespace cef_webkit {

int FindMatches::Asked(bool find_next, bool forward) {
  win32::CheckThread(thread_);
  ++identifier_;
  forward_ = forward;
  // With no matches there is nothing to step through, so a next or previous request searches
  // afresh.
  new_search_ = !find_next || count_ == 0;
  located_ = false;
  if (new_search_) {
    counted_ = false;
    active_pending_ = false;
    count_ = 0;
    active_ = 0;
  }
  return identifier_;
}

FindReport FindMatches::Counted(unsigned count) {
  win32::CheckThread(thread_);
  counted_ = true;
  SetCount(count);
  // Found came first without a usable count. Going backward with 7 matches, the active match
  // becomes 7 only now.
  if (active_pending_ && count_ > 0) {
    active_ = forward_ ? 1 : count_;
    active_pending_ = false;
  }
  return Report(located_ || !new_search_);
}

FindReport FindMatches::Found(unsigned match_count) {
  win32::CheckThread(thread_);
  located_ = true;
  // Once WebKit's count has arrived, it takes precedence over the number sent with a match.
  if (!counted_) SetCount(match_count);
  if (new_search_) {
    active_pending_ = count_ == 0;
    if (count_ > 0) active_ = forward_ ? 1 : count_;
  } else {
    active_ = Step(active_, forward_);
  }
  return Report(counted_ || !new_search_);
}

FindReport FindMatches::Failed() {
  win32::CheckThread(thread_);
  located_ = true;
  active_pending_ = false;
  count_ = 0;
  active_ = 0;
  return Report(counted_ || !new_search_);
}

void FindMatches::Stop() {
  win32::CheckThread(thread_);
  new_search_ = false;
  counted_ = located_ = active_pending_ = false;
  count_ = active_ = 0;
}

FindReport FindMatches::Report(bool final) const {
  return FindReport{identifier_, count_, active_, final};
}

void FindMatches::SetCount(unsigned count) {
  count_ = count > INT_MAX ? INT_MAX : static_cast<int>(count);
  if (active_ > count_) active_ = count_;
}

int FindMatches::Step(int active, bool forward) const {
  if (count_ == 0) return 0;
  if (active == 0) return forward ? 1 : count_;
  // With 5 matches, next from 5 gives 5 % 5 + 1 = 1, and previous from 1 gives (1 + 5 - 2) % 5 + 1
  // = 5.
  return forward ? active % count_ + 1 : (active + count_ - 2) % count_ + 1;
}

}  // namespace cef_webkit
