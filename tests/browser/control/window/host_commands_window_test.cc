// The control's host commands in a real browser: zoom commands and levels with the queries
// answered by id, find with next and previous and its count, and printing to PDF with a header
// and footer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback_site.h"
#include "tests/support/pdf_text.h"
#include "tests/support/real_control.h"

namespace {

using control_test::Answer;
using control_test::LoadedPage;
using control_test::RealControl;
using testing_support::LoopbackSite;
using testing_support::PdfText;

// The word stands three times when case is ignored and once as "Apple", which gives the counts 3
// and 1 in the find test.
constexpr char kFruit[] =
    "<html><head><title>Fruit</title></head><body style='width:4000px'>"
    "<p>apple banana Apple cherry apple</p></body></html>";

// The answer of `event` with the id, or one with id 0 when none came.
Answer AnswerOf(control_test::AnsweringControl& control, const std::string& event,
                std::int32_t id) {
  // Answers come in after the call that asked, so the list is polled: 500 tries with 20 ms between
  // them wait about ten seconds. The id picks the right answer when several of the same event have
  // been recorded.
  for (int attempt = 0; attempt < 500; ++attempt) {
    for (const Answer& answer : control.Of(event)) {
      if (answer.id == id) return answer;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

TEST_F(RealControl, ZoomCommandsAndLevelsRoundTripAndTheQueriesAnswerByTheirIds) {
  LoopbackSite site({{"/fruit", 200, kFruit}});
  LoadedPage<> page(site.Url("/fruit"));
  ASSERT_TRUE(page.loaded());
  const std::string before = page.TitleAfter("document.title = 'w' + innerWidth", "w");

  struct Step {
    std::string name;
    std::function<void(CEF_Class&)> command;
    double level;
  };
  // The levels add up from one step to the next: 2 raises the level by one, 0 lowers it by one and
  // 1 sets it back to 0. The run is 1, 2, 1, 0 and then the level set directly, so the order
  // matters.
  const Step steps[] = {
      {"in", [](CEF_Class& c) { c.Zoom(2); }, 1.0},
      {"in again", [](CEF_Class& c) { c.Zoom(2); }, 2.0},
      {"out", [](CEF_Class& c) { c.Zoom(0); }, 1.0},
      {"reset", [](CEF_Class& c) { c.Zoom(1); }, 0.0},
      {"set", [](CEF_Class& c) { c.SetZoomLevel(3.8017840169239308); }, 3.8017840169239308},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    std::int32_t id = 0;
    page.Call([&](CEF_Class& c) {
      // The command and the query go in one Call, so the query is asked right behind the command
      // and its answer shows the new level.
      step.command(c);
      id = c.GetZoomLevel();
    });
    ASSERT_NE(id, 0);
    const Answer answer = AnswerOf(page.control(), "level", id);
    // AnswerOf gives id 0 when the wait runs out, and id is known to be nonzero here, so this
    // check also catches an answer that never came.
    EXPECT_EQ(answer.id, id);
    EXPECT_EQ(answer.type, 0);
    EXPECT_NEAR(answer.level, step.level, 1e-9);
  }
  // Level log1.2(2): the page is drawn twice as large, so half as many pixels fit across.
  const std::string zoomed = page.TitleAfter("document.title = 'z' + innerWidth", "z");
  // substr(1) drops the letter that marks the title: "w801" gives 801, and 801 / 2 is 400 in whole
  // numbers. The tolerance of 2 takes up such rounding.
  const int width = std::stoi(before.substr(1)), zoomedWidth = std::stoi(zoomed.substr(1));
  EXPECT_NEAR(zoomedWidth, width / 2, 2) << before << " " << zoomed;

  std::int32_t defaultId = 0, canIn = 0, canReset = 0, refused = -1;
  page.Call([&](CEF_Class& c) {
    defaultId = c.GetDefaultZoomLevel();
    canIn = c.CanZoom(2);
    canReset = c.CanZoom(1);
    refused = c.CanZoom(5);
  });
  // The queries draw their ids from one counter and are asked in a single Call, so they follow
  // each other: a default id of 9 would give 10 and 11. CanZoom(5) is no known question and
  // answers 0 in place of an id.
  EXPECT_EQ(canIn, defaultId + 1);
  EXPECT_EQ(canReset, defaultId + 2);
  EXPECT_EQ(refused, 0);
  const Answer standard = AnswerOf(page.control(), "level", defaultId);
  // The type tells which question an answer belongs to: 0 is the current level, 1 the default
  // level, 2 zooming in and 4 the reset. The two level queries share one event, so only id and
  // type keep them apart.
  EXPECT_EQ(standard.type, 1);
  EXPECT_EQ(standard.level, 0.0);
  const Answer in = AnswerOf(page.control(), "can zoom", canIn);
  EXPECT_EQ(in.type, 2);
  EXPECT_EQ(in.value, 1);
  const Answer reset = AnswerOf(page.control(), "can zoom", canReset);
  EXPECT_EQ(reset.type, 4);
  EXPECT_EQ(reset.value, 1) << "away from the default a reset changes the level";
}

TEST_F(RealControl, FindGoesToTheNextAndPreviousMatchAndCountsThem) {
  LoopbackSite site({{"/fruit", 200, kFruit}});
  LoadedPage<> page(site.Url("/fruit"));
  ASSERT_TRUE(page.loaded());
  struct Step {
    std::string name;
    std::function<std::int32_t(CEF_Class&)> find;
    int count, active;
  };
  // The active match is counted from 1 and moves with each step: the first find stands on 1, two
  // steps forward reach 3, and FindNext with 0 goes back to 2. Blanks at the end of "apple  " are
  // not searched for. The last step starts a new search that heeds case, so count and position
  // both fall to 1.
  const Step steps[] = {
      {"find", [](CEF_Class& c) { return c.Find("apple  ", 1, 0); }, 3, 1},
      {"next", [](CEF_Class& c) { return c.FindNext(1, 0); }, 3, 2},
      {"next again", [](CEF_Class& c) { return c.FindNext(1, 0); }, 3, 3},
      {"previous", [](CEF_Class& c) { return c.FindNext(0, 0); }, 3, 2},
      {"matching case", [](CEF_Class& c) { return c.Find("Apple", 1, 1); }, 1, 1},
  };
  std::int32_t last = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // The number of answers is taken before the command. Waiting for one more than that keeps the
    // answer of the previous step, which is still in the list, from being read as this one.
    const std::size_t before = page.control().Of("find").size();
    std::int32_t identifier = 0;
    page.Call([&](CEF_Class& c) { identifier = step.find(c); });
    // Identifiers must rise from one search command to the next, FindNext included. As last starts
    // at 0, this also refuses a first identifier of 0.
    EXPECT_GT(identifier, last);
    last = identifier;
    ASSERT_TRUE(page.control().WaitFor("find", before + 1));
    const Answer found = page.control().Of("find").back();
    EXPECT_EQ(found.value, step.count);
    EXPECT_EQ(found.active, step.active);
  }
  page.Call([](CEF_Class& c) { c.StopFind(1); });
}

// Three pages or so of text under a title.
std::string LongPage() {
  std::string page = "<html><head><title>Quarterly Stock</title></head><body>";
  // The 150 paragraphs are there to run over several pages, which the count of form feeds in the
  // print test relies on.
  for (int i = 1; i <= 150; ++i) page += "<p>Line " + std::to_string(i) + " of the stock list</p>";
  return page + "</body></html>";
}

TEST_F(RealControl, PrintToPdfWritesTheFileWithHeaderAndFooterAndAnswersByItsId) {
  LoopbackSite site({{"/stock", 200, LongPage()}});
  LoadedPage<> page(site.Url("/stock"));
  ASSERT_TRUE(page.loaded());
  CEF_PdfPrintSettings settings;
  settings.Header_Footer_Enabled = 1;
  settings.Backgrounds_Enabled = 1;
  // The browser fills the element of class "title" with the document title when it prints. That
  // title is not in the body text, so finding "Quarterly Stock" in the PDF shows that the header
  // was printed.
  settings.Header_Template =
      "<div style=\"font-size: 12pt;width:100%;text-align:center\" class=\"title\"></div>";
  settings.Footer_Template =
      "<div style=\"font-size: 10pt;width:100%;text-align:center\">Printed By Glintra Demo"
      "<span class=pageNumber style=\"float:right; margin-right:2em\"></span></div>";
  const std::string path = Path("stock list.pdf");
  std::int32_t id = 0;
  page.Call([&](CEF_Class& c) { id = c.PrintPDF(path, settings); });
  ASSERT_NE(id, 0);
  const Answer printed = AnswerOf(page.control(), "pdf", id);
  ASSERT_EQ(printed.id, id);
  EXPECT_EQ(printed.value, 1);
  // The answer carries the path that was asked for, blank in the file name included.
  EXPECT_EQ(printed.text, path);
  // The entry kept for the pending print must be gone once the answer has been given, otherwise
  // the queue would grow with each print.
  page.Call([](CEF_Class& c) { EXPECT_EQ(c.PrintPDFCallbacks->Records(), 0); });

  const std::string text = PdfText(path);
  EXPECT_NE(text.find("Line 1 of the stock list"), std::string::npos) << text;
  EXPECT_NE(text.find("Quarterly Stock"), std::string::npos);
  EXPECT_NE(text.find("Printed By Glintra Demo"), std::string::npos);
  // Form feeds part the pages in the extracted text, so two or more show that the list ran past
  // its first page.
  EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2);
}

}  // namespace
