/*
 * Follows the table of frames the page side reports while a page with nested frames is loaded,
 * changed, left and returned to. SetUp waits until the whole tree is known, because the tests look
 * frames up by name at once and use the ids to address requests. TitleOf then proves that a
 * request reached a given document, as each document of the tree has a title of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/page_side_fixture.h"

namespace {

class Frames : public page_test::PageSideTest {
 protected:
  void SetUp() override {
    PageSideTest::SetUp();
    Start();
    WritePage("left.htm", "<html><head><title>Left</title></head><body>"
                          "<p id=\"where\">left side</p><iframe name=\"deep\" "
                          "src=\"deep.htm\"></iframe></body></html>");
    WritePage("right.htm", "<html><head><title>Right</title></head><body>"
                           "<p id=\"where\">right side</p></body></html>");
    WritePage("deep.htm", "<html><head><title>Deep</title></head><body>deep</body></html>");
    // The tree is main with left and right below it, and deep below left. The inner pages are
    // written first because loading this one fetches them.
    main_ = WritePage("frames.htm",
                      "<html><head><title>Main</title></head><body><p id=\"where\">main</p>"
                      "<iframe name=\"left\" src=\"left.htm\"></iframe>"
                      "<iframe name=\"right\" src=\"right.htm\"></iframe></body></html>");
    ASSERT_EQ(view().Load(main_), "");
    // Four frames: main, left, right and deep. The table is polled, as the end of the load alone
    // does not promise that each frame has been reported.
    ASSERT_TRUE(WaitUntil([&] { return frames().Count() == 4; })) << frames().Count();
  }

  std::string TitleOf(std::uint64_t frame) {
    CEF_DomMessageFactoryClass factory;
    CEF_DomMessageFactoryClass::Message request = factory.CreateGetTitle(0, -1);
    // The two texts in angle brackets keep a failed send and a missing reply apart from each other
    // and from an empty title.
    if (!Send(*request, frame)) return "<not sent>";
    CEF_DomMessageClass response;
    page_test::Received kept;
    if (!WaitForReply(request->GetID(), response, &kept)) return "<no answer>";
    // Frame 0 in a request stands for the main frame, but the reply names the frame by its real
    // id, so 0 is translated before comparing.
    EXPECT_EQ(kept.frame_id, frame == 0 ? frames().Main()->id : frame);
    CEF_DomResponseClass reply;
    reply.Init(response);
    return reply.GetValue();
  }

  std::string main_;
};

TEST_F(Frames, EveryFrameIsReportedWithNameAddressAndParent) {
  std::optional<cef_webkit::FrameRecord> main = frames().Main();
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->main);
  EXPECT_EQ(main->url, main_);
  // A parent id of 0 means there is no parent.
  EXPECT_EQ(main->parent_id, 0u);
  std::optional<cef_webkit::FrameRecord> left = frames().FindByName("left");
  std::optional<cef_webkit::FrameRecord> right = frames().FindByName("right");
  std::optional<cef_webkit::FrameRecord> deep = frames().FindByName("deep");
  ASSERT_TRUE(left && right && deep);
  EXPECT_EQ(left->parent_id, main->id);
  EXPECT_EQ(right->parent_id, main->id);
  EXPECT_EQ(deep->parent_id, left->id);
  EXPECT_FALSE(left->main);
  EXPECT_NE(left->id, right->id);
  // "right.htm" has 9 characters; the directory before it differs from one machine to another.
  EXPECT_EQ(right->url.substr(right->url.size() - 9), "right.htm");
  // Id 0 and the empty name both find the main frame, and the list of frames begins with it.
  EXPECT_EQ(frames().Find(0)->id, main->id);
  EXPECT_EQ(frames().FindByName("")->id, main->id);
  EXPECT_EQ(frames().Frames().front().id, main->id);
}

TEST_F(Frames, RequestsReachTheFrameTheyName) {
  EXPECT_EQ(TitleOf(0), "Main");
  EXPECT_EQ(TitleOf(frames().FindByName("left")->id), "Left");
  EXPECT_EQ(TitleOf(frames().FindByName("right")->id), "Right");
  EXPECT_EQ(TitleOf(frames().FindByName("deep")->id), "Deep");
  // A frame the page never reported is not sent to.
  CEF_DomMessageFactoryClass factory;
  CEF_DomMessageFactoryClass::Message request = factory.CreateGetTitle(0, -1);
  EXPECT_FALSE(Send(*request, 987654321));
}

TEST_F(Frames, AFrameThatGoesLeavesTheTable) {
  // The id is taken before the removal, since the name finds nothing afterwards.
  std::uint64_t right = frames().FindByName("right")->id;
  view().Evaluate("document.querySelector('iframe[name=right]').remove(); 'gone'");
  ASSERT_TRUE(WaitUntil([&] { return !frames().Find(right); }));
  // One of four is gone: main, left and deep stay.
  EXPECT_EQ(frames().Count(), 3u);
  // A new document in the main frame drops the frames of the old one.
  ASSERT_EQ(view().Load(WritePage("plain.htm", "<html><body>plain</body></html>")), "");
  ASSERT_TRUE(WaitUntil([&] { return frames().Count() == 1; })) << frames().Count();
  // This page has no title, so an empty text is the right answer here and not a sign of failure.
  EXPECT_EQ(TitleOf(0), "");
}

// Going back to a page WebKit kept in its page cache shows the old documents again without
// clearing a window: their frames come back, and requests reach the documents shown.
TEST_F(Frames, DocumentsFromThePageCacheComeBack) {
  // Leaving the page first gives history.back() an entry to return to.
  ASSERT_EQ(view().Load(WritePage("plain.htm", "<html><head><title>Plain</title></head></html>")), "");
  ASSERT_TRUE(WaitUntil([&] { return frames().Count() == 1; }));
  EXPECT_EQ(TitleOf(0), "Plain");
  view().Run("history.back()");
  // The count alone is not enough: the parent of deep is checked below, so the wait also lasts
  // until that parent is known.
  ASSERT_TRUE(WaitUntil([&] {
    std::optional<cef_webkit::FrameRecord> deep = frames().FindByName("deep");
    return frames().Count() == 4 && deep && deep->parent_id != 0;
  })) << frames().Count();
  EXPECT_EQ(frames().FindByName("deep")->parent_id, frames().FindByName("left")->id);
  EXPECT_EQ(TitleOf(0), "Main");
  EXPECT_EQ(TitleOf(frames().FindByName("deep")->id), "Deep");
}

}  // namespace
