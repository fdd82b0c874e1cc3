/*
 * Loads a page that logs a note, logs a warning and then fails on an undefined name, and checks
 * what the browser side receives for each. The messages are copied once all three have come, then
 * looked up by a piece of their text, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/cef/include/cef_settings.h"
#include "tests/support/page_side_fixture.h"

namespace {

class ConsoleMessages : public page_test::PageSideTest {};

TEST_F(ConsoleMessages, ReachTheBrowserSideWithLevelTextSourceAndLine) {
  Start();
  std::string page = WritePage("console.htm",
                               "<html><body>\n"
                               "<script>\n"
                               "console.log('plain note');\n"
                               "console.warn('a warning');\n"
                               "nothing.here();\n"
                               "</script></body></html>");
  ASSERT_EQ(view().Load(page), "");
  ASSERT_TRUE(WaitUntil([&] { return Console().size() >= 3; })) << Console().size();
  // The iterators that find returns point into this copy, so messages that arrive later cannot
  // invalidate them.
  std::vector<cef_page_messages::ConsoleMessage> messages = Console();
  auto find = [&](const std::string& text) {
    return std::find_if(messages.begin(), messages.end(), [&](const auto& m) {
      return m.text.find(text) != std::string::npos;
    });
  };
  auto note = find("plain note");
  ASSERT_NE(note, messages.end());
  EXPECT_EQ(note->level, LOGSEVERITY_INFO);
  // Lines count from 1 in the written file: html is 1, script is 2, the log call 3 and the failing
  // call 5.
  EXPECT_EQ(note->line, 3u);
  EXPECT_EQ(note->source, page);
  EXPECT_EQ(note->frame_id, frames().Main()->id);
  auto warning = find("a warning");
  ASSERT_NE(warning, messages.end());
  EXPECT_EQ(warning->level, LOGSEVERITY_WARNING);
  auto error = find("ReferenceError");
  ASSERT_NE(error, messages.end());
  EXPECT_EQ(error->level, LOGSEVERITY_ERROR);
  EXPECT_EQ(error->line, 5u);
}

}  // namespace
