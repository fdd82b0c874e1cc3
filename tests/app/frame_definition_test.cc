/*
 * Checks that the control numbers in the frame's button table still stand for the intended
 * buttons. It numbers the controls of the frame definition, finds each expected button by its
 * number and compares its name, caption, kind, tab and position with a fixed list. The numbers in
 * the demonstration table are gathered into a set and matched against the same list. Two hidden
 * controls and the exit button are checked separately.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/frame_buttons.h"
#include "app/main_frame.h"

namespace {

// The answer points into the caller's vector, so that vector must outlive it and stay unchanged. A
// number that is not there gives nullptr.
const runtime::NumberedControl* Find(const std::vector<runtime::NumberedControl>& controls,
                                     int number) {
  for (const runtime::NumberedControl& c : controls) {
    if (c.number == number) return &c;
  }
  return nullptr;
}

// A control added to or moved in the frame's definition renumbers every one after it: the
// buttons' table would start the wrong windows.
TEST(FrameDefinition, TheButtonTableNamesTheFramesButtonsInTheirTabs) {
  runtime::WindowDefinition frame = orvalt::FrameDefinition();
  std::vector<runtime::NumberedControl> controls = runtime::NumberControls(frame);
  // Positions repeat from tab to tab (5 and 53 occur in all three), so the parent tab is compared
  // as well as x.
  struct Row {
    int control;
    const char* name;
    const char* caption;
    int tab;
    int x;
  } rows[] = {
      {orvalt::kFrameBrowseProducts, "?BROWSEPRODUCTS", "Browse Products", orvalt::kFrameBrowseTab, 5},
      {orvalt::kFrameWebBrowser, "?WEBBROWSERBUTTON", " Web  Browser", orvalt::kFrameBrowseTab, 53},
      {orvalt::kFrameLoadFromString, "?LOADFROMSTRINGBUTTON", "Load From String", orvalt::kFrameBrowseTab, 101},
      {orvalt::kFrameViewPageSource, "?BROWSESOURCEBUTTON", "View Page Source", orvalt::kFrameBrowseTab, 150},
      {orvalt::kFrameDownload, "?DOWNLOAD", "Download", orvalt::kFrameBrowseTab, 198},
      {orvalt::kFrameCustomResources, "?BROWSECUSTOMRESOURCES", "Custom Resources", orvalt::kFrameBrowseTab, 246},
      {orvalt::kFrameHtmlEditor, "?HTMLEDITOR", "HTML File Editor", orvalt::kFrameEditTab, 5},
      {orvalt::kFrameDrive, "?DRIVE", "Drive Web Site", orvalt::kFrameEditTab, 53},
      {orvalt::kFramePost, "?POSTBUTTON", "Post", orvalt::kFrameEditTab, 101},
      {orvalt::kFramePostIntercept, "?POSTINTERCEPTBUTTON", "Post Intercept", orvalt::kFrameEditTab, 150},
      {orvalt::kFrameReadPageValues, "?READPAGEVALUES", "Read Page Values", orvalt::kFrameEditTab, 198},
      {orvalt::kFrameJavaScript, "?JAVASCRIPT", " JavaScript", orvalt::kFrameOtherTab, 5},
      {orvalt::kFrameBasicAuth, "?BASICAUTH", "Basic Auth", orvalt::kFrameOtherTab, 53},
      {orvalt::kFrameCloseWindow, "?CLOSEWIN", "Close Window From JavaScript", orvalt::kFrameOtherTab, 150},
      {orvalt::kFrameZooming, "?ZOOMING", "Zooming", orvalt::kFrameOtherTab, 198},
      {orvalt::kFrameCommandLine, "?COMMANDLINE", "Command Line", orvalt::kFrameOtherTab, 246},
  };
  std::set<int> in_table;
  for (const orvalt::FrameButton& button : orvalt::DemonstrationWindows()) {
    in_table.insert(button.control);
  }
  // A set drops duplicates, so two entries for one control count once. With 16 distinct rows each
  // found in the set below, a size of 16 also rules out entries the rows do not list.
  EXPECT_EQ(in_table.size(), 16u);
  for (const Row& row : rows) {
    const runtime::NumberedControl* c = Find(controls, row.control);
    // Ends the test before the null pointer would be used.
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_EQ(c->definition->name, row.name);
    EXPECT_EQ(c->definition->caption, row.caption);
    EXPECT_EQ(c->definition->kind, runtime::ControlKind::Button);
    EXPECT_EQ(c->parent, row.tab) << row.name;
    EXPECT_EQ(c->definition->at.x, row.x) << row.name;
    EXPECT_FALSE(c->definition->hidden) << row.name;
    EXPECT_EQ(in_table.count(row.control), 1u) << row.name << " starts its window";
  }
  // Hidden controls still take a number, so they must be present, yet the table must not start a
  // window from them.
  for (int hidden : {orvalt::kFrameBrowseTabs, orvalt::kFrameWebFrames}) {
    const runtime::NumberedControl* c = Find(controls, hidden);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->definition->hidden) << c->definition->name;
    EXPECT_EQ(in_table.count(hidden), 0u) << c->definition->name << " starts nothing";
  }
  const runtime::NumberedControl* exit = Find(controls, orvalt::kFrameExit);
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->definition->std_close);
  // Compares addresses within the same vector: Command Line must be the last control. One appended
  // after it would shift no earlier number and pass the row checks, but fails here.
  EXPECT_EQ(Find(controls, orvalt::kFrameCommandLine), &controls.back());
}

}  // namespace
