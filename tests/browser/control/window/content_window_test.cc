// What the control shows and reads back in a real browser: the source and text of a page over
// 1 MiB, a page from an HTML text over 2 MiB, and a file whose path has spaces and letters
// beyond ASCII.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/loopback_site.h"
#include "tests/support/real_control.h"

namespace {

using control_test::Answer;
using control_test::LoadedPage;
using control_test::RealControl;
using testing_support::LoopbackSite;

// A page of numbered lines, `bytes` long or a little more, with letters beyond ASCII.
std::string BigPage(const std::string& title, std::size_t bytes) {
  // The charset is declared so that the two-byte letters are read as UTF-8 and come back as the
  // same bytes.
  std::string page = "<html><head><meta charset='utf-8'><title>" + title + "</title></head><body>";
  // Stops at the first line that reaches the size, so the page exceeds it by less than one line
  // plus the closing part.
  for (int line = 1; page.size() < bytes; ++line) {
    // Each numbered paragraph ends in the page's only kind of newline, and a test below counts
    // paragraphs by them. In these literals a hex escape swallows any hex digit that follows it,
    // so a letter from a to f right after one would change the byte.
    page += "<p>Ligne " + std::to_string(line) + " \xC3\xA9t\xC3\xA9 caf\xC3\xA9</p>\n";
  }
  return page + "<p id='end'>The end</p></body></html>";
}

// The visited text that answered `id`; empty when none came.
std::string Visited(control_test::AnsweringControl& control, std::int32_t id) {
  // Returns on the first visit, which may belong to another request; the loop below then looks for
  // the right id.
  if (!control.WaitFor("visit")) return {};
  // Up to 500 pauses of 20 ms, about 10 seconds. The answers are fetched anew on each pass because
  // the wanted one may come later.
  for (int attempt = 0; attempt < 500; ++attempt) {
    for (const Answer& answer : control.Of("visit")) {
      if (answer.id == id) return answer.text;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

TEST_F(RealControl, TheSourceAndTextOfAPageOverOneMegabyteComeWhole) {
  const std::string body = BigPage("Big page", (1 << 20) + 4096);
  LoopbackSite site({{"/big", 200, body}});
  LoadedPage<> page(site.Url("/big"));
  ASSERT_TRUE(page.loaded());
  std::int32_t html = 0, text = 0;
  page.Call([&](CEF_Class& c) {
    html = c.GetHtmlSource("", 0, -1);
    text = c.GetTextSource("", 0, -1);
  });
  // Ids are handed out in the order of the requests, one apart. This is also what lets Visited
  // tell the two answers apart.
  EXPECT_EQ(text, html + 1);
  const std::string source = Visited(page.control(), html);
  // Compared before the full text, so a cut shows as two plain numbers.
  EXPECT_EQ(source.size(), body.size());
  EXPECT_NE(source.find("<p>Ligne 1 \xC3\xA9t\xC3\xA9 caf\xC3\xA9</p>"), std::string::npos);
  EXPECT_EQ(source, body);
  const std::string words = Visited(page.control(), text);
  // Cuts the last numbered line out of the page, from its "Ligne " up to the closing tag. Finding
  // it in the text proves that the end arrived, not just the beginning.
  const std::size_t last = body.rfind("Ligne ");
  const std::string lastLine = body.substr(last, body.find('<', last) - last);
  EXPECT_EQ(words.find("<p>"), std::string::npos);
  EXPECT_NE(words.find("Ligne 1 \xC3\xA9t\xC3\xA9 caf\xC3\xA9"), std::string::npos);
  EXPECT_NE(words.find(lastLine), std::string::npos) << lastLine;
  EXPECT_NE(words.find("The end"), std::string::npos);
}

TEST_F(RealControl, AnHtmlTextOverTwoMegabytesIsShownWhole) {
  LoopbackSite site({{"/start", 200, "<html><head><title>Start</title></head></html>"}});
  LoadedPage<> page(site.Url("/start"));
  ASSERT_TRUE(page.loaded());
  const std::string html = BigPage("From a text", (2 << 20) + 4096);
  page.Call([&](CEF_Class& c) {
    Corvex text(html);
    // Set before the load, as the bytes in the text are UTF-8.
    text.Encoding = Corvex::kUtf8;
    EXPECT_EQ(c.LoadFromString(text), 1);
  });
  // The title stands at the top of the page, so it shows that the new page replaced the first one
  // but not that its end arrived.
  ASSERT_TRUE(testing_support::WaitUntil([&] {
    for (const Answer& title : page.control().Of("title")) {
      if (title.text == "From a text") return true;
    }
    return false;
  }));
  // The script reads the last element and counts the paragraphs. The closing paragraph has no
  // newline, hence the + 1: three numbered lines would give "The end 4".
  EXPECT_EQ(page.TitleAfter("document.title = document.getElementById('end').textContent + ' ' + "
                            "document.getElementsByTagName('p').length",
                            "The end"),
            "The end " + std::to_string(std::count(html.begin(), html.end(), '\n') + 1));
}

// The '#' matters most: left as it is in a URL, it would start a fragment and cut the path short.
TEST_F(RealControl, AFileWithSpacesAndLettersBeyondAsciiInItsPathIsFound) {
  const std::string folder = Path("Pages de caf\xC3\xA9 #1");
  std::filesystem::create_directories(folder);
  Write("Pages de caf\xC3\xA9 #1/na\xC3\xAFve page.htm",
        "<html><head><meta charset='utf-8'><title>Na\xC3\xAFve</title></head></html>");
  LoopbackSite site({{"/start", 200, "<html><head><title>Start</title></head></html>"}});
  LoadedPage<> page(site.Url("/start"));
  ASSERT_TRUE(page.loaded());
  page.Call([&](CEF_Class& c) {
    // Takes the plain path; the escaping is the control's work and is checked on the URL below.
    EXPECT_EQ(c.LoadFromDisk(folder + "/na\xC3\xAFve page.htm", 0), 1);
  });
  ASSERT_TRUE(testing_support::WaitUntil([&] {
    for (const Answer& title : page.control().Of("title")) {
      if (title.text == "Na\xC3\xAFve") return true;
    }
    return false;
  })) << "the file was not shown";
  std::string url;
  page.Call([&](CEF_Class& c) { url = c.GetUrl(); });
  EXPECT_EQ(url.substr(0, 7), "file://");
  // Each UTF-8 byte is escaped by itself, so é becomes %C3%A9; a space becomes %20 and '#' becomes
  // %23.
  EXPECT_NE(url.find("Pages%20de%20caf%C3%A9%20%231/na%C3%AFve%20page.htm"), std::string::npos)
      << url;
}

}  // namespace
