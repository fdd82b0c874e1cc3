/*
 * Drives FindMatches with the calls a find session makes and checks each report. Asked starts a
 * search or a step and returns its identifier; Counted, Found and Failed then feed in WebKit's
 * signals. A new search needs both the count and the outcome before its report is final, while a
 * step needs only Found.
 */
#include "platform/cef/webkit/find_matches.h"

#include <gtest/gtest.h>

namespace {

using cef_webkit::FindMatches;
using cef_webkit::FindReport;

void ExpectReport(const FindReport& report, int identifier, int count, int active, bool final) {
  EXPECT_EQ(report.identifier, identifier);
  EXPECT_EQ(report.count, count);
  EXPECT_EQ(report.active, active);
  EXPECT_EQ(report.final, final);
}

TEST(FindMatches, NextAndPreviousCountModuloTheCountWithWrapAround) {
  FindMatches find;
  EXPECT_EQ(find.Asked(false, true), 1);
  EXPECT_TRUE(find.new_search());
  ExpectReport(find.Counted(3), 1, 3, 0, false);
  ExpectReport(find.Found(3), 1, 3, 1, true);

  // With 3 matches and the first active, forward gives 2, 3 and wraps to 1; backward then wraps to
  // 3.
  struct Step {
    bool forward;
    int active;
  } steps[] = {{true, 2}, {true, 3}, {true, 1}, {false, 3}, {false, 2}, {false, 1}, {false, 3}};
  int identifier = 1;
  for (const Step& step : steps) {
    SCOPED_TRACE(identifier);
    EXPECT_EQ(find.Asked(true, step.forward), ++identifier);
    EXPECT_FALSE(find.new_search());
    ExpectReport(find.Found(3), identifier, 3, step.active, true);
  }
}

TEST(FindMatches, ANewSearchStartsAtTheFirstOrLastMatchWhicheverSignalComesFirst) {
  FindMatches find;
  find.Asked(false, true);
  ExpectReport(find.Found(5), 1, 5, 1, false);  // found-text before counted-matches
  // The later count of 4 replaces the 5 that came with found-text.
  ExpectReport(find.Counted(4), 1, 4, 1, true);

  find.Asked(false, false);  // backwards: the last match
  // Searching backwards, the active match stays 0 until the count is known; Counted(4) then makes
  // it 4.
  ExpectReport(find.Found(0), 2, 0, 0, false);
  ExpectReport(find.Counted(4), 2, 4, 4, true);

  find.Asked(true, true);  // from the last, forward wraps to the first
  ExpectReport(find.Found(4), 3, 4, 1, true);
}

TEST(FindMatches, NothingFoundReportsNoMatchAndTheNextFindSearchesAfresh) {
  FindMatches find;
  find.Asked(false, true);
  ExpectReport(find.Failed(), 1, 0, 0, false);
  ExpectReport(find.Counted(0), 1, 0, 0, true);
  find.Asked(true, true);
  EXPECT_TRUE(find.new_search());  // nothing to step through
  ExpectReport(find.Counted(2), 2, 2, 0, false);
  ExpectReport(find.Found(2), 2, 2, 1, true);

  // Stop ends the search, so even a find-next request starts a new one.
  find.Stop();
  find.Asked(true, false);
  EXPECT_TRUE(find.new_search());
}

}  // namespace
