// The page side's own objects and callbacks in real web processes, seen through the probe
// module (module/probe_module.cc), which reports every callback to the browser side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/core/list_value.h"
#include "tests/support/page_side_fixture.h"

namespace {

// Starts each test with a loaded page of two frames: the outer one without a name, and "inner",
// whose script throws while loading. Next waits for a report that the probe sends by itself, while
// Ask sends a request and waits for its answer.
class PageObjects : public page_test::PageSideTest {
 protected:
  void SetUp() override {
    PageSideTest::SetUp();
    Start();
    // The line breaks matter: the failing call stands on the third line of the file, and a test
    // expects exactly that number.
    WritePage("inner.htm",
              "<html><head><title>Inner</title></head><body>\n<script>\n"
              "missing.call();\n</script></body></html>");
    outer_ = WritePage("outer.htm",
                       "<html><head><title>Outer</title></head><body>"
                       "<iframe name=\"inner\" src=\"inner.htm\"></iframe></body></html>");
    // An empty string from Load means that there was no error.
    ASSERT_EQ(view().Load(outer_), "");
    // Loading the outer page does not by itself promise that the inner frame is known, so this
    // waits until both are counted.
    ASSERT_TRUE(WaitUntil([&] { return frames().Count() == 2; }));
  }

  // Unpacks a report into its texts. A missing message gives an empty list, so callers check the
  // size before they index.
  static std::vector<std::string> Texts(page_test::Received& received) {
    std::vector<std::string> texts;
    if (!received.message) return texts;
    std::unique_ptr<CEF_ListValueClass> list = received.message->get_argument_list();
    for (int i = 0; list && i < list->get_size(); ++i) {
      Corvex text;
      list->get_string(static_cast<std::uint32_t>(i), text);
      texts.emplace_back(text.UsedBytes());
    }
    return texts;
  }

  // The next report of `event` from the frame of that name.
  std::vector<std::string> Next(const std::string& event, const std::string& frame) {
    // Reports from other frames and of other events may come in between, so the event and the
    // frame name both have to match. The size is tested first because shorter messages have no
    // second text.
    page_test::Received got = WaitFor([&](page_test::Received& r) {
      std::vector<std::string> texts = Texts(r);
      return texts.size() >= 2 && texts[0] == event && texts[1] == frame;
    });
    return Texts(got);
  }

  // The probe repeats the name of the request as the first text of its answer, and that is how the
  // answer is told from other reports. Frame 0 stands for the main frame.
  std::vector<std::string> Ask(std::uint64_t frame, std::initializer_list<std::u16string> texts) {
    std::u16string name = u"probe-request";
    cef_string_t n{name.data(), name.size(), nullptr};
    cef_process_message_t* message = cef_process_message_create(&n);
    cef_list_value_t* args = message->get_argument_list(message);
    std::size_t index = 0;
    for (const std::u16string& text : texts) {
      cef_string_t t{const_cast<char16_t*>(text.data()), text.size(), nullptr};
      args->set_string(args, index++, &t);
    }
    args->base.release(&args->base);
    // The reference to the message passes to Send, so it is not released here as the argument list
    // was.
    EXPECT_TRUE(Send(cef_impl::Ref<cef_process_message_t>::Adopt(message), frame));
    // Narrows the request name unit by unit, which is enough for the ASCII names in use.
    std::string answer(texts.begin()->begin(), texts.begin()->end());
    page_test::Received got = WaitFor([&](page_test::Received& r) {
      std::vector<std::string> t = Texts(r);
      return !t.empty() && t[0] == answer;
    });
    return Texts(got);
  }

  std::string outer_;
};

TEST_F(PageObjects, ContextsAreCreatedPerFrameAndReleasedWhileStillValid) {
  std::vector<std::string> main = Next("created", "");
  ASSERT_EQ(main.size(), 4u);
  EXPECT_EQ(main[2], "1");  // the page was created first
  EXPECT_EQ(main[3], "1");  // the context knows its frame
  EXPECT_EQ(Next("created", "inner").size(), 4u);
  // Loading another page ends both frames of the old one, so a release is expected from the main
  // frame and then from the inner one.
  ASSERT_EQ(view().Load(WritePage("next.htm", "<html><body>next</body></html>")), "");
  std::vector<std::string> released = Next("released", "");
  ASSERT_EQ(released.size(), 3u);
  // The context still answered as valid while its release was being reported.
  EXPECT_EQ(released[2], "1");
  EXPECT_EQ(Next("released", "inner").size(), 3u);
}

TEST_F(PageObjects, UncaughtErrorsNameTheirFrameAndLine) {
  std::vector<std::string> uncaught = Next("uncaught", "inner");
  ASSERT_EQ(uncaught.size(), 5u);
  EXPECT_NE(uncaught[2].find("ReferenceError"), std::string::npos) << uncaught[2];
  EXPECT_EQ(uncaught[3], "3");
  EXPECT_EQ(uncaught[4], "3");
}

TEST_F(PageObjects, FramesAndTheBrowserAnswerFromThePageSide) {
  // The id known to the browser side has to be the identifier the page side reports, which is
  // checked below.
  std::uint64_t inner = frames().FindByName("inner")->id;
  std::vector<std::string> facts = Ask(inner, {u"facts"});
  ASSERT_EQ(facts.size(), 10u);
  EXPECT_EQ(facts[1], "inner");
  EXPECT_EQ(facts[2], std::to_string(inner));
  // Compares the last nine characters, the length of "inner.htm", because the start of the address
  // depends on where the page was written.
  EXPECT_EQ(facts[3].substr(facts[3].size() - 9), "inner.htm");
  EXPECT_EQ(facts[4], "0");
  EXPECT_EQ(facts[5], "");  // the parent, the main frame, has no name
  EXPECT_EQ(facts[6], "2");
  EXPECT_EQ(facts[7], "1");
  EXPECT_EQ(facts[8], "1");
  EXPECT_EQ(facts[9], "1");
  std::vector<std::string> title = Ask(inner, {u"eval", u"document.title"});
  ASSERT_EQ(title.size(), 2u);
  // The title belongs to the inner document, which shows that the script ran in the frame that was
  // asked and not in the main one.
  EXPECT_EQ(title[1], "Inner");
  EXPECT_EQ(Ask(0, {u"eval", u"document.title"})[1], "Outer");
}

}  // namespace
